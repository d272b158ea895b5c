#pragma once
// The look of the pot before and after firing, as materials see it. The pot
// controller's Wypal puts these on its renderers; the kiln's variant draw
// (LosujBumpa) picks which fired surface of the clay a pot gets.
#include <memory>

#include "decoration/materialy.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace glz {

struct PotLook {
  Material* surface = nullptr;  // material 0 of the deformed pot
  Material* glina = nullptr;    // the clay quad the bake camera sees (may be absent)
  std::shared_ptr<Texture> baked;        // the bake camera's texture (none: left as it is)
  std::shared_ptr<Texture> unfiredBump;  // relief of the wet clay
  Color defaultSpecular{0.5f, 0.5f, 0.5f, 1};
  float defaultShininess = 0.078f;
};

// Fired: the pot shows the baked decoration over the fired surface of
// variant bump_id (clamped to the variants the clay has), with that
// variant's relief and the clay's glaze highlights. A clay without fired
// variants keeps its unfired surface and relief (logged).
void showFired(const PotLook& look, const Materialy& clay, int bump_id);
// Unfired: the wet clay picture straight on the pot, its relief, and the
// pot's own highlights.
void showUnfired(const PotLook& look, const Materialy& clay);

// A fired variant index for the clay: uniform over its variants, 0 for none.
int drawBumpVariant(const Materialy* clay);

}  // namespace glz
