#pragma once
// What the wheel's swap animation needs from the pot controller: put the
// waiting pot shape on. The pot controller implements it; with none in the
// scene the swap changes nothing.
#include "platform/core/registered_port.h"

namespace glz {

class PotShapePort : public RegisteredPort<PotShapePort> {
public:
  // Puts the waiting pot shape (new_ornament) on the pot.
  virtual void ChangeMesh() = 0;

protected:
  PotShapePort() = default;
  ~PotShapePort() override = default;
};

}  // namespace glz
