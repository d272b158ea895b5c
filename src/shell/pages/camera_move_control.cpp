/*
 * Moves the scene camera between a fly-in and a fly-out position by playing two clips on its
 * holder, and tilts the pivot from the accelerometer. awake mounts the camera, adds the clips and
 * parks near the end of the fly-out. The four move methods then go through PlayAt and record the
 * side in state, which turns a repeated request into a no-op.
 */
#include "shell/pages/camera_move_control.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace glz {

GLZ_REGISTER(CameraMoveControl, Component) {
  t.field("AnimacjaWlotu", &CameraMoveControl::AnimacjaWlotu);
  t.field("AnimacjaWylotu", &CameraMoveControl::AnimacjaWylotu);
  t.field("SceneCamera", &CameraMoveControl::SceneCamera);
  t.field("CameraMount", &CameraMoveControl::CameraMount);
  t.method("Wlot", &CameraMoveControl::Wlot);
  t.method("Wylot", &CameraMoveControl::Wylot);
  t.method("WlotInstant", &CameraMoveControl::WlotInstant);
  t.method("WylotInstant", &CameraMoveControl::WylotInstant);
  t.method("WlotEnd", &CameraMoveControl::WlotEnd);
  t.method("WylotEnd", &CameraMoveControl::WylotEnd);
}

GLZ_REGISTER(CameraPivotMove, Component) {
  t.field("Bezwladnosc", &CameraPivotMove::Bezwladnosc);
  t.field("ClampX", &CameraPivotMove::ClampX);
  t.field("ClampY", &CameraPivotMove::ClampY);
  t.field("MultX", &CameraPivotMove::MultX);
  t.field("MultY", &CameraPivotMove::MultY);
}

// ------------------------------------------------------------ camera mover

float CameraMoveControl::FieldOfViewFor(int w, int h) {
  if (w <= 0 || h <= 0) return 23;
  // Rounding lets near ratios meet the limits: 1024 by 768 upright is 1.333, so 1.33 and 23
  // degrees; 960 by 640 is 1.5 and gives 23.5.
  const float r = std::round(float(h) / float(w) * 100.0f) / 100.0f;
  if (r <= 1.34f) return 23;
  if (r <= 1.51f) return 23.5f;
  return 24;
}

Camera* CameraMoveControl::camera() const { return SceneCamera ? SceneCamera : Camera::main(); }

void CameraMoveControl::awake() {
  if (!SceneCamera && CameraMount) {
    // Not linked: the scene's camera tagged "MainCamera".
    if (World* w = World::current())
      for (auto& o : w->objects())
        if (o->tag == "MainCamera")
          if (auto* c = o->getComponent<Camera>()) {
            SceneCamera = c;
            break;
          }
  }
  // A camera that is the mount itself or already its child keeps its pose; any other is put
  // exactly on the mount.
  if (SceneCamera && CameraMount && &SceneCamera->transform() != CameraMount &&
      SceneCamera->transform().parent() != CameraMount) {
    Transform& cam = SceneCamera->transform();
    cam.setParent(CameraMount, false);
    cam.setLocalPosition({0, 0, 0});
    cam.setLocalRotation(Quaternion(1, 0, 0, 0));
  }
  animation_ = getComponent<Animation>();
  if (!animation_) animation_ = &gameObject().addComponent<Animation>();
  animation_->playAutomatically = false;
  for (auto [clip, name] : {std::pair{AnimacjaWlotu, kWlot}, std::pair{AnimacjaWylotu, kWylot}}) {
    // A missing clip is only reported; the move methods still record the new side.
    if (!clip) {
      Log::warning("CameraMoveControl '" + gameObject().name() + "': no clip for \"" + name + "\"");
      continue;
    }
    if (AnimationState* s = animation_->addClip(clip, name)) s->wrapMode = WrapMode::ClampForever;
  }
  // Start in the fly-out position.
  state = CameraState::None;
  // state stays None rather than Side, so the first Wylot still passes its guard.
  PlayAt(kWylot, 0.99f, true);
}

// normalizedTime counts only with jump, which stops the running clip first.
void CameraMoveControl::PlayAt(const char* clip, float normalizedTime, bool jump) {
  if (!animation_) return;
  AnimationState* s = animation_->state(clip);
  if (!s) return;
  if (jump) {
    animation_->stop();
    s->setNormalizedTime(normalizedTime);
  }
  animation_->play(clip);
}

void CameraMoveControl::Wylot() {
  if (state == CameraState::Side) return;
  PlayAt(kWylot, 0, false);
  state = CameraState::Side;
}

void CameraMoveControl::Wlot() {
  if (state == CameraState::Center) return;
  PlayAt(kWlot, 0, false);
  state = CameraState::Center;
}

void CameraMoveControl::WylotInstant() {
  if (state == CameraState::Side) return;
  PlayAt(kWylot, 0.99f, true);
  state = CameraState::Side;
}

void CameraMoveControl::WlotInstant() {
  if (state == CameraState::Center) return;
  PlayAt(kWlot, 0.99f, true);
  state = CameraState::Center;
}

void CameraMoveControl::update() {
  const int w = Screen::width(), h = Screen::height();
  if (w == width && h == height) return;
  width = w;
  height = h;
  if (Camera* c = camera()) c->fieldOfView = FieldOfViewFor(w, h);
}

// ------------------------------------------------------------------ pivot

void CameraPivotMove::Step(const Vector3& a) {
  const Vector3 reading{-(a.z + 1), -a.x, a.z};
  // Smoothing is per call, not per second: at 0.2, a step from 0 to 1 reads 0.2, 0.36, 0.488.
  accel_lerp += (reading - accel_lerp) * Bezwladnosc;
  // x only tilts one way: a.z of -1 gives 0, and a.z of 0 settles at -1, clamped to -0.95, or
  // -12.35 degrees.
  const float x = std::clamp(accel_lerp.x, -ClampX, 0.0f);
  const float y = std::clamp(accel_lerp.y, -ClampY, ClampY);
  const Vector3 next{x * MultX, y * MultY, 0};
  // The comparison is with the last applied tilt, so slow drift adds up until it passes the limit.
  if (glm::length(next - tilt) <= 0.02f) return;
  tilt = next;
  // rotate adds to the current rotation, so the pivot is reset first.
  transform().setLocalRotation(Quaternion(1, 0, 0, 0));
  transform().rotate(tilt);
}

void CameraPivotMove::update() { Step(Input::acceleration()); }

}  // namespace glz
