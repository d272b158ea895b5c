#pragma once
// The scene camera's moves. CameraMoveControl sits on the camera's animated
// holder and plays the fly-in ("wlot": the pot comes to the centre) and the
// fly-out ("wylot": the room around it); both clips hold their last frame.
// It also keeps the camera's vertical field of view fitted to the screen's
// shape. CameraPivotMove, on the pivot under the holder that carries the
// camera, tilts the view a little with the accelerometer.
#include <memory>

#include "platform/anim/clip.h"
#include "platform/core/engine.h"

namespace glz {

class Animation;
class Camera;

enum class CameraState : int32_t { None = 0, Side = 1, Center = 2 };

class CameraMoveControl : public Component {
  GLZ_COMPONENT(CameraMoveControl)
public:
  static constexpr const char* kWlot = "wlot";
  static constexpr const char* kWylot = "wylot";

  std::shared_ptr<AnimationClip> AnimacjaWlotu;   // fly-in
  std::shared_ptr<AnimationClip> AnimacjaWylotu;  // fly-out
  CameraState state = CameraState::None;
  int width = 0, height = 0;  // the screen size seen last

  // The scene camera: its field of view follows the screen. With CameraMount
  // set, the camera is carried by that object (the pivot under this holder)
  // from creation on, so the clips move it; unset, it is the scene's camera
  // tagged "MainCamera".
  Camera* SceneCamera = nullptr;
  Transform* CameraMount = nullptr;

  void Wlot();
  void Wylot();
  void WlotInstant();
  void WylotInstant();
  // Targets of the clips' end events; nothing to do.
  void WlotEnd() {}
  void WylotEnd() {}

  // The vertical field of view for a screen: 23 degrees up to an aspect
  // (height / width, two decimals) of 1.34, 23.5 up to 1.51, else 24.
  static float FieldOfViewFor(int width, int height);

  void awake() override;
  void update() override;

private:
  void PlayAt(const char* clip, float normalizedTime, bool jump);
  Camera* camera() const;
  Animation* animation_ = nullptr;
};

class CameraPivotMove : public Component {
  GLZ_COMPONENT(CameraPivotMove)
public:
  Vector3 accel_lerp{0, 0, 0};
  float Bezwladnosc = 0.2f;  // blend per frame toward the new reading
  float ClampX = 0.95f;
  float ClampY = 0.4f;
  Vector3 tilt{0, 0, 0};     // degrees, applied last
  float MultX = 13;
  float MultY = 20;

  // One step with a reading; the pivot turns only when the tilt changed by
  // more than 0.02 degrees (length of the difference).
  void Step(const Vector3& acceleration);
  void update() override;
};

}  // namespace glz
