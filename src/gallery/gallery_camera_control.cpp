#include "gallery/gallery_camera_control.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace glz {

GLZ_REGISTER(GalleryCameraControl, Component) {
  t.field("MinYAngle", &GalleryCameraControl::MinYAngle);
  t.field("MaxYAngle", &GalleryCameraControl::MaxYAngle);
  t.field("DistanceMin", &GalleryCameraControl::DistanceMin);
  t.field("DistanceMax", &GalleryCameraControl::DistanceMax);
  t.field("DistanceChangeSpeed", &GalleryCameraControl::DistanceChangeSpeed);
  t.field("TheCamera", &GalleryCameraControl::TheCamera);
  t.field("zoom", &GalleryCameraControl::zoom);
  t.method("Zoom", &GalleryCameraControl::Zoom);
}

void GalleryCameraControl::start() {
  distance = TheCamera ? TheCamera->localPosition().z : 0;
  distance_target = -DistanceMax;
  CamRotation.x = Random::Range(MaxYAngle * 0.5f, MaxYAngle);
  CamRotation.y = Random::Range(0.0f, 360.0f);
  CamRotationDelta.x = 1;
  // The pot starts turning slowly by itself, one way or the other.
  const float sign = Random::Range(-1.0f, 1.0f) >= 0 ? 1.0f : -1.0f;
  CamRotationDelta.y = Random::Range(2.0f, 5.0f) * sign;
}

void GalleryCameraControl::Zoom(float notches) { zoom = Clamp01(zoom - notches * kWheelStep); }

void GalleryCameraControl::update() {
  const Vector2 pointer = Input::mousePosition();
  if (!twoTouches) {
    if (Input::getMouseButtonDown(0)) {
      prev_mouse_point = Vector3(pointer, 0);
      mouse_pressed = true;
    }
    if (Input::getMouseButton(0) && mouse_pressed) {
      mouse_delta = Vector3(pointer, 0) - prev_mouse_point;
      prev_mouse_point = Vector3(pointer, 0);
    } else if (!hand_pressing) {
      mouse_delta = Vector3(0);
    }
    if (Input::getMouseButtonUp(0)) mouse_pressed = false;
  } else {
    // Two fingers zoom; the last drag step must not go on turning the pot
    // every frame of the pinch.
    mouse_delta = Vector3(0);
  }

  CamRotationDelta.x += -mouse_delta.y * kDragFactor;
  CamRotationDelta.y += mouse_delta.x * kDragFactor;
  CamRotation += CamRotationDelta;
  CamRotation.x = std::clamp(CamRotation.x, MinYAngle, MaxYAngle);
  if (CamRotation.y >= 360 || CamRotation.y < 0) CamRotation.y -= 360 * std::floor(CamRotation.y / 360);
  CamRotationDelta = Lerp(CamRotationDelta, Vector3(0), kSpinDecay);
  transform().setLocalEulerAngles(CamRotation);

  const auto& touches = Input::touches();
  if (touches.size() == 2) {
    const float d = glm::distance(touches[0].position, touches[1].position);
    if (twoTouches) {
      zoom = Lerp(zoom, zoom + (d - touch_distance) * kPinchFactor, kPinchFollow);
      touch_distance = d;
    } else {
      twoTouches = true;
      touch_distance = d;
    }
  } else {
    twoTouches = false;
  }

  // The desktop's pinch: the wheel moves the same zoom, within the same limits.
  if (const float notches = Input::mouseScrollDelta(); notches != 0) Zoom(notches);

  zoom = Clamp01(zoom);
  distance = Lerp(-DistanceMin, -DistanceMax, zoom);
  if (TheCamera) {
    Vector3 p = TheCamera->localPosition();
    p.z = distance;
    TheCamera->setLocalPosition(p);
  }
}

}  // namespace glz
