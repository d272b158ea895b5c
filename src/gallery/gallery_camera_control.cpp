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
  t.field("FrameMarginTop", &GalleryCameraControl::FrameMarginTop);
  t.field("FrameMarginBottom", &GalleryCameraControl::FrameMarginBottom);
  t.field("FrameMarginSide", &GalleryCameraControl::FrameMarginSide);
  t.field("Plinth", &GalleryCameraControl::Plinth);
  t.field("PhotoCamera", &GalleryCameraControl::PhotoCamera);
  t.field("PhotoMargin", &GalleryCameraControl::PhotoMargin);
  t.field("KeepClear", &GalleryCameraControl::KeepClear);
  t.field("OverlayCamera", &GalleryCameraControl::OverlayCamera);
  t.field("ClearGap", &GalleryCameraControl::ClearGap);
  t.field("Room", &GalleryCameraControl::Room);
  t.field("RoomLight", &GalleryCameraControl::RoomLight);
  t.method("Zoom", &GalleryCameraControl::Zoom);
}

namespace {

constexpr float kFullTurn = 6.2831853f;  // radians
// The collection thumbnail is square.
constexpr float kThumbnailAspect = 1;
// The farthest zoom never comes nearer than this share of the scene's own:
// a tiny pot is shown large, not under a magnifying glass.
constexpr float kNearestFraming = 0.35f;

// What is left of the view's height (or width) once a share is kept clear at both ends.
float clearPart(float margin) { return std::max(0.05f, 1 - 2 * margin); }

}  // namespace

void GalleryCameraControl::start() {
  distance = TheCamera ? TheCamera->localPosition().z : 0;
  distance_target = -DistanceMax;
  // With the default MaxYAngle the pot opens at an elevation between 15 and 30 degrees.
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
      if (mouse_delta.x != 0 || mouse_delta.y != 0) moved_by_player_ = true;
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
      if (d != touch_distance) moved_by_player_ = true;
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
  if (const float notches = Input::mouseScrollDelta(); notches != 0) {
    Zoom(notches);
    moved_by_player_ = true;
  }

  // A window that changed its shape, or controls that moved, frame the pot again.
  if (framed_ && main_camera_) {
    const ViewMargins m = measuredMargins();
    auto moved = [](float a, float b) { return std::abs(a - b) > 0.004f; };
    if (main_camera_->aspect() != framed_aspect_ || moved(m.top, margins_.top) || moved(m.bottom, margins_.bottom) ||
        moved(m.side, margins_.side))
      frame();
  }

  zoom = Clamp01(zoom);
  distance = Lerp(-DistanceMin, -DistanceMax, zoom);
  if (TheCamera) {
    Vector3 p = TheCamera->localPosition();
    p.z = distance;
    TheCamera->setLocalPosition(p);
  }
}

// ---------------------------------------------------------------- framing

void GalleryCameraControl::FramePot(const std::vector<Vector3>& vertices) {
  if (!TheCamera || vertices.empty()) return;
  main_camera_ = TheCamera->gameObject().getComponent<Camera>();
  if (!main_camera_) return;
  if (!framed_) {
    designed_pivot_ = transform().position().y;
    designed_min_ = DistanceMin;
    designed_max_ = DistanceMax;
    designed_far_ = main_camera_->farClipPlane;
    if (PhotoCamera) designed_photo_far_ = PhotoCamera->farClipPlane;
    if (Room) designed_room_scale_ = Room->localScale();
    if (RoomLight) designed_light_range_ = RoomLight->range;
    framed_ = true;
  }
  if (designed_max_ <= 0) return;

  // The pot turns in front of the camera, so each vertex counts by its
  // height and its distance from the rig's vertical axis only.
  const Vector3 axis = transform().position();
  pot_bottom_ = pot_top_ = vertices[0].y;
  for (const Vector3& v : vertices) {
    pot_bottom_ = std::min(pot_bottom_, v.y);
    pot_top_ = std::max(pot_top_, v.y);
  }
  const float band = std::max(pot_top_ - pot_bottom_, 1e-4f) / float(kProfileBands);
  std::array<float, kProfileBands> reach{};
  for (const Vector3& v : vertices) {
    const int b = std::min(kProfileBands - 1, int((v.y - pot_bottom_) / band));
    reach[size_t(b)] = std::max(reach[size_t(b)], std::hypot(v.x - axis.x, v.z - axis.z));
  }
  point_count_ = 0;
  auto circle = [this](float y, float radius) {
    for (int i = 0; i < kCirclePoints; ++i) {
      const float a = kFullTurn * float(i) / float(kCirclePoints);
      points_[size_t(point_count_++)] = {radius * std::cos(a), y, radius * std::sin(a)};
    }
  };
  for (int b = 0; b < kProfileBands; ++b) {
    if (reach[size_t(b)] <= 0) continue;
    circle(pot_bottom_ + band * float(b), reach[size_t(b)]);
    circle(pot_bottom_ + band * float(b + 1), reach[size_t(b)]);
  }
  if (Plinth) {
    const Bounds b = Plinth->bounds();
    circle(b.max().y, std::hypot(std::max(std::abs(b.min().x - axis.x), std::abs(b.max().x - axis.x)),
                                 std::max(std::abs(b.min().z - axis.z), std::abs(b.max().z - axis.z))));
  }
  frame();
}

ViewMargins GalleryCameraControl::measuredMargins() const {
  ViewMargins m;
  if (OverlayCamera) m = marginsAround(*OverlayCamera, KeepClear, ClearGap);
  m.top = std::max(m.top, FrameMarginTop);
  m.bottom = std::max(m.bottom, FrameMarginBottom);
  m.side = std::max(m.side, FrameMarginSide);
  return m;
}

void GalleryCameraControl::frame() {
  framed_aspect_ = main_camera_->aspect();
  margins_ = measuredMargins();
  Lens lenses[2];
  int count = 0;
  lenses[count++] = {std::tan(glm::radians(main_camera_->fieldOfView) * 0.5f), framed_aspect_, margins_.top,
                     margins_.bottom, margins_.side};
  if (PhotoCamera)
    lenses[count++] = {std::tan(glm::radians(PhotoCamera->fieldOfView) * 0.5f), kThumbnailAspect, PhotoMargin,
                       PhotoMargin, PhotoMargin};

  // Every term of the upright need is linear in the pivot's height, so it
  // has one lowest point: the height that centres the pot between the title
  // and the bar. Narrow down on it by thirds.
  float lo = std::min(pot_bottom_, designed_pivot_), hi = std::max(pot_top_, designed_pivot_);
  for (int i = 0; i < 40; ++i) {
    const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (distanceNeeded(a, lenses, count).upright < distanceNeeded(b, lenses, count).upright) hi = b;
    else lo = a;
  }
  const float pivot = (lo + hi) * 0.5f;
  // As far as the pot needs, no nearer than the nearest zoom could still
  // turn round it.
  const float farthest = std::max(distanceNeeded(pivot, lenses, count).all, designed_max_ * kNearestFraming);
  Vector3 p = transform().position();
  p.y = pivot;
  transform().setPosition(p);
  DistanceMax = farthest;
  DistanceMin = designed_min_ * farthest / designed_max_;
  distance_target = -DistanceMax;

  // Seen from no farther and no higher, in proportion, than the scene's own
  // view, the room shows as it was made: inside its walls, below their tops.
  const float grow = std::max({1.0f, farthest / designed_max_, designed_pivot_ > 0 ? pivot / designed_pivot_ : 1.0f});
  if (Room) Room->setLocalScale(designed_room_scale_ * grow);
  if (RoomLight) RoomLight->range = designed_light_range_ * grow;
  main_camera_->farClipPlane = designed_far_ * grow;
  if (PhotoCamera) PhotoCamera->farClipPlane = designed_photo_far_ * grow;
}

GalleryCameraControl::Need GalleryCameraControl::distanceNeeded(float pivot, const Lens* lenses, int lensCount) const {
  // The camera sits on the rig's local z axis looking at the pivot: a point
  // d from the pivot is D + d.f in front of it, d.u above the view's middle
  // and d.r beside it. What is framed is round about the axis, so heading 0
  // stands for every heading.
  Need need;
  for (int s = 0; s < kElevationSamples; ++s) {
    const float elevation = Lerp(MinYAngle, MaxYAngle, float(s) / float(kElevationSamples - 1));
    const Quaternion q = eulerDegrees({elevation, 0, 0});
    const Vector3 f = q * Vector3(0, 0, 1), u = q * Vector3(0, 1, 0), r = q * Vector3(1, 0, 0);
    for (int i = 0; i < point_count_; ++i) {
      const Vector3 d = points_[size_t(i)] - Vector3(0, pivot, 0);
      const float ahead = glm::dot(d, f), above = glm::dot(d, u), beside = std::abs(glm::dot(d, r));
      for (int l = 0; l < lensCount; ++l) {
        const Lens& k = lenses[l];
        const float upright = std::max(above / (k.tan_half * clearPart(k.top)) - ahead,
                                       -above / (k.tan_half * clearPart(k.bottom)) - ahead);
        if (l == 0) need.upright = std::max(need.upright, upright);
        need.all = std::max({need.all, upright, beside / (k.tan_half * k.aspect * clearPart(k.side)) - ahead});
      }
    }
  }
  return need;
}

}  // namespace glz
