/*
 * Each frame first eases the content toward the target offset and then reads the mouse, so a drag
 * moves the content from the following frame on. start() stores the content's rest position, and
 * later positions are that rest plus selector_y.
 */
#include "widgets/sliders/email_slider.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace glz {

GLZ_REGISTER(EmailSlider, Component) {
  t.field("Slider", &EmailSlider::Slider);
  t.field("Czulosc", &EmailSlider::Czulosc);
  t.field("selector_y", &EmailSlider::selector_y);
  t.field("selector_y_target", &EmailSlider::selector_y_target);
  t.field("maksymalna_dlugosc_maila", &EmailSlider::maksymalna_dlugosc_maila);
  t.field("camera", &EmailSlider::camera);
  t.method("SetMaxLen", &EmailSlider::SetMaxLen);
  t.method("Rewind", &EmailSlider::Rewind);
  t.method("onWylot", &EmailSlider::onWylot);
}

void EmailSlider::start() {
  collider_ = getComponent<Collider>();
  if (Slider) {
    selector_position = Slider->transform().localPosition();
    orginal_y = selector_position.y;
  }
}

Camera* EmailSlider::viewCamera() const {
  if (camera) return camera;
  int enabledSeen = 0;
  for (Camera* c : Camera::allCameras()) {
    // Disabled cameras do not count: with one enabled camera the loop finds no second and the main
    // camera is used.
    if (!c->isActiveAndEnabled()) continue;
    if (++enabledSeen == 2) return c;
  }
  return Camera::main();
}

bool EmailSlider::hitSelf(Camera& cam, Vector3& point) const {
  if (!collider_) return false;
  RaycastHit hit;
  if (!collider_->Raycast(cam.screenPointToRay(Input::mousePosition()), hit)) return false;
  point = hit.point;
  return true;
}

void EmailSlider::update() {
  selector_y += (selector_y_target - selector_y) * Czulosc;
  if (Slider) {
    Slider->transform().setLocalPosition({selector_position.x, orginal_y + selector_y, selector_position.z});
  }

  Camera* cam = viewCamera();
  Vector3 p;
  if (cam && Input::getMouseButtonDown(0) && hitSelf(*cam, p)) {
    grabbed = true;
    grab_point = grab_start_point = p;
  }
  // The second test ends a drag whose button-up frame this update did not see.
  if (Input::getMouseButtonUp(0) || (grabbed && !Input::getMouseButton(0))) {
    grabbed = false;
    // The inner max keeps the upper bound at or above 0, as std::clamp requires; a length of -3
    // gives the range [0, 0].
    selector_y_target = std::clamp(selector_y_target, 0.0f, std::max(0.0f, maksymalna_dlugosc_maila));
  }
  if (cam && grabbed && Input::getMouseButton(0) && hitSelf(*cam, p)) {
    // Unclamped while held, so the content can be pulled past either end.
    selector_y_target += p.y - grab_point.y;
    grab_point = p;
  }
}

}  // namespace glz
