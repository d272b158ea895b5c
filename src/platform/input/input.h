#pragma once
// Input as the game reads it: touches (the mouse's first button is the first
// finger), the mouse wheel, the Escape (Back) and Left Shift keys, and the
// accelerometer.
// The window (or a scripted input source) feeds events; refresh() at the
// start of each frame turns them into this frame's state.
//
// Every finger and key changes at most once per frame: a press and a release
// that arrive within one frame give a Began touch (button down) on that frame
// and an Ended touch (button up) on the next, so that no tap is ever lost.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/types.h"

namespace glz {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels, origin bottom-left as the game expects
  Vector2 deltaPosition{0, 0};  // since the last frame
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, LeftShift, F1, F2, F3, Backspace, Return, Count };

// "escape" (or "back"), "leftshift" (or "shift"), "f1".."f3", "backspace",
// "return" (or "enter"); Key::Count when unknown.
Key keyFromName(std::string_view name);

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
  // Wheel notches turned since the last frame (positive: away from the player;
  // fractions from precise wheels and touchpads); 0 on a frame without any.
  static float mouseScrollDelta();
  // The text typed since the last frame (UTF-8; empty on most frames). The
  // window delivers it only while text entry is on.
  static const std::string& inputString();
  // Text entry on or off (the system's keyboard and input method).
  static void setTextEntry(bool on);
  static bool textEntry();

  // Event side (window, touch screen, scripted input). Positions in pixels
  // with the origin at the bottom-left.
  static void pointerDown(int fingerId, Vector2 position);
  static void pointerMove(int fingerId, Vector2 position);
  static void pointerUp(int fingerId, Vector2 position);
  // The system took the finger away (focus lost): the touch ends as Canceled.
  static void pointerCancel(int fingerId);
  // Mouse buttons other than the first one (button 0 is finger 0).
  static void mouseButtonEvent(int button, bool down);
  static void keyEvent(Key key, bool down);
  // Vertical wheel notches, positive away from the player. Every event before
  // a frame adds up into that frame's mouseScrollDelta().
  static void mouseWheelEvent(float notches);
  // Typed text (UTF-8); every event before a frame adds up into that frame's
  // inputString(). At most 256 bytes a frame are kept.
  static void textEvent(std::string_view utf8);
  static void setAcceleration(Vector3 value);
  static void setMousePresent(bool present);
  // The drawable size in pixels; scripted input turns its top-left positions
  // into bottom-left ones with it. The window keeps it up to date.
  static void setScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();

  // An overlay over the game (the debug console) owns the pointer where
  // `owns(position)` is true: a finger that begins there is the overlay's
  // until it lifts, and the game sees neither that touch nor the first mouse
  // button meanwhile. Empty: the game sees every finger.
  static void setPointerOwner(std::function<bool(Vector2 position)> owns);
  // The first finger as it is, whoever owns it (for that overlay).
  static Vector2 rawPointerPosition();
  static bool rawPointerDown();

  // Called once at the start of every frame by the frame loop.
  static void refresh();
  // Forgets every event, touch, key, the wheel and the accelerometer (the
  // screen size and mousePresent stay: they describe the device).
  static void reset();

  // Refreshes input at the start of every frame of the world (what the input
  // backend does in the program; tests call it themselves).
  static Connection<> attach(World& world);
};

}  // namespace glz
