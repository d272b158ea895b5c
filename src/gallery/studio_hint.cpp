/*
 * Fades a plate and its captions out after the player has moved the rig. awake() collects both,
 * and lateUpdate() lowers one shared opacity and applies it to them; it never rises again.
 */
#include "gallery/studio_hint.h"

#include <algorithm>

#include "gallery/gallery_camera_control.h"
#include "platform/render/material.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"

namespace glz {

GLZ_REGISTER(StudioHint, Component) {
  t.field("Rig", &StudioHint::Rig);
  t.field("Hint", &StudioHint::Hint);
  t.field("FadeSeconds", &StudioHint::FadeSeconds);
}

void StudioHint::awake() {
  if (!Hint) return;
  // Captions make their renderers when they wake, which may be after this.
  std::vector<TextMesh*> texts;
  Hint->gameObject().getComponentsInChildren<TextMesh>(texts, true);
  for (TextMesh* t : texts) captions_.push_back({t, t->color.a});
  std::vector<Renderer*> renderers;
  Hint->gameObject().getComponentsInChildren<Renderer>(renderers, true);
  // Renderers that sit beside a TextMesh are left out, since captions fade through their text
  // colour.
  for (Renderer* r : renderers)
    if (!r->gameObject().getComponent<TextMesh>()) plates_.push_back(r);
}

void StudioHint::lateUpdate() {
  // The rig is asked only at full opacity; a fade once begun runs to its end.
  if (opacity_ >= 1 && !(Rig && Rig->movedByPlayer())) return;
  if (opacity_ > 0) {
    opacity_ = FadeSeconds > 0 ? std::max(0.0f, opacity_ - Time::deltaTime() / FadeSeconds) : 0.0f;
    for (Caption& c : captions_) c.text->color.a = c.alpha * opacity_;
  }
  // The page's fade set the plate's alpha this frame; this scales it.
  for (Renderer* r : plates_)
    if (auto m = r->sharedMaterial()) {
      Color c = m->getColor("_Color");
      c.a *= opacity_;
      m->setColor("_Color", c);
    }
}

}  // namespace glz
