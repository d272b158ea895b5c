#pragma once
// The finger as the game's controls and the shaping tool read it.
//
// Input3 keeps one touch list per frame that every control scans, so all of
// them see the same presses and releases. Input2 is the shaping pointer: it
// follows whichever finger moves and, on desktop, the mouse and Left Shift.
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace glz {

// One entry of the touch list. Phase values: 0 began, 1 moved, 2 stationary,
// 3 ended, 4 cancelled.
struct sTouch {
  Vector3 position{0, 0, 0};  // screen pixels as the engine reports them; z is 0
  TouchPhase phase = TouchPhase::Began;
};

class Input3 : public Component {
  GLZ_COMPONENT(Input3)
public:
  // One list for the whole process: cleared and refilled, never replaced.
  static inline std::vector<sTouch> touches;

  static bool ButtonDown(int i);
  static bool Button(int i);
  static bool ButtonUp(int i);

  // Rebuilds the list from the primary pointer (mouse button 0, which is the
  // first finger on touch screens): held, went down, went up this frame.
  static void Refresh();
  static void RefreshFrom(bool held, bool wentDown, bool wentUp, Vector2 position);

  void awake() override;
  void update() override;
};

class Input2 {
public:
  Input2() = delete;

  static inline Vector2 mouse_position{0, 0};

  static Vector3 mousePosition();
  // The argument is ignored: any finger, the first two mouse buttons or Left Shift.
  static bool GetMouseButton(int a);
  static bool GetMouseButtonDown(int a);
  static bool GetMouseButtonUp(int a);
};

}  // namespace glz
