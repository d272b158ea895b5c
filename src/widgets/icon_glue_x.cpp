/*
 * Measures how far the icon's box lies from the chosen screen edges and shifts the object by that
 * distance plus Offset.
 */
#include "widgets/icon_glue_x.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "widgets/icon_glue.h"

namespace glz {

GLZ_REGISTER(IconGlueX, Component) {
  t.field("GUICamera", &IconGlueX::GUICamera);
  t.field("Vertical", &IconGlueX::Vertical);
  t.field("Horizontal", &IconGlueX::Horizontal);
  t.field("Offset", &IconGlueX::Offset);
  t.field("IconRenderer", &IconGlueX::IconRenderer);
  t.method("UpdateLepy", &IconGlueX::UpdateLepy);
}

void IconGlueX::start() { UpdateLepy(); }

void IconGlueX::UpdateLepy() {
  if (!IconRenderer) IconRenderer = getComponent<Renderer>();
  Vector3 move{0, 0, 0};
  if (GUICamera && IconRenderer) {
    const Bounds screen = IconGlue::ScreenBounds(*GUICamera);
    const Bounds b = IconRenderer->bounds();
    // Each shift is screen edge minus box edge: a right screen edge at 5 and a box edge at 3.5
    // give move.x = 1.5. NieLep leaves its axis at 0.
    if (Vertical == eLepyVertical::Gora) move.y = screen.max().y - b.max().y;
    if (Vertical == eLepyVertical::Dol) move.y = screen.min().y - b.min().y;
    if (Horizontal == eLepyHorizontal::Prawo) move.x = screen.max().x - b.max().x;
    if (Horizontal == eLepyHorizontal::Lewo) move.x = screen.min().x - b.min().x;
  }
  // Without a camera or renderer move is still zero, so Offset alone is applied.
  transform().setPosition(transform().position() + move + Offset);
}

}  // namespace glz
