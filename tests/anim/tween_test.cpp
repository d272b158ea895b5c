/*
 * Steps a test world by hand and checks what tweens write into properties, how often their
 * completion callbacks fire and when they stop. SetUp gives each test its own Fader object with a
 * KilnProbe, and a path string picks the float or colour to drive. The step of 0.125 s has an
 * exact binary form, so four steps make exactly 0.5 s and end values can be compared for equality.
 */
#include <gtest/gtest.h>

#include <map>

#include "kiln_probe.h"
#include "platform/anim/anim.h"
#include "support/test_world.h"

namespace glz {
namespace {

using test::KilnProbe;

class TweenTest : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    fader = &GameObject::create("Fader");
    kiln = &fader->addComponent<KilnProbe>();
  }
  GameObject* fader = nullptr;
  KilnProbe* kiln = nullptr;
};

constexpr float kDt = 0.125f;

TEST_F(TweenTest, FloatTweenEasesToTheTargetAndCompletesOnce) {
  int done = 0;
  int id = Tween::value(*fader, "KilnProbe.Progress", 2, 0.5f, Ease::QuadIn, [&] { ++done; });
  ASSERT_NE(id, 0);
  EXPECT_TRUE(Tween::isRunning(id));
  // Halfway through 0.5 s, the quadratic ease is at 0.5 * 0.5 = 0.25 of the way from 0 to 2, hence
  // 0.5.
  frames(2, kDt);  // t = 0.5
  EXPECT_NEAR(kiln->Progress, 0.5f, 1e-6);
  frames(2, kDt);
  EXPECT_EQ(kiln->Progress, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tween::isRunning(id));
  frames(3, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::runningCount(*fader), 0);
}

TEST_F(TweenTest, ColourTweensOnFieldsAndBoundProperties) {
  // Static, so the captureless binder can use it. Map nodes stay in place, so a channel pointer
  // holds until the clear at the end.
  static std::map<const GameObject*, Color> colours;
  AnimationBinders::add("fadermat.", [](GameObject& o, std::string_view rest) -> float* {
    size_t i = std::string_view("rgba").find(rest.substr(rest.size() - 1));
    return rest.size() == 8 && rest.substr(0, 7) == "_Color." ? colours[&o].data() + i : nullptr;
  });
  colours[fader] = Color(1, 1, 1, 0);
  // The print shop fades its fader to opaque black like this.
  Tween::color(*fader, "fadermat._Color", Color(0, 0, 0, 1), 0.5f);
  Tween::color(*fader, "KilnProbe.Tint", Color(0, 0.5f, 1, 1), 0.25f);
  frames(2, kDt);
  EXPECT_NEAR(colours[fader].r, 0.5f, 1e-6);
  EXPECT_NEAR(colours[fader].a, 0.5f, 1e-6);
  EXPECT_EQ(kiln->Tint, Color(0, 0.5f, 1, 1));
  frames(2, kDt);
  EXPECT_EQ(colours[fader], Color(0, 0, 0, 1));
  colours.clear();
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheOldOne) {
  int firstDone = 0, secondDone = 0;
  Tween::value(*fader, "localPosition.y", 10, 1, Ease::Linear, [&] { ++firstDone; });
  frames(4, kDt);  // y = 5
  // Starts from the current 5, so half of its 0.5 s leaves 2.5. The replaced tween must not report
  // completion.
  int id = Tween::value(*fader, "localPosition.y", 0, 0.5f, Ease::Linear, [&] { ++secondDone; });
  frames(2, kDt);
  EXPECT_NEAR(fader->transform().localPosition().y, 2.5f, 1e-5);
  frames(4, kDt);
  EXPECT_EQ(fader->transform().localPosition().y, 0);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(Tween::isRunning(id));
}

TEST_F(TweenTest, CancelStopsWhereItIsAndCallbacksMayChain) {
  int id = Tween::value(*fader, "KilnProbe.Progress", 0, 1, 1);
  frames(2, kDt);
  Tween::cancel(id);
  frames(4, kDt);
  EXPECT_NEAR(kiln->Progress, 0.25f, 1e-6);

  std::vector<float> seen;
  // The first value arrives at the start, then one per frame. Two frames finish this tween,
  // leaving two for the one its callback starts.
  Tween::custom(*fader, 0, 1, 0.25f, Ease::Linear, [&](float v) { seen.push_back(v); }, [&] {
    Tween::value(*fader, "KilnProbe.Progress", 1, 0, 0.25f);
  });
  frames(4, kDt);
  EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(kiln->Progress, 0);

  EXPECT_EQ(Tween::value(*fader, "KilnProbe.Nothing", 1, 1), 0);
  EXPECT_TRUE(log->contains("Tween on 'Fader': 'KilnProbe.Nothing': KilnProbe has no field 'Nothing'"));
  Tween::value(*fader, "KilnProbe.Progress", 5, 1);
  Tween::cancelAll(*fader);
  frames(2, kDt);
  EXPECT_EQ(kiln->Progress, 0);
}

TEST_F(TweenTest, TweensFollowScaledEngineTimeAndDieWithTheirObject) {
  Time::setTimeScale(0.5f);
  Tween::value(*fader, "KilnProbe.Progress", 1, 0.5f);
  frames(2, kDt);  // 0.125 s of engine time
  EXPECT_NEAR(kiln->Progress, 0.25f, 1e-6);
  Time::setTimeScale(1);
  GameObject::destroy(fader);
  frames(2, kDt);  // nothing left to run, nothing touched
}

}  // namespace
}  // namespace glz
