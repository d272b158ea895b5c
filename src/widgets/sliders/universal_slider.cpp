/*
 * Turns a drag into steps of the content's local y, and after release lets the last step run on as
 * velocity while the ends pull the content back. SetMaxLen() fixes both ends and must run again
 * when the layout changes; update() then works from minY, maxY and velocity.
 */
#include "widgets/sliders/universal_slider.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace glz {

GLZ_REGISTER(UniversalSlider, Component) {
  t.field("touchPoint", &UniversalSlider::touchPoint);
  t.field("speedFactor", &UniversalSlider::speedFactor);
  t.field("granica", &UniversalSlider::granica);
  t.field("maxY", &UniversalSlider::maxY);
  t.field("minY", &UniversalSlider::minY);
  t.field("grabed", &UniversalSlider::grabed);
  t.field("ObjectsToSlide", &UniversalSlider::ObjectsToSlide);
  t.field("camera", &UniversalSlider::camera);
  t.field("velocity", &UniversalSlider::velocity);
  t.method("SetMaxLen", &UniversalSlider::SetMaxLen);
  t.method("Rewind", &UniversalSlider::Rewind);
}

GameObject* UniversalSlider::ObjectToSlide() const {
  if (ObjectsToSlide.empty()) return nullptr;
  GameObject* first = ObjectsToSlide[0];
  if (first && first->activeSelf()) return first;
  if (ObjectsToSlide.size() >= 2) return ObjectsToSlide[1];
  return first;
}

void UniversalSlider::awake() {
  collider_ = getComponent<Collider>();
  minY = transform().localPosition().y;
}

void UniversalSlider::SetMaxLen(float length) {
  maxY = std::max(length, 0.0f);
  // Read again before the jump below, since this object may have moved since awake().
  minY = transform().localPosition().y;
  velocity = 0;
  setContentY(minY);
}

void UniversalSlider::Rewind() {
  velocity = 0;
  setContentY(minY);
}

Camera* UniversalSlider::viewCamera() const { return camera ? camera : Camera::main(); }

Vector3 UniversalSlider::pointerWorldPoint(Camera& cam) const {
  const Vector2 m = Input::mousePosition();
  return cam.screenToWorldPoint(Vector3(m.x, m.y, 0));
}

float UniversalSlider::contentY() const {
  GameObject* content = ObjectToSlide();
  // With no content the slider reads as resting at minY, and setContentY() does nothing.
  return content ? content->transform().localPosition().y : minY;
}

void UniversalSlider::setContentY(float y) {
  GameObject* content = ObjectToSlide();
  if (!content) return;
  Vector3 p = content->transform().localPosition();
  p.y = y;
  content->transform().setLocalPosition(p);
}

void UniversalSlider::update() {
  Camera* cam = viewCamera();
  if (cam && Input::getMouseButtonDown(0)) {
    if (!collider_) collider_ = getComponent<Collider>();
    RaycastHit hit;
    const Vector2 m = Input::mousePosition();
    if (collider_ && collider_->Raycast(cam->screenPointToRay(m), hit, kRayLength)) {
      // Measured by the same conversion as the later drag points, so the first step starts from
      // zero.
      touchPoint = pointerWorldPoint(*cam);
      grabed = true;
    }
  }
  if (cam && grabed && Input::getMouseButton(0)) {
    const Vector3 p = pointerWorldPoint(*cam);
    const float step = (p.y - touchPoint.y) * speedFactor;
    touchPoint = p;
    // The step is scaled here just as velocity is when coasting, so the first free frame continues
    // at the pace of the last dragged one.
    setContentY(std::clamp(contentY() + step * speedFactor, minY - granica, maxY + granica));
    velocity = step;
  }
  if (!Input::getMouseButton(0)) grabed = false;
  // Spring and coasting wait for release; otherwise they would pull against the finger.
  if (grabed) return;

  // Coasting and the spring back at the ends.
  float y = contentY();
  if (y > maxY) {
    // With maxY 5 and y 6, one frame brings y to 5.8 before velocity is added.
    y += (maxY - y) * kSpringBack;
    if (y < minY) y += (minY - y) * kSpringBack;
  } else if (y < minY) {
    y += (minY - y) * kSpringBack;
  }
  setContentY(y + velocity * speedFactor);
  // From velocity 1 at speedFactor 1, the content coasts 1 + 0.92 + 0.8464 + ... = 12.5 units if
  // it meets no end.
  velocity *= kInertia;
}

}  // namespace glz
