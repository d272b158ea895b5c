#pragma once
// The spinning, pulsing loading icon: turns about z at angularSpeed degrees
// per second and scales with the curve scaleAnim (played at scaleAnimSpeed;
// without it the scale follows animTimer, clamped to 0..1).
#include "platform/anim/curve.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"

namespace glz {

class LoadingIcon : public Component {
  GLZ_COMPONENT(LoadingIcon)
public:
  float startRotation = 0;
  float angularSpeed = 1;
  AnimationCurve scaleAnim;
  float scaleAnimSpeed = 0;
  float angle = 0;
  float animTimer = 0;
  Vector3 startScale{1, 1, 1};

  void awake() override;
  void update() override;
};

}  // namespace glz
