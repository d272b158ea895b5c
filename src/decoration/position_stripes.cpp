/*
 * Stacks the strip objects downward along local z, each centred in its own DeltaZ-high slot.
 */
#include "decoration/position_stripes.h"

namespace glz {

GLZ_REGISTER(PositionStripes, Component) {
  t.field("Stripes", &PositionStripes::Stripes);
  t.field("StartZ", &PositionStripes::StartZ);
  t.field("DeltaZ", &PositionStripes::DeltaZ);
  t.method("UpdateStripes", &PositionStripes::UpdateStripes);
}

void PositionStripes::UpdateStripes() {
  for (size_t i = 0; i < Stripes.size(); ++i) {
    GameObject* s = Stripes[i];
    if (!s) continue;
    // Null entries still use up an index and leave a gap; by default strip 0 sits at 4.8425 and
    // strip 1 at 4.5275.
    const double z = double(StartZ) - DeltaZ * 0.5 - double(i) * DeltaZ;
    s->transform().setLocalPosition({0, 0, float(z)});
    s->transform().setLocalScale({10, float(-DeltaZ), 1});
  }
}

}  // namespace glz
