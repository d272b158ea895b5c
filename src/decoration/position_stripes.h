#pragma once
// PositionStripes: lays the 32 pattern strip quads out as a stack, strip 0 on
// top (the rim), each DeltaZ high and flipped so a pattern's top row is up.
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class PositionStripes : public Component {
  GLZ_COMPONENT(PositionStripes)
public:
  std::vector<GameObject*> Stripes;
  float StartZ = 5;
  double DeltaZ = 0.315;

  // Editor command: strip i at local (0, 0, StartZ - DeltaZ / 2 - i * DeltaZ),
  // scale (10, -DeltaZ, 1).
  void UpdateStripes();
};

}  // namespace glz
