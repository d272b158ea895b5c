#pragma once
// The order preview as the store sees it: after a collection pot is put on the
// wheel the preview reloads the current order and scores the new pot.
#include "platform/core/registered_port.h"

namespace glz {

class OrderPreviewPort : public RegisteredPort<OrderPreviewPort> {
public:
  virtual void UpdatePhoto() = 0;

protected:
  OrderPreviewPort() = default;
  ~OrderPreviewPort() override = default;
};

}  // namespace glz
