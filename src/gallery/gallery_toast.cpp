/*
 * Shows a caption on the child objects for a while, then fades and hides them. ShowText starts the
 * countdown and update runs it down, with setAlpha scaling every quad and caption by the same
 * factor. Original opacities are gathered once, before the first scaling.
 */
#include "gallery/gallery_toast.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(GalleryToast, Component) {
  t.field("ShowSeconds", &GalleryToast::ShowSeconds);
  t.field("FadeSeconds", &GalleryToast::FadeSeconds);
  t.field("Caption", &GalleryToast::Caption);
  t.method("ShowText", &GalleryToast::ShowText);
}

// Only the children are switched off; this object stays active so that update keeps running.
void GalleryToast::awake() {
  for (Transform* c : transform().children()) c->gameObject().setActive(false);
}

// Runs once only: a later pass could read opacities already scaled down by a fade and take them
// for the originals.
void GalleryToast::collect() {
  if (collected_) return;
  collected_ = true;
  // Each quad fades on a material of its own, from the opacity it was made
  // with; captions fade through their text colour (they draw with the font's
  // material, which every caption shares).
  std::vector<Renderer*> renderers;
  gameObject().getComponentsInChildren<Renderer>(renderers, true);
  for (Renderer* r : renderers) {
    if (r->getComponent<TextMesh>()) continue;
    if (auto m = r->material(0); m && m->hasProperty("_Color")) materials_.push_back({m, m->color().a});
  }
  gameObject().getComponentsInChildren<TextMesh>(texts_, true);
  for (TextMesh* t : texts_) textAlpha_.push_back(t->color.a);
}

// The log line is written even when no toast object exists.
void GalleryToast::Show(const std::string& textID, const std::string& englishText) {
  Log::info("Toast: " + englishText);
  if (GalleryToast* t = instance) t->ShowText(textID);
}

void GalleryToast::ShowText(const std::string& textID) {
  collect();
  for (Transform* c : transform().children()) c->gameObject().setActive(true);
  if (Caption) Caption->setNewTextID(textID);
  // A second call while a toast is showing restarts the full time with the new text.
  left_ = ShowSeconds + FadeSeconds;
  setAlpha(1);
}

void GalleryToast::update() {
  if (left_ <= 0) return;
  left_ -= Time::deltaTime();
  if (left_ <= 0) {
    setAlpha(0);
    for (Transform* c : transform().children()) c->gameObject().setActive(false);
    return;
  }
  // With 2 s shown and 0.5 s fading, left_ starts at 2.5 and the ratio is capped at 1; at 0.25
  // left the opacity is half.
  setAlpha(FadeSeconds > 0 ? std::min(1.0f, left_ / FadeSeconds) : 1.0f);
}

void GalleryToast::setAlpha(float a) {
  for (auto& f : materials_) {
    Color c = f.material->color();
    c.a = f.alpha * a;
    f.material->setColor(c);
  }
  for (size_t i = 0; i < texts_.size(); ++i) texts_[i]->color.a = textAlpha_[i] * a;
}

}  // namespace glz
