/*
 * Feeds pointer, mouse and keyboard events into the static Input and checks what Input3 and Input2
 * report once frames have run. Events are sent between calls to frames(n), and expectations read
 * the state left by the last frame, so the order of events and frames is part of what is tested.
 * Input and the touch list are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "controls/input/touch_input.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class TouchInputTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Input::reset();
    Input2::mouse_position = {0, 0};
    hook = Input::attach(*world);
    GameObject::create("input").addComponent<Input3>();
  }
  void TearDown() override {
    // The hook goes first, while the world it was attached to still exists. The touch list is
    // static and would otherwise carry its entries into the next test.
    hook.reset();
    Input::reset();
    Input3::touches.clear();
    WorldTest::TearDown();
  }
  static std::vector<TouchPhase> phases() {
    std::vector<TouchPhase> out;
    for (const sTouch& t : Input3::touches) out.push_back(t.phase);
    return out;
  }
  Connection<> hook;
};

using P = TouchPhase;

TEST_F(TouchInputTest, ListFollowsThePrimaryPointerThroughAPress) {
  frames(1);
  EXPECT_TRUE(Input3::touches.empty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Input3::ButtonDown(i));
    EXPECT_FALSE(Input3::Button(i));
    EXPECT_FALSE(Input3::ButtonUp(i));
  }
  // Taken while the list is still empty, so the comparison at the end holds only if room was
  // reserved beforehand and no press made the vector reallocate.
  const auto* storage = Input3::touches.data();

  Input::pointerDown(0, {100, 50});
  frames(1);
  // One finger gives two entries in its down frame, the held one at index 0 and the press at index
  // 1. The index passed to Button and ButtonDown is a place in this list, not a finger id.
  EXPECT_EQ(phases(), (std::vector<P>{P::Stationary, P::Began})) << "held in its down frame";
  EXPECT_EQ(Input3::touches[1].position, Vector3(100, 50, 0));
  EXPECT_TRUE(Input3::Button(0));
  EXPECT_TRUE(Input3::ButtonDown(1));

  Input::pointerMove(0, {120, 60});
  frames(1);
  EXPECT_EQ(phases(), std::vector<P>{P::Stationary}) << "this source never reports moved";
  EXPECT_EQ(Input3::touches[0].position, Vector3(120, 60, 0));

  Input::pointerUp(0, {125, 61});
  frames(1);
  // The release frame has no held entry, so Ended sits at index 0 and ButtonUp(1) is false.
  EXPECT_EQ(phases(), std::vector<P>{P::Ended});
  EXPECT_TRUE(Input3::ButtonUp(0));
  EXPECT_FALSE(Input3::ButtonUp(1));
  frames(1);
  EXPECT_TRUE(Input3::touches.empty());
  EXPECT_EQ(Input3::touches.data(), storage) << "one list, refilled in place";
}

TEST_F(TouchInputTest, PressAndReleaseInOneRefreshAndIndexPastTheEnd) {
  // With the first flag false the list is Began, Ended; with all three flags true a held entry
  // comes in front and the release moves to index 2.
  Input3::RefreshFrom(false, true, true, {5, 6});
  EXPECT_EQ(phases(), (std::vector<P>{P::Began, P::Ended}));
  Input3::RefreshFrom(true, true, true, {5, 6});
  ASSERT_EQ(Input3::touches.size(), 3u);
  EXPECT_FALSE(Input3::ButtonDown(3));
  EXPECT_FALSE(Input3::Button(-1));
  EXPECT_TRUE(Input3::ButtonUp(2));
  // The predicates also take the phases this source never makes.
  Input3::touches[0].phase = P::Moved;
  Input3::touches[2].phase = P::Canceled;
  EXPECT_TRUE(Input3::Button(0));
  EXPECT_TRUE(Input3::ButtonUp(2));
}

TEST_F(TouchInputTest, ShapingPointerKeepsTheLastMovementNotARestingFinger) {
  Input::pointerMove(0, {30, 40});  // the mouse moves with no button
  frames(1);
  EXPECT_EQ(Input2::mousePosition(), Vector3(30, 40, 0));

  Input::pointerDown(0, {50, 50});
  frames(1);
  Input::pointerMove(0, {70, 80});
  frames(1);
  EXPECT_EQ(Input2::mousePosition(), Vector3(70, 80, 0));
  Input::pointerUp(0, {70, 80});
  Input::pointerDown(1, {300, 200});  // a second finger comes down and rests
  // The second frame takes the new finger past its down frame, so it is only resting; the pointer
  // must still give the last movement, (70, 80), and not (300, 200).
  frames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input2::mousePosition(), Vector3(70, 80, 0));
  Input::pointerMove(1, {310, 200});
  frames(1);
  EXPECT_EQ(Input2::mousePosition(), Vector3(310, 200, 0));
}

TEST_F(TouchInputTest, LeftShiftShapesLikeAHeldButton) {
  Input::keyEvent(Key::LeftShift, true);
  frames(1);
  EXPECT_TRUE(Input2::GetMouseButton(0));
  // Indices 7 and 3 get the same answer as 0, so the shift key counts for whichever button is
  // asked about.
  EXPECT_TRUE(Input2::GetMouseButtonDown(7));
  frames(1);
  EXPECT_TRUE(Input2::GetMouseButton(3));
  EXPECT_FALSE(Input2::GetMouseButtonDown(0));
  Input::keyEvent(Key::LeftShift, false);
  frames(1);
  EXPECT_FALSE(Input2::GetMouseButton(0));
  EXPECT_TRUE(Input2::GetMouseButtonUp(0));

  Input::mouseButtonEvent(1, true);
  frames(1);
  EXPECT_TRUE(Input2::GetMouseButton(0)) << "the second mouse button holds too";
  EXPECT_FALSE(Input2::GetMouseButtonDown(0)) << "but does not press";
}

}  // namespace
}  // namespace glz::test
