// The scene camera's moves: field of view by the screen's shape, fly-in and
// fly-out that never restart themselves, and the accelerometer tilt.
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "shell/pages/camera_move_control.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

TEST(ShellPagesCamera, FollowsTheScreensAspectRoundedToTwoDecimals) {
  struct Case {
    int w, h;
    float fov;
  } cases[] = {
      {768, 1024, 23},    // 4:3 portrait, 1.33
      {1000, 1340, 23},   // 1.34 exactly
      {1000, 1344, 23},   // 1.344 rounds to 1.34
      {1000, 1346, 23.5}, // 1.346 rounds to 1.35
      {640, 960, 23.5},   // 3:2, 1.5
      {1000, 1510, 23.5}, // 1.51
      {1000, 1516, 24},   // 1.52
      {720, 1280, 24},    // 16:9, 1.78
      {1280, 720, 23},    // any landscape screen
      {0, 0, 23},         // no screen yet
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraMoveControl::FieldOfViewFor(c.w, c.h), c.fov) << c.w << "x" << c.h;
}

class ShellPagesCameraMoves : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    Screen::setSize(720, 1280);
    build(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [5, 5, 5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"id": "rig", "name": "Rig", "components": [
        {"type": "CameraMoveControl", "AnimacjaWlotu": "anims/wlot", "AnimacjaWylotu": "anims/wylot",
         "CameraMount": {"ref": "pivot"}}],
       "children": [{"id": "pivot", "name": "Pivot", "components": [{"type": "CameraPivotMove"}]}]}
    ]})");
    mover = World::current()->findObject("Rig")->getComponent<CameraMoveControl>();
    anim = mover->getComponent<Animation>();
  }
  void TearDown() override {
    world.reset();
    Resources::clearRoots();
    Resources::clearCache();
    WorldTest::TearDown();
  }
  CameraMoveControl* mover = nullptr;
  Animation* anim = nullptr;
};

TEST_F(ShellPagesCameraMoves, TheRigCarriesTheSceneCameraStartsFlownOutAndFitsTheScreen) {
  Camera* cam = mover->SceneCamera;
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform().parent(), mover->CameraMount);
  EXPECT_EQ(cam->transform().localPosition(), Vector3(0, 0, 0));
  frames(2);
  EXPECT_EQ(mover->state, CameraState::None);
  EXPECT_TRUE(anim->isPlaying(CameraMoveControl::kWylot));
  const float endZ = anim->state(CameraMoveControl::kWylot)->clip().curves[2].curve.evaluate(1.1f);
  EXPECT_NEAR(mover->transform().localPosition().z, endZ, 0.05f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 24);
  Screen::setSize(768, 1024);
  frames(1);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 23);
}

TEST_F(ShellPagesCameraMoves, AMoveAskedForTwicePlaysOnceAndTheInstantFormDoesNotCutIt) {
  frames(2);
  mover->Wlot();
  frames(10);
  AnimationState* wlot = anim->state(CameraMoveControl::kWlot);
  const float t = wlot->time();
  ASSERT_GT(t, 0.1f);
  mover->Wlot();         // already the current move
  mover->WlotInstant();  // nor does the jump to its end
  frames(1);
  EXPECT_NEAR(wlot->time(), t + 1.0f / 60, 1e-3f);
  EXPECT_EQ(mover->state, CameraState::Center);

  // The other move replaces it; its instant form lands at the end at once.
  mover->Wylot();
  EXPECT_TRUE(anim->isPlaying(CameraMoveControl::kWylot));
  EXPECT_FALSE(anim->isPlaying(CameraMoveControl::kWlot));
  mover->WlotInstant();
  frames(1);
  EXPECT_GE(anim->state(CameraMoveControl::kWlot)->normalizedTime(), 0.99f - 1e-5f);
  EXPECT_EQ(mover->state, CameraState::Center);
}

TEST_F(ShellPagesCameraMoves, ThePivotTiltsWithTheAccelerometerAboveTheThreshold) {
  auto* pivot = World::current()->findObject("Rig")->transform().find("Pivot")->gameObject().getComponent<CameraPivotMove>();
  pivot->Bezwladnosc = 1;  // no smoothing: each reading is taken whole
  pivot->Step({0, 0, -1}); // lying flat: no tilt
  EXPECT_EQ(pivot->tilt, Vector3(0, 0, 0));
  pivot->Step({0.0005f, 0, -1});  // 0.01 degrees of tilt: too little
  EXPECT_EQ(pivot->tilt, Vector3(0, 0, 0));
  EXPECT_EQ(pivot->transform().localRotation(), Quaternion(1, 0, 0, 0));
  pivot->Step({0.01f, -1, 0});  // upright, a little to the side
  EXPECT_NEAR(pivot->tilt.x, -0.95f * 13, 1e-4f);  // clamped to -ClampX
  EXPECT_NEAR(pivot->tilt.y, -0.01f * 20, 1e-4f);
  EXPECT_NE(pivot->transform().localRotation(), Quaternion(1, 0, 0, 0));
  pivot->Step({1, -1, 0});  // far to the side: clamped to ClampY
  EXPECT_NEAR(pivot->tilt.y, -0.4f * 20, 1e-4f);
}

}  // namespace
}  // namespace glz::test
