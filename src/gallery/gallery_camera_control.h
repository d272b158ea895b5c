#pragma once
// GalleryCameraControl: the studio's orbit rig. The camera is a child of the
// rig, moved along the rig's local z; the rig turns under a dragging finger
// (a drag keeps turning and slows down by itself) and two fingers pinch the
// camera closer or farther (the mouse wheel does the same on the desktop).
// The elevation stays between MinYAngle and MaxYAngle, so the camera never
// dips under the floor or looks straight down.
#include "platform/core/engine.h"

namespace glz {

class GalleryCameraControl : public Component {
  GLZ_COMPONENT(GalleryCameraControl)
public:
  // Rotation speed gained per pixel of drag, and the share of it lost per frame.
  static constexpr float kDragFactor = 0.01f;
  static constexpr float kSpinDecay = 0.05f;
  // Zoom change per pixel of finger spread, and how fast zoom follows it.
  static constexpr float kPinchFactor = -0.12f;
  static constexpr float kPinchFollow = 0.03f;
  // Zoom change per notch of a mouse wheel (toward the pot for a positive notch).
  static constexpr float kWheelStep = 0.08f;

  float touch_distance = 0;
  float MinYAngle = 10;
  float MaxYAngle = 30;
  bool mouse_pressed = false;
  Vector3 prev_mouse_point{0, 0, 0};
  Vector3 CamRotation{0, 0, 0};       // degrees: x elevation, y heading
  Vector3 CamRotationDelta{0, 0, 0};  // per frame, decaying
  float DistanceMin = 5;
  float DistanceMax = 15;
  float DistanceChangeSpeed = 3;      // designer value; unused
  float distance = 0;
  float distance_target = 0;
  Transform* TheCamera = nullptr;
  bool twoTouches = false;
  float zoom = 1;                     // 0 nearest .. 1 farthest
  Vector3 mouse_delta{0, 0, 0};       // this frame's drag in pixels
  // The gallery guide's hand is pressing: it writes mouse_delta itself.
  bool hand_pressing = false;

  // A mouse wheel turned by `notches` (positive: away from the player, which
  // brings the camera closer), for pointers that have one.
  void Zoom(float notches);

  void start() override;
  void update() override;
};

}  // namespace glz
