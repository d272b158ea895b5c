// The studio's orbit rig under a dragging finger and a pinch.
#include <gtest/gtest.h>

#include "gallery/gallery_camera_control.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class OrbitRig : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Input::reset();
    Input::setScreenSize(540, 960);
    input_ = Input::attach(*world);
    build(R"({"objects": [
      {"id": "rig", "name": "Rig", "components": [{"type": "GalleryCameraControl", "TheCamera": {"ref": "cam"}}],
       "children": [{"id": "cam", "name": "Camera", "position": [0, 0, -15], "rotation": [0, 180, 0]}]}]})");
    rig = GameObject::find("Rig")->getComponent<GalleryCameraControl>();
    frames(1);
  }
  void TearDown() override {
    input_ = {};
    Input::reset();
    WorldTest::TearDown();
  }
  // Finger 0 down at `from`, then moved by `step` on each of `n` frames (it stays down).
  void drag(Vector2 from, Vector2 step, int n) {
    Input::pointerDown(0, from);
    frames(1);
    for (int i = 1; i <= n; ++i) {
      Input::pointerMove(0, from + step * float(i));
      frames(1);
    }
  }
  // Two fingers about the middle of the screen spreading (step > 0) or closing.
  void pinch(float start, float step, int n) {
    const Vector2 c{270, 480};
    Input::pointerDown(0, c - Vector2(start, 0));
    Input::pointerDown(1, c + Vector2(start, 0));
    frames(1);
    for (int i = 1; i <= n; ++i) {
      const float d = start + step * float(i);
      Input::pointerMove(0, c - Vector2(d, 0));
      Input::pointerMove(1, c + Vector2(d, 0));
      frames(1);
    }
  }
  float cameraZ() const { return rig->TheCamera->localPosition().z; }

  GalleryCameraControl* rig = nullptr;
  Connection<> input_;
};

TEST_F(OrbitRig, StartsFarAwayAtARandomViewAndTurnsByItself) {
  EXPECT_GE(rig->CamRotation.x, 15.0f);
  EXPECT_LE(rig->CamRotation.x, 30.0f);
  EXPECT_NEAR(cameraZ(), -15.0f, 1e-4f);
  const float heading = rig->CamRotation.y;
  frames(30);
  EXPECT_GT(std::abs(rig->CamRotation.y - heading), 1.0f) << "the pot turns slowly by itself";
}

TEST_F(OrbitRig, ElevationStaysBetweenTenAndThirtyDegreesUnderAnyDrag) {
  // Screen y grows upward: dragging up tilts the camera down, and the other way.
  for (float dy : {40.0f, -40.0f, 400.0f, -400.0f}) {
    drag({270, 480}, {0, dy}, 20);
    for (int i = 0; i < 40; ++i) {
      frames(1);
      ASSERT_GE(rig->CamRotation.x, 10.0f) << dy;
      ASSERT_LE(rig->CamRotation.x, 30.0f) << dy;
    }
    Input::pointerUp(0, {270, 480});
    frames(1);
  }
  EXPECT_FLOAT_EQ(rig->transform().localEulerAngles().x, rig->CamRotation.x);
}

TEST_F(OrbitRig, PinchingOutwardsBringsTheCameraCloserAndInwardsTakesItBack) {
  pinch(100, 20, 30);
  const float nearZoom = rig->zoom;
  EXPECT_LT(nearZoom, 1.0f);
  EXPECT_GT(cameraZ(), -15.0f) << "closer to the pot";
  EXPECT_NEAR(cameraZ(), Lerp(-5.0f, -15.0f, nearZoom), 1e-4f);
  Input::pointerUp(0, {0, 0});
  Input::pointerUp(1, {0, 0});
  frames(2);
  pinch(700, -20, 30);
  EXPECT_GT(rig->zoom, nearZoom);
  // However far the fingers go, the camera stays between 5 and 15 units away.
  pinch(10, 60, 60);
  EXPECT_GE(rig->zoom, 0.0f);
  EXPECT_GE(cameraZ(), -15.0f);
  EXPECT_LE(cameraZ(), -5.0f);
}

TEST_F(OrbitRig, APinchDoesNotKeepTurningThePotWithTheLastDragStep) {
  // The same drag, then either the finger is lifted or a second finger joins
  // it for a pinch: the pot coasts the same way in both.
  auto headingAfter = [&](bool withPinch) {
    rig->CamRotationDelta = Vector3(0);
    rig->CamRotation = {20, 0, 0};
    drag({200, 480}, {30, 0}, 4);
    // The last step of the drag; in the pinch run the second finger lands in the same frame.
    Input::pointerMove(0, {350, 480});
    if (withPinch) Input::pointerDown(1, {400, 480});
    frames(1);
    if (withPinch) {
      for (int i = 1; i <= 40; ++i) {
        Input::pointerMove(1, {400.0f + 5 * float(i), 480});
        frames(1);
      }
    } else {
      Input::pointerUp(0, {350, 480});
      frames(40);
    }
    Input::pointerUp(0, {350, 480});
    Input::pointerUp(1, {600, 480});
    frames(1);
    return rig->CamRotation.y;
  };
  const float coasting = headingAfter(false);
  const float pinching = headingAfter(true);
  EXPECT_NEAR(pinching, coasting, 1.0f);
}

TEST_F(OrbitRig, AMouseWheelNotchAwayFromThePlayerBringsTheCameraCloser) {
  rig->Zoom(1);
  frames(1);
  EXPECT_LT(rig->zoom, 1.0f);
  EXPECT_GT(cameraZ(), -15.0f);
  rig->Zoom(-100);
  frames(1);
  EXPECT_FLOAT_EQ(rig->zoom, 1.0f);
}

}  // namespace
}  // namespace glz::test
