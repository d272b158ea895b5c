// New random pots, the reset morph and the attract animation, by the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/pot_keys.h"
#include "persistence/record_store.h"
#include "picker/workshop.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

using Morphs = Workshop;

// Compares the seven control points one by one and returns the largest straight-line gap, so 0
// means an exact match. The target needs at least seven entries, since the indexing is unchecked.
// Height isn't part of the measure and needs its own check.
float farthest(Picker& p, const std::vector<Vector3>& target) {
  float d = 0;
  for (int i = 0; i < 7; ++i) d = std::max(d, glm::distance(p.scaleOf(i), target[size_t(i)]));
  return d;
}

TEST_F(Morphs, ARandomPotIsNearlyRoundAndLowAndEveryOneDiffers) {
  std::vector<Vector3> first;
  for (int i = 0; i < 7; ++i) first.push_back(picker->scaleOf(i));
  for (int k = 0; k < 20; ++k) {
    picker->makeRandomDzbanek(true);
    EXPECT_GE(picker->heightControl(), 0.2f);
    EXPECT_LE(picker->heightControl(), 0.4f);
    // No frame runs between the call and these checks, so the pot must be in place at once, with
    // no height left to ease towards.
    EXPECT_EQ(picker->heightTarget(), picker->heightControl());
    for (int i = 0; i < 7; ++i) {
      const Vector3 s = picker->scaleOf(i);
      EXPECT_GE(std::min(s.x, s.z), 0.9f);
      EXPECT_LE(std::max(s.x, s.z), 1.1f);
      EXPECT_EQ(s.y, 1.0f);
    }
  }
  EXPECT_GT(farthest(*picker, first), 0.0f);
}

TEST_F(Morphs, ResetWhileShapingMorphsToANewPotForOneAndAHalfSecondsThenShapesAgain) {
  picker->ActivateMode(ToolMode::Gniecenie);
  // 1.8 and 0.5 lie well outside the 0.9 to 1.1 of a random pot, so the morph has a real distance
  // to cover.
  for (int i = 0; i < 7; ++i) picker->setScale(size_t(i), {1.8f, 1, 0.5f});
  const float start = Time::time();
  picker->Reset(false);
  EXPECT_EQ(picker->toolMode(), ToolMode::Reset);
  // Read only after Reset, which sets the target, and kept as a copy to compare with once the
  // morph is over.
  const std::vector<Vector3> target = picker->morphTargetScales();
  // Tests the time the next frame would reach, so only frames ending before the deadline run here.
  // The 1e-4 absorbs rounding in the summed clock, and the two frames after the loop cross the
  // deadline.
  while (Time::time() + kDt < start + Picker::kMorphSeconds - 1e-4f) {
    frames(1, kDt);
    ASSERT_EQ(picker->toolMode(), ToolMode::Reset) << "at " << Time::time() - start << " s";
  }
  frames(2, kDt);
  EXPECT_EQ(picker->toolMode(), ToolMode::Gniecenie);
  // Each frame leaves 80 % of the gap: over some 74 frames a gap of 1 shrinks to about 7e-8, far
  // below the tolerance.
  EXPECT_LT(farthest(*picker, target), 1e-4f) << "20 % a frame for 1.5 s reaches the new pot";
  EXPECT_NEAR(picker->heightTarget(), picker->morphTargetHeight(), 1e-3f);
}

TEST_F(Morphs, ResetWhilePaintingOnlyClearsTheDecoration) {
  picker->ActivateMode(ToolMode::Malowanie);
  for (int i = 0; i < 7; ++i) picker->setScale(size_t(i), {1.3f, 1, 1.2f});
  picker->SetBandColor(4, Color(0.2f, 0.3f, 0.9f, 1));
  // History and pattern slot are filled first, otherwise the checks for cleared values could pass
  // without Reset doing anything.
  picker->getSave()->historia_farby.push_back({});
  picker->getSave()->save_wzorkow[3] = {320, 1};
  picker->Reset(false);
  run(2);
  EXPECT_EQ(picker->toolMode(), ToolMode::Malowanie);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(picker->scaleOf(i), Vector3(1.3f, 1, 1.2f));
  EXPECT_EQ(picker->colourTexture()->getPixel(3, 9), picker->clearColour());
  EXPECT_TRUE(picker->getSave()->historia_farby.empty());
  EXPECT_EQ(picker->getSave()->save_wzorkow[3], (PasekWzorkow{-1, 0}));
}

TEST_F(Morphs, TheAttractAnimationRedrawsOnePointEveryHalfSecondAndMorphsBackWhenLeft) {
  picker->ActivateMode(ToolMode::None);
  for (int i = 0; i < 7; ++i) picker->setScale(size_t(i), {1.0f + 0.05f * i, 1, 1.0f});
  picker->setHeight(0.35f);
  std::vector<Vector3> saved;
  for (int i = 0; i < 7; ++i) saved.push_back(picker->scaleOf(i));

  picker->EnableDemoMode(true);
  ASSERT_TRUE(GetObject(pot_keys::kTempDzban)) << "the working pot is stored on entering";
  std::vector<Vector3> targets = picker->morphTargetScales();
  std::vector<int> changed;
  std::vector<float> heights;
  // A step once more than 0.5 s has passed since the last: every 26th frame
  // of 0.02 s, eight of them within 4.5 s.
  for (int f = 0; f < int(9 * Picker::kDemoStep / kDt); ++f) {
    // The eighth step falls on frame 208 and a ninth would need frame 234, beyond the roughly 225
    // frames run here.
    const int before = picker->demoControlPoint();
    frames(1, kDt);
    if (picker->demoControlPoint() != before) {
      for (int i = 0; i < 7; ++i)
        if (picker->morphTargetScales()[size_t(i)] != targets[size_t(i)]) changed.push_back(i);
      // Refreshed after every step, so the next comparison shows only the point that step redrew.
      targets = picker->morphTargetScales();
      // The counter names the point to redraw next, so it returns to 0 just after point 6, which
      // happens once in eight steps.
      if (picker->demoControlPoint() == 0) heights.push_back(picker->morphTargetHeight());
    }
  }
  EXPECT_EQ(picker->toolMode(), ToolMode::Demo);
  // Points 0..6 in turn, then 0 again.
  EXPECT_EQ(changed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
  ASSERT_EQ(heights.size(), 1u) << "a full cycle draws a new height";
  EXPECT_GE(heights[0], 0.3f);
  EXPECT_LE(heights[0], 0.9f);
  for (const Vector3& t : picker->morphTargetScales()) {
    EXPECT_GE(t.x, 0.3f);
    EXPECT_LE(t.x, 2.0f);
    EXPECT_NEAR(t.z, t.x, 0.2f + 1e-6f);
  }
  // Without a clear departure from the saved shape, the return checked below would prove nothing.
  EXPECT_GT(farthest(*picker, saved), 0.2f) << "the pot changes shape";

  const float left = Time::time();
  picker->EnableDemoMode(false);
  EXPECT_EQ(picker->toolMode(), ToolMode::UnDemo);
  while (Time::time() + kDt < left + Picker::kMorphSeconds - 1e-4f) frames(1, kDt);
  // The shape must already be back while UnDemo still holds; the mode changes only once the
  // deadline is crossed.
  EXPECT_EQ(picker->toolMode(), ToolMode::UnDemo);
  EXPECT_LT(farthest(*picker, saved), 1e-3f) << "back to the stored pot within 1.5 s";
  frames(3, kDt);
  EXPECT_EQ(picker->toolMode(), ToolMode::None);
  EXPECT_NEAR(picker->heightControl(), 0.35f, 5e-3f);
}

TEST_F(Morphs, TheShadowAndThePicturesFollowTheHeightAndTheBase) {
  picker->setScale(0, {2.0f, 1, 2.0f});
  picker->setHeight(0.4f);
  picker->UpdateHeight();
  const auto shadow = picker->shadow()->gameObject().getComponent<Renderer>()->material(0);
  const float s = 1.0f / (2.0f * picker->shadowSlope() + picker->shadowOffset());
  // The offset keeps the scaled texture centred: a scale of 0.5 gives 0.25, which shows 0.25 to
  // 0.75.
  EXPECT_NEAR(shadow->mainTextureScale().x, s, 1e-6f);
  EXPECT_NEAR(shadow->mainTextureOffset().y, -(s - 1) * 0.5f, 1e-6f);
  const auto surface = picker->surface()->material(0);
  // Scale 0.4 with offset 0.6 spans 0.6 to 1, so the picture stays anchored at its upper edge as
  // the height changes.
  EXPECT_EQ(surface->mainTextureScale(), Vector2(1, 0.4f));
  EXPECT_NEAR(surface->mainTextureOffset().y, 0.6f, 1e-6f);

  // A pot of height 0 keeps finite texture scales.
  picker->setHeight(0);
  picker->UpdateHeight();
  auto glina = picker->clayQuad()->getComponent<Renderer>()->material(0);
  EXPECT_TRUE(std::isfinite(glina->mainTextureScale().y));
}

}  // namespace
}  // namespace glz::test
