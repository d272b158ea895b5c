/*
 * Animates a button's scale from the primary pointer. Each update tests the pointer against the
 * collider, decides whether the button counts as held, moves timer between 0 and 1, and derives
 * the scale from it.
 */
#include "controls/buttons/push_button.h"

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/menu_controller_port.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"

namespace glz {

GLZ_REGISTER(PushButton, Component) { t.method("Push", &PushButton::Push); }

namespace {
// Eases from a to b with zero slope at both ends.
float smoothStep(float a, float b, float t) {
  t = Clamp01(t);
  t = t * t * (3 - 2 * t);
  return a + (b - a) * t;
}
}  // namespace

void PushButton::awake() {
  org_scale = transform().localScale();
  collider_ = getComponent<Collider>();
}

void PushButton::update() {
  const MenuControllerPort* shop = MenuControllerPort::get(MenuControllerKind::PrintShopMenu);
  // While the shop blocks its buttons, the timer and the hold count freeze where they are.
  if (shop && shop->menuButtonsBlocked()) return;
  const Camera* camera = shop && shop->menuGUICamera() ? shop->menuGUICamera() : Commons::guiCamera();

  const Vector3 pointer(Input::mousePosition(), 0);
  const bool over = controlHit(camera, collider_, pointer, 100, hit);
  if (Input::getMouseButtonDown(0) && over) in_focus = true;
  if (Input::getMouseButtonUp(0)) in_focus = false;

  const float step = Time::deltaTime() * 10;
  bool held = Input::getMouseButton(0) && over && in_focus;
  if (held) {
    is_pushed = kHoldFrames;
  } else if (is_pushed > 0) {
    // The count starts at 6 and is lowered before the test, so 5, 4, 3, 2 and 1 still count as
    // held.
    held = --is_pushed > 0;  // the pressed look outlasts the finger a little
  }
  if (held) {
    // The step is ten times the frame time, so a full press takes 0.1 s.
    timer = Clamp01(timer + step);
    if (timer > 0.8f) pushed = true;
  } else if (timer > 0) {
    timer = Clamp01(timer - step);
    if (timer <= 0) pushed = false;
  } else {
    return;  // at rest: the scale is left alone
  }
  // A timer of 0 gives the full scale, 0.5 gives 0.95 and 1 gives 0.9.
  transform().setLocalScale(org_scale * smoothStep(0.9f, 1.0f, 1 - timer));
}

}  // namespace glz
