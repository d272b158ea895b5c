/*
 * Places a caption and the sign beside it on every update, using their rendered widths.
 */
#include "text/percent_caption.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/text/text_mesh.h"

namespace glz {

GLZ_REGISTER(PercentCaption, Component) {
  t.field("Napis", &PercentCaption::Napis);
  t.field("Procent", &PercentCaption::Procent);
}

namespace {
float renderedWidth(GameObject* o) {
  if (!o) return 0.0f;
  TextMesh* mesh = o->getComponent<TextMesh>();
  return mesh ? mesh->renderedWidth() : 0.0f;
}
}  // namespace

// The sign is measured once, here. A sign 20 wide gives 11; a caption 60 wide then sits at x -11
// and its sign at 30 + 11 = 41.
void PercentCaption::start() { procent_szerokosc = renderedWidth(Procent) * 0.5f * 1.1f; }

void PercentCaption::update() {
  if (Napis) Napis->transform().setLocalPosition({-procent_szerokosc, 0, 0});
  if (Procent) Procent->transform().setLocalPosition({renderedWidth(Napis) * 0.5f + procent_szerokosc, 0, 0});
}

}  // namespace glz
