#include "decoration/bake_camera.h"

#include "platform/render/screen.h"

namespace glz {

GLZ_REGISTER(BakeCamera, Component) {
  t.field("BakeCam", &BakeCamera::BakeCam);
  t.method("Bake", &BakeCamera::Bake);
  t.method("ForceRender", &BakeCamera::ForceRender);
  t.method("KillMe", &BakeCamera::KillMe);
}

BakeCamera::BakeCamera() : screen_width(Screen::width()) {}

void BakeCamera::awake() { keepCameraOff(); }

void BakeCamera::start() { keepCameraOff(); }

void BakeCamera::keepCameraOff() {
  if (BakeCam && BakeCam->enabled()) BakeCam->setEnabled(false);
}

void BakeCamera::update() {
  // A new resolution or orientation may have discarded the target's picture.
  const int w = Screen::width();
  if (w != screen_width) {
    screen_width = w;
    Bake();
  }
}

void BakeCamera::onApplicationPause(bool paused) {
  // The context may lose render targets while away: bake on the next frame,
  // and once more when the resumed device has settled.
  screen_width = 0;
  if (!paused) invoke("ForceRender", 0.2f);
}

void BakeCamera::Bake() {
  if (!BakeCam) return;
  BakeCam->Render();
  ++bake_count_;
}

void BakeCamera::ForceRender() { Bake(); }

void BakeCamera::KillMe() { GameObject::destroy(&gameObject()); }

}  // namespace glz
