#pragma once
// UniversalSlider: scrolls one of up to two alternative content objects
// vertically under a drag that starts on this object's collider, with a
// rubber band of `granica` past both ends, coasting after a flick and a
// spring back to the ends. The page sets the scroll length after each layout.
//
// Frames: the content's local y moves between minY (this object's own local y,
// its rest position) and maxY (the scroll length, used as an absolute local
// y), so pages place the slider and the content in one local frame.
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Camera;
class Collider;

class UniversalSlider : public Component {
  GLZ_COMPONENT(UniversalSlider)
public:
  // Reach of the press ray against the slider's collider.
  static constexpr float kRayLength = 100.0f;
  // Fraction of the distance to an end the content springs back per frame.
  static constexpr float kSpringBack = 0.2f;
  // Velocity kept per frame while coasting.
  static constexpr float kInertia = 0.92f;

  Vector3 touchPoint{0, 0, 0};
  float speedFactor = 1.0f;
  float granica = 1.0f;
  float maxY = 0.0f;
  float minY = 0.0f;
  bool grabed = false;
  std::vector<GameObject*> ObjectsToSlide;
  Camera* camera = nullptr;  // none: the main camera
  float velocity = 0.0f;

  // The content moved: the first candidate while it is active, else the
  // second (when there is one), else the first. Null without candidates.
  GameObject* ObjectToSlide() const;

  // Scroll length (negative: none); the rest position becomes this object's
  // local y and the content jumps there.
  void SetMaxLen(float length);
  // The content back to its rest position.
  void Rewind();

  void awake() override;
  void update() override;

private:
  Camera* viewCamera() const;
  Vector3 pointerWorldPoint(Camera& cam) const;
  float contentY() const;
  void setContentY(float y);
  Collider* collider_ = nullptr;
};

}  // namespace glz
