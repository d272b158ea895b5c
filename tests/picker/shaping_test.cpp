// The shaping tool on the workshop scene: what one finger step does to the
// control point it is nearest to, and the height control.
#include <gtest/gtest.h>

#include <cmath>

#include "picker/workshop.h"
#include "pot/potter_wheel.h"
#include "pot/skinned_mesh.h"

namespace glz::test {
namespace {

class Shaping : public Workshop {
protected:
  void SetUp() override {
    Workshop::SetUp();
    enterShaping();
    frames(1, kDt);
  }
  Transform& cp(int i) { return *picker->controlPoints()[size_t(i)]; }
  // A hit on the touch surface beside control point i, h from the axis.
  Vector3 beside(int i, float h) { return {h, cp(i).position().y, 0}; }
};

TEST_F(Shaping, OneStepMovesOnlyTheNearestPointAndKeepsItsRadiiInRange) {
  struct Case {
    const char* what;
    Vector3 scale;     // of control point 3 before the step
    float prev, h;     // finger distance in the previous frame and now
    float minX, maxX;  // x scale after the step
  };
  const float step = kDt * 0.6f, jitter = 0.006f;
  const Case cases[] = {
      {"outward widens", {1, 1, 1}, 1.0f, 1.2f, 1 + step - jitter, 1 + step + jitter},
      {"inward narrows", {1, 1, 1}, 1.2f, 1.0f, 1 - step - jitter, 1 - step + jitter},
      {"never wider than 2.3", {2.295f, 1, 2.295f}, 1.5f, 1.6f, 2.3f, 2.3f},
      {"never narrower than 0.2", {0.205f, 1, 0.205f}, 1.0f, 0.5f, 0.2f, 0.2f},
      {"out of reach at radius 1 (1.73)", {1, 1, 1}, 1.8f, 1.9f, 1, 1},
      {"in reach at radius 2.2 (2.30)", {2.2f, 1, 2.2f}, 1.8f, 1.9f, 2.2f + step - jitter, 2.2f + step + jitter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 7; ++i) picker->setScale(i, {1, 1, 1});
    picker->setScale(3, c.scale);
    picker->shaping().prev_pick_distance = c.prev;
    picker->GniecenieHit(beside(3, c.h));
    const Vector3 s = cp(3).localScale();
    EXPECT_GE(s.x, c.minX - 1e-6f);
    EXPECT_LE(s.x, c.maxX + 1e-6f);
    EXPECT_GE(s.z, c.minX - 1e-6f);
    EXPECT_LE(s.z, c.maxX + 1e-6f);
    EXPECT_EQ(s.y, 1.0f) << "the y scale is never shaped";
    EXPECT_FLOAT_EQ(picker->shaping().prev_pick_distance, c.h) << "the finger distance is remembered";
    for (int i = 0; i < 7; ++i) {
      if (i == 3) continue;
      EXPECT_EQ(cp(i).localScale(), Vector3(1, 1, 1)) << "control point " << i;
    }
  }
}

TEST_F(Shaping, AStillFingerMakesTheCrossSectionRound) {
  picker->setScale(2, {1.2f, 1, 0.8f});
  picker->shaping().prev_pick_distance = 1.0f;
  picker->GniecenieHit(beside(2, 1.005f));  // moved by 0.005: still
  EXPECT_NEAR(cp(2).localScale().x, 1.02f, 1e-5f);
  EXPECT_NEAR(cp(2).localScale().z, 0.98f, 1e-5f);
  for (int k = 0; k < 10; ++k) picker->GniecenieHit(beside(2, 1.005f));
  EXPECT_NEAR(cp(2).localScale().x, cp(2).localScale().z, 1e-6f);
  EXPECT_NEAR(cp(2).localScale().x, 1.0f, 1e-6f);
}

TEST_F(Shaping, ATouchFarAboveTheRimOrBelowTheBaseChangesNothing) {
  const float top = cp(6).position().y, base = cp(0).position().y;
  std::vector<Vector3> scales;
  for (int i = 0; i < 7; ++i) scales.push_back(cp(i).localScale());
  for (float y : {top + 0.31f, base - 0.51f}) {
    picker->shaping().prev_pick_distance = 1.0f;
    picker->shaping().grab_point = {0, 0.5f, 0};
    const float target = picker->heightTarget();
    picker->GniecenieHit({1.2f, y, 0});
    EXPECT_FLOAT_EQ(picker->shaping().prev_pick_distance, 1.0f);
    EXPECT_EQ(picker->shaping().grab_point, Vector3(0, 0.5f, 0));
    EXPECT_EQ(picker->heightTarget(), target);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(cp(i).localScale(), scales[size_t(i)]);
  }
  // Just inside both limits the finger shapes.
  picker->shaping().prev_pick_distance = 1.0f;
  const Vector3 before = cp(6).localScale();
  picker->GniecenieHit({1.2f, top + 0.29f, 0});
  EXPECT_NE(cp(6).localScale(), before);
}

TEST_F(Shaping, ADragNearTheAxisMovesTheHeightTargetAtMostAFiftiethOfAUnitPerFrame) {
  const float y0 = cp(2).position().y;
  picker->shaping().grab_point = {0.3f, y0, 0};
  const float target = picker->heightTarget();
  picker->GniecenieHit({0.3f, y0 + 0.5f, 0});  // up by 0.5 in one frame
  EXPECT_NEAR(picker->heightTarget() - target, 0.01f, 1e-6f);
  picker->GniecenieHit({0.3f, y0 + 0.45f, 0});  // down by 0.05
  EXPECT_NEAR(picker->heightTarget() - target, 0.01f - 0.0025f, 1e-6f);
  // Away from the axis the same drag leaves the height alone.
  const float t2 = picker->heightTarget();
  picker->GniecenieHit({1.0f, y0, 0});
  EXPECT_EQ(picker->heightTarget(), t2);
}

TEST_F(Shaping, TheHeightControlStaysInItsRangeAndSpacesTheControlPoints) {
  for (float target : {1.7f, -0.4f, 0.6f}) {
    picker->model().setHeightTarget(target);
    run(3);
    const float h = picker->heightControl();
    EXPECT_GE(h, 0.0f);
    EXPECT_LE(h, 1.0f);
    EXPECT_NEAR(h, std::clamp(target, 0.0f, 1.0f), 1e-3f);
    for (int i = 1; i < 7; ++i) EXPECT_NEAR(cp(i).localPosition().y - cp(i - 1).localPosition().y, h * 0.9f, 1e-4f);
  }
}

TEST_F(Shaping, ADragAcrossThePotOnScreenWidensItUnderTheFingerInTheSameFrame) {
  SkinnedMesh* mesh = SkinnedMesh::instance;
  ASSERT_NE(mesh, nullptr);
  auto widest = [&] {
    float r = 0;
    for (const Vector3& v : mesh->output_mesh->vertices) r = std::max(r, std::hypot(v.x, v.z));
    return r;
  };
  const float before = widest();
  const float y = cp(3).position().y;
  Vector2 at = screenOf({1.0f, y, 0});
  // 0.012 units a frame: moving (more than 0.01) and inside the growing reach.
  const Vector2 end = screenOf({1.72f, y, 0});
  Input::pointerDown(0, at);
  frames(1, kDt);
  const int steps = 60;
  for (int k = 1; k <= steps; ++k) {
    const float s3 = cp(3).localScale().x;
    Input::pointerMove(0, at + (end - at) * (float(k) / steps));
    frames(1, kDt);
    if (k > 1) {
      EXPECT_GT(cp(3).localScale().x, s3) << "frame " << k;
      // The mesh follows in the frame of the move: the pot controller runs before the pot.
      EXPECT_EQ(mesh->boneMatrices[3].x, cp(3).localScale().x) << "frame " << k;
    }
  }
  Input::pointerUp(0, end);
  frames(2, kDt);
  EXPECT_GT(widest(), before + 0.3f);
  EXPECT_EQ(PotterWheel::instance->PredkoscObrotuTarget, 16.0f) << "shaping turns the wheel fast";
}

}  // namespace
}  // namespace glz::test
