#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "persistence/achievement_port.h"
#include "platform/anim/animation.h"
#include "pot/pot_shape_port.h"
#include "pot/potter_wheel.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

struct Achievements : AchievementPort {
  std::vector<std::string> submitted;
  void SubmitAchievement(std::string_view id) override { submitted.emplace_back(id); }
};

struct Shapes : PotShapePort {
  int changes = 0;
  void ChangeMesh() override { ++changes; }
};

class PotterWheelTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject& o = GameObject::create("wheel");
    head = &GameObject::create("head", &o.transform());
    wheel = &o.addComponent<PotterWheel>();
    wheel->ElementObracany = head;
  }
  // `idle` frames of nothing, then one backward swipe: a frame below -40 and
  // the frame the wheel runs forward again (the swipe's end). The ends of two
  // swipes are idle + 2 frames apart.
  void swipe(int idle = 0) {
    wheel->Mnoznik = 1;
    frames(idle);
    wheel->Mnoznik = -50;
    frames(1);
    wheel->Mnoznik = 1;
    frames(1);
  }
  GameObject* head = nullptr;
  PotterWheel* wheel = nullptr;
  Achievements achievements;
};

TEST_F(PotterWheelTest, WithoutSwipesTheWheelSettlesAtTheTargetSpeed) {
  for (float target : {16.0f, 0.2f}) {
    wheel->setPredkoscObrotu(target);
    frames(200, 0.02f);
    EXPECT_NEAR(wheel->PredkoscObrotu, target, target * 1e-4f);
    const float before = head->transform().localEulerAngles().y;
    frames(1, 0.02f);
    float turned = head->transform().localEulerAngles().y - before;
    turned = std::fmod(turned + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, target * 35 * 0.02f, 0.01f) << "degrees per second: target x 35";
  }
}

TEST_F(PotterWheelTest, ThreeBackwardSwipesWithinTheWindowEarnTheAchievementOnce) {
  swipe();
  swipe(PotterWheel::kTwistWindow - 2);  // its end exactly 120 frames after the last
  swipe();
  EXPECT_EQ(achievements.submitted, std::vector<std::string>{"KVX_S04"});
  EXPECT_EQ(wheel->TwistCounter, 0);
  swipe();
  EXPECT_EQ(wheel->TwistCounter, 1) << "a fourth swipe starts a new count";
  EXPECT_EQ(achievements.submitted.size(), 1u);

  // One frame too late: the burst has expired and the count starts over.
  swipe(PotterWheel::kTwistWindow - 1);
  EXPECT_EQ(wheel->TwistCounter, 1);
  swipe();
  EXPECT_EQ(wheel->TwistCounter, 2);
  EXPECT_EQ(achievements.submitted.size(), 1u);

  // A swipe that never ends (the finger keeps pushing backward) counts nothing.
  wheel->Mnoznik = -60;
  frames(10);
  EXPECT_EQ(wheel->State, TwistState::waitingForStop);
  EXPECT_EQ(wheel->TwistCounter, 2);
}

TEST_F(PotterWheelTest, SwapClipEventExchangesThePot) {
  Shapes shapes;
  std::string error;
  auto clip = AnimationClip::fromText(R"({"name": "swap", "length": 0.5,
      "events": [{"time": 0.25, "function": "PodmianaDzbana"}]})", "swap", error);
  ASSERT_TRUE(clip) << error;
  auto& anim = wheel->gameObject().addComponent<Animation>();
  anim.clip = clip;
  anim.playAutomatically = false;
  frames(1);
  wheel->PodmienDzbanekOrnament();
  EXPECT_EQ(shapes.changes, 0);
  frames(40, 0.02f);
  EXPECT_EQ(shapes.changes, 1) << "the event half-way through the clip puts the new shape on";

  // With no clip to play, the pot is exchanged at once rather than never.
  wheel->gameObject().destroyComponent(&anim);
  frames(1);
  wheel->PodmienDzbanekOrnament();
  EXPECT_EQ(shapes.changes, 2);
  EXPECT_TRUE(log->contains("PotterWheel: no swap animation on 'wheel'; the pot is swapped at once"));
  wheel->PodmienDzbanekKolekcja();  // no SaveGame in this scene: nothing to load
  EXPECT_EQ(shapes.changes, 2);
}

}  // namespace
}  // namespace glz::test
