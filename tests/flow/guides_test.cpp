// The guides in the workshop as the game loads it: the shaping guide's
// hints stay put in menus and the attract animation and advance only for
// the player's own shaping; and a new player's first session played by
// following the button guide's pulses from the first mail to the reply of
// the first sent pot, with the studio's hand on the way. Screenshots
// flow_guide_*.png are left under the build folder.
#include <gtest/gtest.h>

#include "controls/menu_page.h"
#include "gallery/gallery_menu.h"
#include "gallery/hand.h"
#include "mail/order_preview.h"
#include "flow/flow_fixture.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/pages/super_tutorial.h"
#include "shell/pages/tutorial.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

class Guides : public FlowTest {
protected:
  Tutorial* shaping() const { return Tutorial::instance; }
  GameObject* hint(int i) const {
    GameObject* hints[3] = {shaping()->Tutorial1, shaping()->Tutorial2, shaping()->Tutorial3};
    return hints[i];
  }
  // Which hint shows (-1: none).
  int shownHint() const {
    for (int i = 0; i < 3; ++i)
      if (hint(i)->activeSelf()) return i;
    return -1;
  }
  int step() const { return Prefs::GetInt(SuperTutorial::kStepKey, 0); }
  // The control the button guide pulses now, checked to be on screen.
  GameObject& pulsed() {
    SuperTutorial* guide = SuperTutorial::instance;
    EXPECT_NE(guide, nullptr);
    GameObject* target = guide->TutorialSteps[size_t(step())].Target;
    EXPECT_NE(target, nullptr) << "step " << step();
    EXPECT_TRUE(target->activeInHierarchy()) << target->name();
    return *target;
  }
  // The pot's widest and narrowest control point.
  float widest() const {
    float w = 0;
    for (const Transform* p : Picker::instance->controlPoints()) w = std::max(w, p->localScale().x);
    return w;
  }
  float narrowest() const {
    float w = 10;
    for (const Transform* p : Picker::instance->controlPoints()) w = std::min(w, p->localScale().x);
    return w;
  }
};

TEST_F(Guides, ShapingHintsWaitInMenusAndTheAttractAnimationAndTwoCanPassInTwoFrames) {
  loadWorkshop();
  Picker* picker = Picker::instance;
  ASSERT_NE(shaping(), nullptr);
  // A pot that would pass the first two hints at once.
  auto tallAndThin = [&] {
    picker->setHeight(0.9f);
    picker->model().setScale(2, Vector3(0.2f, 1, 0.2f));
    picker->model().setScale(4, Vector3(1, 1, 1));
  };
  for (ToolMode mode : {ToolMode::None, ToolMode::Demo, ToolMode::UnDemo}) {
    picker->ActivateMode(mode);
    tallAndThin();
    frames(3, kDt);
    EXPECT_EQ(SaveGame::TutorialState(), 0) << int(mode);
    EXPECT_EQ(shaping()->tutorial_state, 0) << int(mode);
    EXPECT_EQ(shownHint(), -1) << int(mode);
  }
  picker->ActivateMode(ToolMode::Gniecenie);
  tallAndThin();
  frames(2, kDt);
  EXPECT_EQ(SaveGame::TutorialState(), 2) << "hints 0 and 1 in two frames";
  EXPECT_EQ(shownHint(), 2);
  // The third hint hands TutorialDone to the menu, which reports it to the
  // button guide: a step that waits for it advances.
  Prefs::SetInt(SuperTutorial::kStepKey, 3);
  SuperTutorial::instance->local_step = -1;
  SuperTutorial::instance->TutorialSteps[3].MoveForwardButton = Buttons::TutorialDone;
  picker->model().setScale(4, Vector3(1.6f, 1, 1.6f));
  frames(2, kDt);
  EXPECT_EQ(SaveGame::TutorialState(), 3);
  EXPECT_EQ(shownHint(), -1);
  EXPECT_EQ(step(), 4) << "the button guide saw TutorialDone";
}

TEST_F(Guides, AFirstSessionFollowingThePulses) {
  // Russian: the long texts; the store starts fresh.
  Prefs::SetString(TextManager::kSelectedLanguageKey, "Russian");
  loadWorkshop();
  ASSERT_NE(SuperTutorial::instance, nullptr);
  EXPECT_EQ(step(), 0);

  // 0 - 2: the mail, pulsing until the order has been read; each visit
  // counts when the player leaves the mailbox. Then 3: Create.
  for (int s = 0; s < 3; ++s) {
    ASSERT_EQ(step(), s);
    GameObject& mail = pulsed();
    seconds(0.4f);
    shot("guide_" + std::to_string(s) + "_pulse");
    tapOn(mail);
    settle();
    ASSERT_EQ(menu->menu_state, MenuState::EmailBox);
    EXPECT_EQ(step(), s) << "still reading";
    seconds(1.0f);
    press(Buttons::MainMenu);
    seconds(0.5f);
    ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  }
  ASSERT_NE(OrderPreview::instance, nullptr);
  ASSERT_EQ(step(), 3);
  GameObject& create = pulsed();
  seconds(0.4f);
  shot("guide_3_pulse");
  tapOn(create);
  settle();
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);

  // 4: shaping, with the three hints in turn, the kiln's drawer pulsing.
  ASSERT_EQ(step(), 4);
  Picker* picker = Picker::instance;
  EXPECT_EQ(shownHint(), 0);
  shot("guide_4_hint1");
  for (int i = 0; i < 12 && picker->heightControl() <= 0.7f; ++i) {
    const float top = picker->controlPoints().back()->position().y;
    const float base = picker->controlPoints().front()->position().y;
    drag({0.15f, base + 0.3f, 0}, {0.15f, top + 0.2f, 0}, 0.3f);
  }
  frames(2, kDt);
  ASSERT_EQ(shownHint(), 1) << "taller than 0.7: " << picker->heightControl();
  shot("guide_4_hint2");
  for (int i = 0; i < 6 && shownHint() == 1; ++i) {
    const Vector3 at = picker->controlPoints()[4]->position();
    drag({1.3f, at.y, 0}, {0.3f, at.y, 0}, 1.0f);
  }
  ASSERT_EQ(shownHint(), 2) << "narrowest " << narrowest();
  shot("guide_4_hint3");
  for (int i = 0; i < 8 && shownHint() == 2; ++i) {
    const Vector3 at = picker->controlPoints()[2]->position();
    drag({0.6f, at.y, 0}, {2.6f, at.y, 0}, 1.0f);
  }
  ASSERT_EQ(shownHint(), -1) << "widest " << widest();
  EXPECT_EQ(SaveGame::TutorialState(), 3);

  pulsed();
  seconds(0.4f);
  shot("guide_4_pulse");
  press(Buttons::Burn);
  ASSERT_EQ(menu->menu_state, MenuState::Burn);
  seconds(2.5f);
  shot("guide_4_kiln");
  ASSERT_EQ(step(), 5);
  waitForKiln();

  // 5: the studio: the hand shows the camera turning, the photo button pulses.
  for (int i = 0; i < 120 && !GalleryMenu::instance; ++i) frames(1, kDt);
  GalleryMenu* studio = GalleryMenu::instance;
  ASSERT_NE(studio, nullptr);
  for (int i = 0; i < 120 && studio->menu_state != MenuState::GalleryControl; ++i) frames(1, kDt);
  ASSERT_NE(Hand::instance, nullptr);
  for (int i = 0; i < 90 && !Hand::instance->touched; ++i) frames(1, kDt);
  ASSERT_TRUE(Hand::instance->touched) << "the hand presses";
  seconds(0.5f);
  shot("guide_5_hand");
  for (int i = 0; i < 150 && Hand::instance->gameObject().activeSelf(); ++i) frames(1, kDt);
  EXPECT_FALSE(Hand::instance->gameObject().activeSelf());
  EXPECT_EQ(Prefs::GetInt(Hand::kShownKey), 1);
  shot("guide_5_studio_pulse");
  GameObject* take = buttonOn(studio->AktywneMenu, Buttons::TakePhoto);
  ASSERT_NE(take, nullptr);
  const Vector3 at = studio->GUICamera->worldToScreenPoint(take->transform().position());
  play(fmt::format("at {:.3f} tap {:.0f} {:.0f}\n", Time::time() + 0.1f, at.x, kH - at.y));
  for (int i = 0; i < 30 * 20 && SceneManager::activeSceneName() != "Glazely"; ++i) frames(1, kDt);
  ASSERT_EQ(SceneManager::activeSceneName(), "Glazely");
  menu = GameMenu::instance;
  settle();
  seconds(1.5f);
  ASSERT_EQ(menu->menu_state, MenuState::Collection);

  // Send it: step 5 ends; the customer's reply opens by itself and 6 pulses
  // the way back to the menu.
  ASSERT_EQ(step(), 5);
  GameObject& send = pulsed();
  shot("guide_5_send_pulse");
  tapOn(send);
  seconds(3.0f);
  settle();
  seconds(0.5f);
  ASSERT_EQ(menu->menu_state, MenuState::EmailBox);
  ASSERT_EQ(step(), 6);
  GameObject& back = pulsed();
  shot("guide_6_pulse");
  tapOn(back);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_EQ(step(), 7);
  frames(2, kDt);
  EXPECT_EQ(SuperTutorial::instance, nullptr) << "the guide has removed itself";
}

}  // namespace
}  // namespace glz::test
