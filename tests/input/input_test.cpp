/*
 * Feeds touch, mouse, key and wheel events into the static Input state and checks what the
 * following frames report. Events come from direct calls on Input or from a text script, and they
 * show up only as the world runs frames, so a test first attaches a hook, then queues or plays
 * events, then steps frames and reads Input. Because that state outlives a test, the fixture
 * resets it before and after. The last tests run a script through the program's own input backend
 * and check the script parser without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/backend.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

class InputTest : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Input::reset();
    // Script positions count y from the top and Input counts it from the bottom, so this height of
    // 300 sets every expected y: script y 290 is read back as 300 - 290 = 10.
    Input::setScreenSize(400, 300);
  }
  void TearDown() override {
    // The hook is attached to the world, so it is dropped before WorldTest tears that world down.
    hook.reset();
    Input::reset();
    WorldTest::TearDown();
  }

  // Plays a script from a text, one frame of dt at a time.
  void play(const std::string& text) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, "test", script, error)) << error;
    scripted = std::make_unique<ScriptedInput>(std::move(script));
    hook = scripted->attach(*world);
  }

  static std::vector<TouchPhase> phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches()) out.push_back(t.phase);
    return out;
  }

  std::unique_ptr<ScriptedInput> scripted;
  // Declared after scripted, so it is also destroyed before the ScriptedInput it was made from.
  Connection<> hook;
};

using P = TouchPhase;

// The release waits for the next frame, so code that polls once per frame sees both: Began in
// frame 1, Ended in frame 2, and no touch in frame 3.
TEST_F(InputTest, PressAndReleaseInOneFrameIsNotLost) {
  hook = Input::attach(*world);
  Input::pointerDown(0, {10, 20});
  Input::pointerUp(0, {10, 20});
  frames(1);
  EXPECT_EQ(phases(), std::vector<P>{P::Began});
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  frames(1);
  EXPECT_EQ(phases(), std::vector<P>{P::Ended});
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // An ended touch stays listed for its last frame, so its final position can still be read.
  EXPECT_EQ(Input::touches()[0].position, Vector2(10, 20));
  frames(1);
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_FALSE(Input::getMouseButtonUp(0));
}

// Each finger event needs a frame of its own, so two taps take four frames. Keys do not wait
// behind the finger: Escape goes down in frame 1 and up in frame 2, while the first tap is still
// being shown.
TEST_F(InputTest, TwoTapsInOneFrameKeepTheirOrderAcrossFrames) {
  hook = Input::attach(*world);
  Input::pointerDown(0, {1, 1});
  Input::pointerUp(0, {1, 1});
  Input::pointerDown(0, {5, 5});
  Input::pointerUp(0, {5, 5});
  Input::keyEvent(Key::Escape, true);
  Input::keyEvent(Key::Escape, false);
  std::vector<std::vector<P>> seen;
  // A frame without touches is recorded as (-1, -1), which keeps this list in step with seen.
  std::vector<Vector2> where;
  std::vector<std::pair<bool, bool>> escape;
  for (int i = 0; i < 5; ++i) {
    frames(1);
    seen.push_back(phases());
    where.push_back(Input::touches().empty() ? Vector2(-1, -1) : Input::touches()[0].position);
    escape.emplace_back(Input::getKeyDown(Key::Escape), Input::getKeyUp(Key::Escape));
  }
  EXPECT_EQ(seen, (std::vector<std::vector<P>>{{P::Began}, {P::Ended}, {P::Began}, {P::Ended}, {}}));
  EXPECT_EQ(where, (std::vector<Vector2>{{1, 1}, {1, 1}, {5, 5}, {5, 5}, {-1, -1}}));
  EXPECT_EQ(escape, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false},
                                                         {false, false}, {false, false}}));
}

TEST_F(InputTest, HeldFingerIsStationaryThenMovedWithDeltas) {
  hook = Input::attach(*world);
  Input::pointerDown(0, {10, 10});
  frames(1, 0.1f);
  frames(1, 0.1f);
  ASSERT_EQ(phases(), std::vector<P>{P::Stationary});
  EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2(0, 0));
  Input::pointerMove(0, {14, 13});
  frames(1, 0.1f);
  ASSERT_EQ(phases(), std::vector<P>{P::Moved});
  EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2(4, 3));
  // The stationary frame does not restart the clock: frames 2 and 3 add 0.1 s each, which gives
  // 0.2.
  EXPECT_NEAR(Input::touches()[0].deltaTime, 0.2f, 1e-5);  // since the press
  EXPECT_EQ(Input::mousePosition(), Vector2(14, 13));
  Input::pointerCancel(0);
  frames(1, 0.1f);
  EXPECT_EQ(phases(), std::vector<P>{P::Canceled});
  // A cancelled finger 0 also counts as the mouse button going up, so a held button does not stay
  // down.
  EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, ScriptDragMovesEveryFrameInBottomLeftPixels) {
  // Frames at 0.05, 0.10, 0.15, 0.20, 0.25 s; the screen is 300 pixels high.
  play("# a short drag\n"
       "drag 0.1 0.2 100 100 200 120\n");
  std::vector<std::vector<P>> seen;
  std::vector<Vector2> where;
  for (int i = 0; i < 5; ++i) {
    frames(1, 0.05f);
    seen.push_back(phases());
    if (!Input::touches().empty()) where.push_back(Input::touches()[0].position);
  }
  EXPECT_EQ(seen, (std::vector<std::vector<P>>{{}, {P::Began}, {P::Moved}, {P::Ended}, {}}));
  ASSERT_EQ(where.size(), 3u);
  EXPECT_EQ(where[0], Vector2(100, 200));
  // At 0.15 s the drag is halfway: x is 150, and y is 110 from the top, or 300 - 110 = 190 from
  // the bottom. The tolerance is there because steps of 0.05f do not add up exactly.
  EXPECT_NEAR(where[1].x, 150, 1e-2);
  EXPECT_NEAR(where[1].y, 190, 1e-2);
  EXPECT_EQ(where[2], Vector2(200, 180));
  EXPECT_TRUE(scripted->finished());
}

// At 60 frames per second 0.5 s is frame 30 and 1.0 s is frame 60. The loop runs to 70 to leave
// some room after the last action.
TEST_F(InputTest, ScriptActionsRunOnTheFrameTheirTimeIsReached) {
  play("at 0.5 tap 10 290   # near the bottom-left corner\n"
       "at 0.5 keydown leftshift\n"
       "at 0.75 keyup shift\n"
       "at 0.75 accel 0.5 -1 0\n"
       "at 1.0 key escape\n"
       "at 1.0 quit\n");
  int tapFrame = -1, shiftFrames = 0, escapeFrame = -1;
  for (int frame = 1; frame <= 70; ++frame) {
    frames(1);  // 60 frames per second
    if (Input::getMouseButtonDown(0)) {
      tapFrame = frame;
      EXPECT_EQ(Input::touches()[0].position, Vector2(10, 10));
    }
    shiftFrames += Input::getKey(Key::LeftShift) ? 1 : 0;
    if (Input::getKeyDown(Key::Escape)) escapeFrame = frame;
  }
  EXPECT_EQ(tapFrame, 30);
  // Held from frame 30 up to, but not including, frame 45 (0.75 s): 15 frames. The script presses
  // "leftshift" and releases "shift", so both names must mean the same key.
  EXPECT_EQ(shiftFrames, 15);
  EXPECT_EQ(escapeFrame, 60);
  EXPECT_EQ(Input::acceleration(), Vector3(0.5f, -1, 0));
  // The quit action only raises this flag; stopping is left to whoever runs the loop.
  EXPECT_TRUE(scripted->quitRequested());
}

TEST_F(InputTest, ReleaseWithoutPositionUsesTheLastOne) {
  play("at 0 press 10 10 finger 1\nat 0 move 30 40 finger 1\nat 0.1 release finger 1\n");
  frames(1, 0.05f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].fingerId, 1);
  EXPECT_FALSE(Input::getMouseButton(0));  // only finger 0 is the mouse
  frames(1, 0.05f);
  ASSERT_EQ(phases(), std::vector<P>{P::Ended});
  // The move ended at y 40 from the top, so the release is reported at 300 - 40 = 260.
  EXPECT_EQ(Input::touches()[0].position, Vector2(30, 260));
}

TEST_F(InputTest, WheelNotchesOfAFrameAddUpAndAreGoneOnTheNext) {
  play("at 0.1 wheel 1\nat 0.1 wheel 0.5\nat 0.2 wheel -2\n");
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    frames(1, 0.05f);
    seen.push_back(Input::mouseScrollDelta());
  }
  // The frames fall at 0.05 to 0.25 s. The second gets 1 + 0.5 = 1.5 and the fourth gets -2; the
  // delta is back to 0 in between.
  EXPECT_EQ(seen, (std::vector<float>{0, 1.5f, 0, -2, 0}));

  // A broken reading is dropped; what waits for the next frame is forgotten by reset.
  Input::mouseWheelEvent(std::nanf(""));
  // If the NaN before it were added in, the sum would be NaN and this notch would be lost with it.
  Input::mouseWheelEvent(1);
  frames(1, 0.05f);
  EXPECT_EQ(Input::mouseScrollDelta(), 1.0f);
  Input::mouseWheelEvent(3);
  Input::reset();
  EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
  frames(1, 0.05f);
  EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
}

TEST_F(InputTest, TheProgramsInputBackendPlaysTheScriptAndQuits) {
  test::TempDir dir;
  std::ofstream(dir / "play.txt") << "at 0.1 press 200 100\nat 0.2 quit\n";
  std::ofstream(dir / "bad.txt") << "at 0.1 press 200\n";
  auto backends = Backends::createAll();
  auto input = std::find_if(backends.begin(), backends.end(),
                            [](auto& b) { return std::string(b->name()) == "input"; });
  ASSERT_NE(input, backends.end());
  AppOptions options;
  options.inputScript = (dir / "bad.txt").string();
  // A script that does not parse makes start fail and logs the path and line; the same backend can
  // then be started again with a good script.
  EXPECT_FALSE((*input)->start(options, *world));
  EXPECT_TRUE(log->contains("input script " + options.inputScript + ":1: expected y"));

  options.inputScript = (dir / "play.txt").string();
  ASSERT_TRUE((*input)->start(options, *world));
  bool running = true;
  int frame = 0;
  for (; running && frame < 100; ++frame) {
    running = (*input)->pollEvents();
    if (running) frames(1, 0.05f);
    if (frame == 1) {
      EXPECT_EQ(phases(), std::vector<P>{P::Began});
    }
  }
  // Passes 0 to 3 run the frames at 0.05, 0.10, 0.15 and 0.20 s. In pass 4 pollEvents returns
  // false and no frame runs, but the loop still counts it, hence 5.
  EXPECT_EQ(frame, 5);  // the frame at 0.2 s runs, then the program stops
  EXPECT_EQ(Input::mousePosition(), Vector2(200, 200));
  (*input)->stop();
}

TEST(InputScriptParse, BadLinesNameTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"at 1 press 10", "test:1: expected y"},
      {"\n# fine\nat x press 1 2", "test:3: expected a time, got 'x'"},
      {"at 1 jump", "test:1: unknown action 'jump'"},
      {"at 1 key space", "test:1: unknown key 'space'"},
      {"drag 2 1 0 0 1 1", "test:1: the drag ends before it starts"},
      {"at -1 quit", "test:1: a time must not be negative"},
      {"at 1 press 1 2 finger 12", "test:1: finger must be a whole number from 0 to 9"},
      {"at 1 quit now", "test:1: unexpected 'now'"},
      {"press 1 2", "test:1: expected 'at' or 'drag', got 'press'"},
      {"at 1 wheel", "test:1: expected wheel notches"},
      {"at 1 wheel up", "test:1: expected wheel notches, got 'up'"},
      {"at 1 wheel 1 2", "test:1: unexpected '2'"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, "test", script, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

// Actions with equal times must keep their file order, or the release at 1 s could come before its
// press. Blank and comment lines add no action.
TEST(InputScriptParse, ActionsAreOrderedByTimeKeepingFileOrder) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::parse("at 2 quit\nat 1 press 1 1\nat 1 release\n\n  # end\n", "t", script, error))
      << error;
  ASSERT_EQ(script.actions.size(), 3u);
  EXPECT_EQ(script.actions[0].kind, InputAction::Kind::Press);
  EXPECT_EQ(script.actions[1].kind, InputAction::Kind::Release);
  EXPECT_EQ(script.actions[2].kind, InputAction::Kind::Quit);
  // Sorting moved quit to the end, but it still carries the line it was written on.
  EXPECT_EQ(script.actions[2].line, 1);
}

}  // namespace
}  // namespace glz
