/*
 * Turns touches into button presses. Waking caches the collider, and enabling or disabling keeps a
 * shared list that anyAt searches. Each update looks for a touch that began and one that ended,
 * tracks the press in in_focus, and on a completed tap raises the sound before handing ButtonID to
 * the menu controllers.
 */
#include "controls/buttons/button.h"

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "controls/menu_controller_port.h"
#include "controls/sound_cues.h"

namespace glz {

GLZ_REGISTER(Button, Component) {
  t.field("ButtonID", &Button::ButtonID);
  t.method("TurnOff", &Button::TurnOff);
}

void Button::awake() {
  collider_ = getComponent<Collider>();
  has_collider = collider_ != nullptr;
}

std::vector<Button*>& Button::enabled() {
  static std::vector<Button*> list;
  return list;
}

void Button::onEnable() { enabled().push_back(this); }

void Button::onDisable() {
  auto& list = enabled();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) {
      // The last entry fills the gap, so the list's order changes; anyAt only asks whether some
      // button is hit.
      list[i] = list.back();
      list.pop_back();
      break;
    }
}

bool Button::anyAt(const Vector3& p) {
  for (Button* b : enabled())
    if (b->has_collider && b->hits(p)) return true;
  return false;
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
  // The press is handled before the release, so a touch list holding both still makes a tap.
  if (began && hits(began->position)) in_focus = true;
  if (ended && in_focus) {
    in_focus = false;
    if (hits(ended->position)) {
      SoundCues::raise(SoundCue::Tap);
      MenuControllerPort::deliverToAll(ButtonID);
    }
  }
}

}  // namespace glz
