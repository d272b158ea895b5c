/*
 * Advances an angle and a scale timer by the frame time and writes both to the transform, starting
 * from the values awake stores.
 */
#include "widgets/loading_icon.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace glz {

GLZ_REGISTER(LoadingIcon, Component) {
  t.field("startRotation", &LoadingIcon::startRotation);
  t.field("angularSpeed", &LoadingIcon::angularSpeed);
  t.field("scaleAnim", &LoadingIcon::scaleAnim);
  t.field("scaleAnimSpeed", &LoadingIcon::scaleAnimSpeed);
  t.field("animTimer", &LoadingIcon::animTimer);
}

void LoadingIcon::awake() {
  angle = startRotation;
  // The size is kept as a fixed base: multiplying last frame's scale by k instead would compound
  // the pulse.
  startScale = transform().localScale();
}

void LoadingIcon::update() {
  const float k = scaleAnimSpeed > 0 ? scaleAnim.evaluate(animTimer) : Clamp01(animTimer);
  transform().setLocalScale(startScale * k);
  const float dt = Time::deltaTime();
  animTimer += scaleAnimSpeed * dt;
  angle = std::fmod(angle + angularSpeed * dt, 360.0f);  // stays precise however long it spins
  transform().setLocalEulerAngles({0, 0, angle});
}

}  // namespace glz
