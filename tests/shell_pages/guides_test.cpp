// The button guide's step rules (advancing by one or two, a stored step
// past its list, old hands skipping it, the pulse) and the studio's hand
// (once per installation, never after the guides, the camera turned only
// while it presses).
#include <gtest/gtest.h>

#include "gallery/gallery_camera_control.h"
#include "gallery/hand.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "shell/pages/super_tutorial.h"
#include "support/game_assets.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class ButtonGuide : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    useGameAssets();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }
  // A guide of three steps: Mail (23) or, skipping ahead, Create (1); then
  // Create, whose press is both its ways on; then Burn (10). Each pulses a
  // control of its own.
  SuperTutorial& guide() {
    auto objs = buildObjectsFromJson(R"({"objects": [
      {"id": "mail", "name": "Mail", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
        {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent"}]}]},
      {"id": "create", "name": "Create", "components": [{"type": "MeshFilter"}, {"type": "FastGUITextureC"}]},
      {"name": "Guide", "components": [{"type": "SuperTutorial", "TutorialSteps": [
        {"flash": true, "Target": {"ref": "mail"}, "MoveForwardButton": 23, "MoveForwardButtonAlt": 1},
        {"flash": true, "Target": {"ref": "create"}, "MoveForwardButton": 1, "MoveForwardButtonAlt": 1},
        {"flash": false, "MoveForwardButton": 10}]}]}]})",
                                     "inline.json");
    mail = objs[0];
    return *objs[2]->getComponent<SuperTutorial>();
  }
  float mailAlpha() const { return mail->getComponent<Renderer>()->material(0)->color().a; }
  GameObject* mail = nullptr;
};

TEST_F(ButtonGuide, MainPressAdvancesOneAlternativeTwoOthersNothing) {
  struct Case {
    int stored;
    Buttons press;
    int expected;  // -1: the guide has ended
  };
  const Case cases[] = {
      {0, Buttons::EmailBox, 1},  {0, Buttons::Create, 2},    {0, Buttons::Burn, 0},
      {0, Buttons::UstawMnie, 0}, {1, Buttons::Create, 3},    {2, Buttons::Burn, 3},
      {2, Buttons::UstawMnie, 2},
  };
  for (const Case& c : cases) {
    Prefs::SetInt(SuperTutorial::kStepKey, c.stored);
    SuperTutorial& g = guide();
    g.ReportButton(c.press);
    EXPECT_EQ(Prefs::GetInt(SuperTutorial::kStepKey), c.expected) << c.stored << " " << ButtonsName(c.press);
    GameObject::destroy(&g.gameObject());
    frames(1);
  }
}

TEST_F(ButtonGuide, AStoredStepEqualToTheCountRemovesTheGuideAtTheFirstRead) {
  Prefs::SetInt(SuperTutorial::kStepKey, 3);
  SuperTutorial& g = guide();
  GameObject& obj = g.gameObject();
  EXPECT_EQ(g.TutorialStep(), 2) << "reads as the last index";
  frames(1);
  EXPECT_EQ(obj.getComponent<SuperTutorial>(), nullptr);
  EXPECT_EQ(TutorialReportPort::current(), nullptr);
}

TEST_F(ButtonGuide, APlayerWithMoreThanThreeFiredPotsNeverSeesIt) {
  SaveGame::TotalDzbaneksNo(4);
  SuperTutorial& g = guide();
  GameObject& obj = g.gameObject();
  EXPECT_EQ(Prefs::GetInt(SuperTutorial::kStepKey), SuperTutorial::kFinishedStep);
  frames(1);
  EXPECT_EQ(obj.getComponent<SuperTutorial>(), nullptr);
}

TEST_F(ButtonGuide, TheStepsTargetPulsesUntilItsPressAndIsThenWhole) {
  SuperTutorial& g = guide();
  float low = 1, high = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1, 1.0f / 60);
    low = std::min(low, mailAlpha());
    high = std::max(high, mailAlpha());
  }
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 0.9f);
  // An open drawer stops the pulse where it is.
  g.ToggleFlashing(false);
  const float held = mailAlpha();
  frames(10, 1.0f / 60);
  EXPECT_EQ(mailAlpha(), held);
  g.ToggleFlashing(true);
  frames(7, 1.0f / 60);
  g.ReportButton(Buttons::EmailBox);
  EXPECT_EQ(mailAlpha(), 1.0f);
  frames(20, 1.0f / 60);
  EXPECT_EQ(mailAlpha(), 1.0f) << "the next step pulses its own control";
}

class StudioHand : public ButtonGuide {
protected:
  struct Built {
    Hand* hand;
    GalleryCameraControl* rig;
  };
  Built build() {
    auto objs = buildObjectsFromJson(R"({"objects": [
      {"id": "rig", "name": "Camera Rig", "components": [{"type": "GalleryCameraControl"}]},
      {"prefab": "gallery/hand", "name": "Hand", "fields": {"Hand": {"camCotrl": {"ref": "rig"}}}}]})",
                                     "inline.json");
    return {objs[1]->getComponent<Hand>(), objs[0]->getComponent<GalleryCameraControl>()};
  }
};

TEST_F(StudioHand, PlaysOncePerInstallationAndTurnsTheCameraOnlyWhilePressing) {
  Built b = build();
  frames(1);
  ASSERT_TRUE(b.hand->gameObject().activeSelf());
  EXPECT_EQ(Prefs::GetInt(Hand::kShownKey), 1);
  EXPECT_EQ(SaveGame::TutorialState(), Hand::kStateAfterHand);
  EXPECT_FALSE(b.hand->touched);
  // Coming in, lifted: the camera is left alone.
  frames(20, 1.0f / 30);
  EXPECT_EQ(b.rig->mouse_delta, Vector3(0));
  // The four clips take about 4 s; while it drags the rig gets its drag.
  float turned = 0;
  bool pressedSeen = false;
  bool wasTouched = false;  // a frame's drag is written before that frame's clip end lifts the hand
  for (int i = 0; i < 150 && b.hand->gameObject().activeSelf(); ++i) {
    frames(1, 1.0f / 30);
    pressedSeen |= b.hand->touched;
    if (b.hand->touched || wasTouched) turned += std::abs(b.rig->mouse_delta.x);
    else EXPECT_EQ(b.rig->mouse_delta, Vector3(0)) << i;
    wasTouched = b.hand->touched;
  }
  EXPECT_TRUE(pressedSeen);
  EXPECT_GT(turned, 100.0f) << "pixels of simulated drag";
  EXPECT_FALSE(b.hand->gameObject().activeSelf()) << "hidden after its last clip";
  EXPECT_FALSE(b.rig->hand_pressing);

  GameObject::destroy(&b.hand->gameObject());
  GameObject::destroy(&b.rig->gameObject());
  frames(1);
  // A second visit to the studio: no hand.
  SaveGame::TutorialState(0);
  Built again = build();
  frames(1);
  EXPECT_FALSE(again.hand->gameObject().activeSelf());
}

TEST_F(StudioHand, NeverForAPlayerPastTheGuides) {
  SaveGame::TutorialState(5);
  Built b = build();
  frames(1);
  EXPECT_FALSE(b.hand->gameObject().activeSelf());
  EXPECT_EQ(Prefs::GetInt(Hand::kShownKey), 0);
}

}  // namespace
}  // namespace glz::test
