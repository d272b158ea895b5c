#pragma once
// Input as the game reads it: touches (the mouse's first button is the first
// finger), the Escape (Back) and Left Shift keys, and the accelerometer.
// The window (or a scripted input source) feeds events; refresh() at the
// start of each frame turns them into this frame's state.
#include <cstdint>
#include <vector>

#include "platform/core/types.h"

namespace glz {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels, origin bottom-left as the game expects
  Vector2 deltaPosition{0, 0};  // since the last frame
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, LeftShift, F1, F2, F3, Count };

class Input {
public:
  // This frame's state.
  static const std::vector<Touch>& touches();
  static int touchCount();
  static bool mousePresent();
  static Vector2 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);
  static Vector3 acceleration();  // zero without a sensor

  // Event side (window, touch screen, scripted input). Positions in pixels
  // with the origin at the bottom-left.
  static void pointerDown(int fingerId, Vector2 position);
  static void pointerMove(int fingerId, Vector2 position);
  static void pointerUp(int fingerId, Vector2 position);
  static void keyEvent(Key key, bool down);
  static void setAcceleration(Vector3 value);

  // Called once at the start of every frame by the frame loop.
  static void refresh();
  static void reset();
};

}  // namespace glz
