#include "controls/input/touch_input.h"

namespace glz {

GLZ_REGISTER(Input3, Component) {}

namespace {
bool phaseAt(int i, bool (*test)(TouchPhase)) {
  return i >= 0 && size_t(i) < Input3::touches.size() && test(Input3::touches[size_t(i)].phase);
}
}  // namespace

bool Input3::ButtonDown(int i) {
  return phaseAt(i, [](TouchPhase p) { return p == TouchPhase::Began; });
}
bool Input3::Button(int i) {
  return phaseAt(i, [](TouchPhase p) { return p == TouchPhase::Stationary || p == TouchPhase::Moved; });
}
bool Input3::ButtonUp(int i) {
  return phaseAt(i, [](TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; });
}

void Input3::RefreshFrom(bool held, bool wentDown, bool wentUp, Vector2 position) {
  if (touches.capacity() < 3) touches.reserve(3);  // once; the list never grows past three
  touches.clear();
  const Vector3 p(position, 0);
  if (held) touches.push_back({p, TouchPhase::Stationary});
  if (wentDown) touches.push_back({p, TouchPhase::Began});
  if (wentUp) touches.push_back({p, TouchPhase::Ended});
}

void Input3::Refresh() {
  RefreshFrom(Input::getMouseButton(0), Input::getMouseButtonDown(0), Input::getMouseButtonUp(0),
              Input::mousePosition());
}

void Input3::awake() { touches.reserve(3); }
void Input3::update() { Refresh(); }

Vector3 Input2::mousePosition() {
  const auto& list = Input::touches();
  if (!list.empty()) {
    // The last finger that moved or came down wins; a resting finger leaves
    // the point alone. (A new touch has not moved yet: without it the first
    // frame of a stroke would shape where the last stroke ended.)
    for (const Touch& t : list)
      if (glm::length(t.deltaPosition) > 0 || t.phase == TouchPhase::Began) mouse_position = t.position;
  } else {
    mouse_position = Input::mousePosition();
  }
  return {mouse_position.x, mouse_position.y, 0};
}

bool Input2::GetMouseButton(int) {
  return Input::getMouseButton(0) || Input::getMouseButton(1) || Input::getKey(Key::LeftShift);
}
bool Input2::GetMouseButtonDown(int) { return Input::getMouseButtonDown(0) || Input::getKeyDown(Key::LeftShift); }
bool Input2::GetMouseButtonUp(int) { return Input::getMouseButtonUp(0) || Input::getKeyUp(Key::LeftShift); }

}  // namespace glz
