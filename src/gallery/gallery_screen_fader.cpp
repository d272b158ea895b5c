/*
 * Blends one full-screen quad between two colours, one fixed step per update. Each public fade
 * sets its colours and step through begin, and update then carries it to the end, where the quad
 * is hidden, left covering the screen, or the menu is told to leave. Only one fade runs at a time,
 * since a new one overwrites the shared state.
 */
#include "gallery/gallery_screen_fader.h"

#include "gallery/gallery_menu.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(GalleryScreenFader, Component) {
  t.method("FadeOut", &GalleryScreenFader::FadeOut);
  t.method("FadeIn", &GalleryScreenFader::FadeIn);
  t.method("Flash", &GalleryScreenFader::Flash);
  t.method("DelayedGotoCollection", &GalleryScreenFader::DelayedGotoCollection);
}

void GalleryScreenFader::awake() {
  quad_ = getComponent<Renderer>();
  if (!quad_) Log::error("GalleryScreenFader: '" + gameObject().name() + "' has no quad to fade");
  if (quad_) quad_->setEnabled(false);
  state = eFadeState::none;
}

bool GalleryScreenFader::shown() const { return quad_ && quad_->enabled(); }

void GalleryScreenFader::paint(const Color& c) {
  if (!quad_) return;
  if (auto m = quad_->material(0)) m->setColor(c);
}

// Paints and shows the quad at once, before any delay has run, so FadeOut keeps the screen black
// while it waits.
void GalleryScreenFader::begin(eFadeState s, const Color& from, const Color& to, float step) {
  c_start = from;
  c_end = to;
  fade_dir = step;
  fade = 0;
  paint(c_start);
  if (quad_) quad_->setEnabled(true);
  state = s;
}

void GalleryScreenFader::FadeOut(float d) {
  delay = d;
  begin(eFadeState::FadeOut, {0, 0, 0, 1}, {0, 0, 0, 0}, kFadeOutStep);
}

void GalleryScreenFader::FadeIn(float d) {
  delay = d;
  begin(eFadeState::FadeIn, {0, 0, 0, 0}, {0, 0, 0, 1}, kFadeInStep);
}

void GalleryScreenFader::Flash() { begin(eFadeState::Flash, {1, 1, 1, 1}, {0, 0, 0, 1}, kFlashStep); }

void GalleryScreenFader::DelayedGotoCollection() {
  if (GalleryMenu* menu = GalleryMenu::instance) menu->GotoCollection();
}

void GalleryScreenFader::update() {
  // The delay is counted in seconds but the fade in frames; the frame that uses up the delay still
  // paints nothing.
  if (delay > 0) {
    delay -= Time::deltaTime();
    return;
  }
  if (state == eFadeState::none) return;
  paint(Lerp(c_start, c_end, fade));
  // With a step of 0.03, fade is about 0.99 after 33 updates and passes 1 on the 34th, which ends
  // the fade.
  fade += fade_dir;
  if (fade <= 1) return;
  // The last step lands exactly on the end colour: a flash or a fade to
  // black must not leave a grey veil because the steps did not add up to 1.
  paint(c_end);
  const eFadeState ended = state;
  // Cleared before the menu is called, so a fade begun during that call is not wiped out
  // afterwards.
  state = eFadeState::none;
  if (ended == eFadeState::FadeOut && quad_) quad_->setEnabled(false);
  if (ended == eFadeState::Flash) DelayedGotoCollection();
}

}  // namespace glz
