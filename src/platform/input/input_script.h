#pragma once
// Scripted input: timed presses, moves, releases, keys and wheel turns played
// into Input, for end-to-end tests and demos (--input-script FILE). The format is in
// docs/formats.md ("Input scripts"):
//
//   # comment
//   at 0.50 press 360 640          finger 0 down at (360, 640)
//   at 0.60 move 400 640
//   at 2.0 release                 at the finger's last position (or: release X Y)
//   at 2.5 tap 100 200             press and release (Began now, Ended next frame)
//   drag 0.5 1.5 360 640 500 640   press at 0.5, a move every frame, release at 1.5
//   at 3.0 key escape              press and release; keydown / keyup hold a key
//   at 3.2 accel 0 -1 0            accelerometer reading
//   at 3.4 wheel 1                 mouse wheel notches (positive: away from the player)
//   at 3.6 type Ala Nowak          typed text (the words joined by one space)
//   at 4.0 quit                    ask the program to finish
//   at 4.0 kill                    the program kills itself (SIGKILL), as a crash would
//
// Times are seconds of the engine clock (Time::time()); an action runs on the
// first frame whose time has reached it. Positions are pixels with the origin
// at the top-left, as a person reads a screenshot; they are turned into the
// bottom-left origin of Input with the screen height. press, move, release,
// tap and drag take an optional "finger N" at the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/types.h"
#include "platform/input/input.h"

namespace glz {

class World;

struct InputAction {
  enum class Kind { Press, Move, Release, Tap, Drag, KeyTap, KeyDown, KeyUp, Accel, Wheel, Type, Quit, Kill };
  Kind kind = Kind::Press;
  float time = 0;
  float endTime = 0;     // drags
  Vector2 position{0, 0};
  Vector2 endPosition{0, 0};
  bool hasPosition = true;  // "release" may leave it out
  Vector3 acceleration{0, 0, 0};
  float notches = 0;  // wheel
  Key key = Key::Count;
  std::string text;  // typed text
  int finger = 0;
  int line = 0;
};

struct InputScript {
  std::vector<InputAction> actions;  // by start time; equal times keep file order

  // False and a message naming the line when the text is not a valid script.
  static bool parse(std::string_view text, std::string_view name, InputScript& out, std::string& error);
  static bool load(const std::string& file, InputScript& out, std::string& error);
};

// Plays a script into Input frame by frame.
class ScriptedInput {
public:
  explicit ScriptedInput(InputScript script = {});

  void setScript(InputScript script);
  // Feeds every action that is due at engine time now (called at frame start,
  // before Input::refresh).
  void apply(float now);
  bool quitRequested() const { return quit_; }
  // Every action has run and no drag is in progress.
  bool finished() const;

  // Each frame of the world: apply(Time::time()), then Input::refresh().
  Connection<> attach(World& world);

  // Top-left script pixels to the bottom-left pixels of Input.
  static Vector2 toInputPosition(Vector2 scriptPosition);

private:
  InputScript script_;
  size_t next_ = 0;
  std::vector<const InputAction*> drags_;  // into script_.actions
  Vector2 lastPosition_[10]{};
  bool quit_ = false;
};

}  // namespace glz
