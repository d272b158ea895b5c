#include "controls/buttons/button.h"

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "controls/menu_controller_port.h"

namespace glz {

GLZ_REGISTER(Button, Component) {
  t.field("ButtonID", &Button::ButtonID);
  t.method("TurnOff", &Button::TurnOff);
}

void Button::awake() {
  collider_ = getComponent<Collider>();
  has_collider = collider_ != nullptr;
}

void Button::TurnOff() { gameObject().setActive(false); }

bool Button::hits(const Vector3& p) {
  return controlHit(Commons::guiCamera(), collider_, {p.x, p.y, 0}, kInfiniteDistance, hit);
}

void Button::update() {
  if (!has_collider) return;
  const sTouch* began = nullptr;
  const sTouch* ended = nullptr;
  bool cancelled = false;
  for (const sTouch& t : Input3::touches) {
    if (t.phase == TouchPhase::Began) began = &t;
    if (t.phase == TouchPhase::Ended) ended = &t;
    if (t.phase == TouchPhase::Canceled) cancelled = true;
  }
  // A cancelled touch is no release: it delivers nothing, and the focus it
  // leaves behind must not turn a later press elsewhere into a tap.
  if (cancelled && !ended) in_focus = false;
  if (began && hits(began->position)) in_focus = true;
  if (ended && in_focus) {
    in_focus = false;
    if (hits(ended->position)) MenuControllerPort::deliverToAll(ButtonID);
  }
}

}  // namespace glz
