#pragma once
// What the pot controller asks of the texture bake camera: render the pot's
// decoration again. The bake camera implements it; with none in the scene the
// call is skipped.
#include "platform/core/registered_port.h"

namespace glz {

class BakePort : public RegisteredPort<BakePort> {
public:
  // Re-renders the pot's decorated texture.
  virtual void Bake() = 0;

protected:
  BakePort() = default;
  ~BakePort() override = default;
};

}  // namespace glz
