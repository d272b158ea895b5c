/*
 * Turns finger movement over the wheel into Wheel->Mnoznik once per frame. Each update first puts
 * back 1, overrides it while the button is held and the ray hits the wheel, and smooths dx last.
 */
#include "pot/wheel_control.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "pot/picker_ports.h"
#include "pot/potter_wheel.h"

namespace glz {

GLZ_REGISTER(WheelControl, Component) {
  t.field("Wheel", &WheelControl::Wheel);
  t.field("dx_target", &WheelControl::dx_target);
  t.field("dx", &WheelControl::dx);
  t.field("prev_x", &WheelControl::prev_x);
}

void WheelControl::update() {
  if (!Wheel) return;
  Wheel->Mnoznik = 1;
  const OrderEvaluationPort* order = OrderEvaluationPort::current();
  Camera* camera = Camera::main();
  if (Input::getMouseButton(0) && !(order && order->grab()) && camera) {
    const Ray ray = camera->screenPointToRay(Input::mousePosition());
    RaycastHit hit;
    // The nearest of the wheel and what covers it: a finger on the pot is not on the wheel.
    if (Physics::Raycast(ray, hit, kInfiniteDistance, (1 << kWheelLayer) | (1 << kCoverLayer)) &&
        hit.gameObject() && hit.gameObject()->layer() == kWheelLayer) {
      Wheel->Mnoznik = -dx * 0.5f * 1.5f;
      const float x = camera->worldToScreenPoint(hit.point).x;
      if (prev_x != 0) dx_target += x - prev_x;
      prev_x = x;
    }
  }
  if (Input::getMouseButtonUp(0)) {
    dx = 0;
    prev_x = 0;
    dx_target = 0;
  }
  // The dx computed here is read by the next update. From rest, a 10-pixel move gives dx_target
  // 10, then dx 8 with 2 left over, so the next held frame gets -8 * 0.75 = -6.
  dx += (dx_target - dx) * 0.8f;
  dx_target *= 0.2f;
}

void WheelControl::onDisable() {
  dx = 0;
  dx_target = 0;
  if (Wheel) Wheel->Mnoznik = 1;
}

}  // namespace glz
