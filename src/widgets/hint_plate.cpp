#include "widgets/hint_plate.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "widgets/bordered_gui.h"

namespace glz {

GLZ_REGISTER(HintPlate, Component) {
  t.field("Caption", &HintPlate::Caption);
  t.field("Padding", &HintPlate::Padding);
  t.method("Fit", &HintPlate::Fit);
}

void HintPlate::start() { Fit(); }

// After the captions' own lateUpdate has built this frame's text (a caption
// that changes later is fitted a frame late, which no one sees).
void HintPlate::lateUpdate() { Fit(); }

bool HintPlate::Fit() {
  if (!panel_) panel_ = getComponent<BorderedGUI>();
  if (!panel_ || !Caption) return false;
  Renderer* plate = getComponent<Renderer>();
  const bool shown = !Caption->text.empty();
  if (plate && plate->enabled() != shown) plate->setEnabled(shown);
  if (!shown) return false;
  // The glyphs' box in the plate's own units (the interface is not rotated).
  const Bounds glyphs = Caption->bounds();
  const Transform& here = transform();
  const Vector3 lo = here.inverseTransformPoint(Caption->transform().transformPoint(glyphs.min()));
  const Vector3 hi = here.inverseTransformPoint(Caption->transform().transformPoint(glyphs.max()));
  const Vector2 size{std::fabs(hi.x - lo.x) + 2 * Padding.x, std::fabs(hi.y - lo.y) + 2 * Padding.y};
  const Vector2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  auto same = [](const Vector2& a, const Vector2& b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
  if (same(size, size_) && same(centre, centre_)) return false;
  size_ = size;
  centre_ = centre;
  panel_->Zaczepienie = eZaczepienie::Center;
  panel_->Wymiary = size;
  panel_->Pozycja = centre;
  panel_->UpdateSize();
  return true;
}

}  // namespace glz
