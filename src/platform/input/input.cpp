#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/world.h"

namespace glz {
namespace {

constexpr int kMaxFingers = 10;
constexpr int kMouseButtons = 3;  // 0 mirrors finger 0; 1 and 2 come from mouseButtonEvent
constexpr int kKeys = int(Key::Count);
constexpr size_t kMaxTextBytes = 256;

enum class EventKind : uint8_t { Down, Move, Up, Cancel, Key, MouseButton };

struct Event {
  EventKind kind;
  bool down;
  int id;  // finger id, key or mouse button
  Vector2 position;
};

struct Finger {
  bool active = false;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  bool edge = false;  // began, ended or was canceled this frame
  Vector2 position{0, 0};
  Vector2 framePosition{0, 0};  // where the finger was at the start of this frame
  float lastChange = 0;
  bool overlay = false;  // began where the overlay owns the pointer
};

// Held state with frame edges, for keys and the extra mouse buttons.
struct Button {
  bool held = false;
  bool down = false;
  bool up = false;
  bool edge = false;
};

struct InputState {
  std::vector<Event> queue;
  std::vector<Event> deferred;
  std::array<Finger, kMaxFingers> fingers{};
  std::vector<Touch> touches;
  std::array<Button, kKeys> keys{};
  std::array<Button, kMouseButtons> mouse{};
  Vector2 mousePosition{0, 0};
  Vector3 acceleration{0, 0, 0};
  float pendingScroll = 0;  // wheel notches since the last refresh
  float scrollDelta = 0;    // this frame's
  std::string pendingText;  // typed since the last refresh
  std::string frameText;    // this frame's
  bool textEntry = false;
  bool mousePresent = true;
  int screenWidth = 0, screenHeight = 0;
  std::function<bool(Vector2)> pointerOwner;

  InputState() {
    queue.reserve(256);
    deferred.reserve(256);
    touches.reserve(kMaxFingers);
    pendingText.reserve(kMaxTextBytes);
    frameText.reserve(kMaxTextBytes);
  }
};

InputState& state() {
  static InputState s;
  return s;
}

Finger* findFinger(int id) {
  for (Finger& f : state().fingers)
    if (f.active && f.id == id) return &f;
  return nullptr;
}

Finger* freeFinger() {
  for (Finger& f : state().fingers)
    if (!f.active) return &f;
  return nullptr;
}

// One change per button per frame; a second one waits for the next frame.
bool applyButton(Button& b, bool down) {
  if (down == b.held) return true;  // repeated press or stray release
  if (b.edge) return false;
  b.edge = true;
  b.held = down;
  (down ? b.down : b.up) = true;
  return true;
}

// False when the event has to wait for the next frame.
bool applyFingerEvent(const Event& e, float now) {
  InputState& s = state();
  Finger* f = findFinger(e.id);
  bool lifted = f && f->edge && f->phase != TouchPhase::Began;
  switch (e.kind) {
    case EventKind::Down:
      if (lifted) return false;  // lifted this frame: the new press waits
      if (e.id == 0) s.mousePosition = e.position;
      if (f) {  // already down: a press without a release moves it
        f->position = e.position;
        return true;
      }
      f = freeFinger();
      if (!f) return true;  // more fingers than we track
      *f = Finger{};
      f->active = true;
      f->id = e.id;
      f->phase = TouchPhase::Began;
      f->edge = true;
      f->position = f->framePosition = e.position;
      f->lastChange = now;
      return true;
    case EventKind::Move:
      if (e.id == 0) s.mousePosition = e.position;  // the mouse also moves without a button
      if (f && !lifted) f->position = e.position;
      return true;
    case EventKind::Up:
    case EventKind::Cancel:
      if (!f) return true;
      if (lifted) return true;
      if (f->edge) return false;  // went down this frame: the release waits
      if (e.id == 0 && e.kind == EventKind::Up) s.mousePosition = e.position;
      f->edge = true;
      f->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.kind == EventKind::Up) f->position = e.position;
      return true;
    default:
      return true;
  }
}

void push(Event e) { state().queue.push_back(e); }

}  // namespace

Key keyFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower.push_back(char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  if (lower == "escape" || lower == "back" || lower == "esc") return Key::Escape;
  if (lower == "leftshift" || lower == "shift" || lower == "lshift") return Key::LeftShift;
  if (lower == "f1") return Key::F1;
  if (lower == "f2") return Key::F2;
  if (lower == "f3") return Key::F3;
  if (lower == "backspace") return Key::Backspace;
  if (lower == "return" || lower == "enter") return Key::Return;
  return Key::Count;
}

const std::vector<Touch>& Input::touches() { return state().touches; }
int Input::touchCount() { return int(state().touches.size()); }
bool Input::mousePresent() { return state().mousePresent; }
Vector2 Input::mousePosition() { return state().mousePosition; }

bool Input::getMouseButton(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  return state().mouse[size_t(button)].held;
}
bool Input::getMouseButtonDown(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  return state().mouse[size_t(button)].down;
}
bool Input::getMouseButtonUp(int button) {
  if (button < 0 || button >= kMouseButtons) return false;
  return state().mouse[size_t(button)].up;
}

bool Input::getKey(Key key) { return key < Key::Count && state().keys[size_t(key)].held; }
bool Input::getKeyDown(Key key) { return key < Key::Count && state().keys[size_t(key)].down; }
bool Input::getKeyUp(Key key) { return key < Key::Count && state().keys[size_t(key)].up; }
Vector3 Input::acceleration() { return state().acceleration; }
float Input::mouseScrollDelta() { return state().scrollDelta; }
const std::string& Input::inputString() { return state().frameText; }
void Input::setTextEntry(bool on) { state().textEntry = on; }
bool Input::textEntry() { return state().textEntry; }
void Input::textEvent(std::string_view utf8) {
  std::string& pending = state().pendingText;
  // Whole characters only: a cut would leave a broken one at the end.
  size_t room = kMaxTextBytes - std::min(kMaxTextBytes, pending.size());
  if (utf8.size() > room) {
    utf8 = utf8.substr(0, room);
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.remove_suffix(1);
    if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.remove_suffix(1);
  }
  pending.append(utf8);
}

void Input::pointerDown(int fingerId, Vector2 position) { push({EventKind::Down, true, fingerId, position}); }
void Input::pointerMove(int fingerId, Vector2 position) { push({EventKind::Move, false, fingerId, position}); }
void Input::pointerUp(int fingerId, Vector2 position) { push({EventKind::Up, false, fingerId, position}); }
void Input::pointerCancel(int fingerId) { push({EventKind::Cancel, false, fingerId, {0, 0}}); }
void Input::mouseButtonEvent(int button, bool down) {
  if (button == 0) return;  // the first button is finger 0
  if (button > 0 && button < kMouseButtons) push({EventKind::MouseButton, down, button, {0, 0}});
}
void Input::keyEvent(Key key, bool down) {
  if (key < Key::Count) push({EventKind::Key, down, int(key), {0, 0}});
}
void Input::mouseWheelEvent(float notches) {
  // A wheel has no state to keep in order: the notches of a frame simply add
  // up. A non-finite value would spread into whatever the game zooms with.
  if (std::isfinite(notches)) state().pendingScroll += notches;
}
void Input::setAcceleration(Vector3 value) { state().acceleration = value; }
void Input::setMousePresent(bool present) { state().mousePresent = present; }
void Input::setScreenSize(int width, int height) {
  state().screenWidth = width;
  state().screenHeight = height;
}
int Input::screenWidth() { return state().screenWidth; }
int Input::screenHeight() { return state().screenHeight; }

void Input::refresh() {
  InputState& s = state();
  float now = Time::time();

  // Fingers lifted last frame are gone; the others start the frame where they are.
  for (Finger& f : s.fingers) {
    if (f.active && (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled)) f.active = false;
    f.edge = false;
    f.framePosition = f.position;
  }
  for (Button& b : s.keys) b.down = b.up = b.edge = false;
  for (Button& b : s.mouse) b.down = b.up = b.edge = false;
  s.scrollDelta = s.pendingScroll;
  s.pendingScroll = 0;
  s.frameText.swap(s.pendingText);
  s.pendingText.clear();

  // Apply the queue in order. Once an event of a finger or key has to wait,
  // every later event of that finger or key waits too, so order is kept.
  s.deferred.clear();
  uint32_t blockedFingers[kMaxFingers];
  int blockedCount = 0;
  uint32_t blockedKeys = 0, blockedButtons = 0;
  auto fingerBlocked = [&](int id) {
    for (int i = 0; i < blockedCount; ++i)
      if (int(blockedFingers[i]) == id) return true;
    return false;
  };
  for (const Event& e : s.queue) {
    bool applied = true;
    switch (e.kind) {
      case EventKind::Key:
        applied = !(blockedKeys & (1u << e.id)) && applyButton(s.keys[size_t(e.id)], e.down);
        if (!applied) blockedKeys |= 1u << e.id;
        break;
      case EventKind::MouseButton:
        applied = !(blockedButtons & (1u << e.id)) && applyButton(s.mouse[size_t(e.id)], e.down);
        if (!applied) blockedButtons |= 1u << e.id;
        break;
      default:
        applied = !fingerBlocked(e.id) && applyFingerEvent(e, now);
        if (!applied && !fingerBlocked(e.id) && blockedCount < kMaxFingers)
          blockedFingers[blockedCount++] = uint32_t(e.id);
        break;
    }
    if (!applied) s.deferred.push_back(e);
  }
  s.queue.swap(s.deferred);

  // This frame's touches and the first button, which mirrors finger 0.
  s.touches.clear();
  Button& primary = s.mouse[0];
  primary.held = false;
  for (Finger& f : s.fingers) {
    if (!f.active) continue;
    if (f.edge && f.phase == TouchPhase::Began) f.overlay = s.pointerOwner && s.pointerOwner(f.position);
    if (f.overlay) continue;  // the overlay's finger: not the game's
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (f.edge && f.phase == TouchPhase::Began) {
      t.phase = TouchPhase::Began;
    } else {
      if (!f.edge) f.phase = f.position != f.framePosition ? TouchPhase::Moved : TouchPhase::Stationary;
      t.phase = f.phase;
      t.deltaPosition = f.position - f.framePosition;
      t.deltaTime = now - f.lastChange;
      if (t.phase != TouchPhase::Stationary) f.lastChange = now;
    }
    s.touches.push_back(t);
    if (f.id == 0) {
      bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      primary.held = !ending;
      primary.down = t.phase == TouchPhase::Began;
      primary.up = ending;
    }
  }
}

void Input::reset() {
  InputState& s = state();
  s.queue.clear();
  s.deferred.clear();
  s.fingers = {};
  s.touches.clear();
  s.keys = {};
  s.mouse = {};
  s.mousePosition = {0, 0};
  s.acceleration = {0, 0, 0};
  s.pendingScroll = s.scrollDelta = 0;
  s.pendingText.clear();
  s.frameText.clear();
  s.textEntry = false;
  // The screen size and whether a mouse exists describe the device: they stay.
}

void Input::setPointerOwner(std::function<bool(Vector2)> owns) { state().pointerOwner = std::move(owns); }

Vector2 Input::rawPointerPosition() {
  const InputState& s = state();
  for (const Finger& f : s.fingers)
    if (f.active && f.id == 0) return f.position;
  return s.mousePosition;
}

bool Input::rawPointerDown() {
  for (const Finger& f : state().fingers)
    if (f.active && f.id == 0) return f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled;
  return false;
}

Connection<> Input::attach(World& world) { return Connection<>(world.onFrameBegin, [] { Input::refresh(); }); }

}  // namespace glz
