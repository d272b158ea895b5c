// The menu's per-state handlers in the workshop scene: the cases where a
// press must do nothing, or something other than the obvious — a full
// collection, Undo in the clay selector, the last pot deleted, Escape in the
// idle main menu — and where each page's buttons lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "services/ad_manager.h"
#include "support/scripted_host.h"
#include "controls/confirm_dialog.h"
#include "decoration/materialy.h"
#include "economy/collection/collection_page.h"
#include "shell/pages/brush_selector_page.h"
#include "economy/inventory.h"
#include "flow/flow_fixture.h"
#include "mail/order_preview.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "text/text_manager.h"
#include "themes/theme_control.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {
namespace {

class Handlers : public FlowTest {
protected:
  void SetUp() override {
    FlowTest::SetUp();
    Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
    SaveGame::FirstEmail(1);  // past the first mail: Create shows
  }
  void TearDown() override {
    Settings::reset();
    FlowTest::TearDown();
  }
  // Pots in these slots, stored before the workshop loads.
  static void storePots(const std::vector<int>& slots) {
    for (int id : slots) {
      DzbanekSave pot;
      pot.Skale.assign(kPotControlPointCount, glm::vec3(1.0f));
      pot.save_id = id;
      pot.version = kPotRecordVersion;
      Prefs::SetString(pot_keys::collectionKey(id), toXml(pot));
    }
    Prefs::SetInt("SaveID", slots.empty() ? 0 : slots.back() + 1);
    if (!slots.empty()) SaveGame::setLastEditedSaveID(slots.back());
  }
  // A press handed to the menu as a control would, then the switch it starts.
  void handle(Buttons b) {
    menu->HandleButton(b);
    settle();
  }
  void escape() {
    Input::keyEvent(Key::Escape, true);
    frames(1, kDt);
    Input::keyEvent(Key::Escape, false);
    frames(1, kDt);
  }
};

TEST_F(Handlers, CreateWithAFullCollectionDoesNothingAtAll) {
  std::vector<int> full;
  for (int i = 0; i < 10; ++i) full.push_back(i);
  storePots(full);
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  ASSERT_EQ(SaveGame::instance->getSavedDzbaneksNo(), SaveGame::instance->MaxDzbaneksNo);
  const bool activated = OrderPreview::instance->activated;
  const ToolMode mode = Picker::instance->toolMode();
  menu->HandleButton(Buttons::Create);
  frames(2, kDt);
  EXPECT_FALSE(menu->menu_is_being_switched);
  EXPECT_EQ(menu->targetMenu(), menu->MainMenuPage);
  EXPECT_EQ(OrderPreview::instance->activated, activated);
  EXPECT_EQ(SaveGame::getCreateState(), 0);
  EXPECT_EQ(Picker::instance->toolMode(), mode);
}

TEST_F(Handlers, UndoInTheClaySelectorGoesBackWithoutUndoing) {
  loadWorkshop();
  handle(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  handle(Buttons::GlinkaSelector);
  ASSERT_EQ(menu->menu_state, MenuState::ItemsSelector);
  Picker* picker = Picker::instance;
  EXPECT_EQ(picker->paintMode(), MalowanieMode::Material);
  // Something to undo, were this the paint selector.
  DzbanekSave* save = picker->getSave();
  save->historia_farby.push_back(std::vector<glm::vec4>(64 * 8, glm::vec4(0, 0, 0, 1)));
  save->historia_wzorkow.push_back(save->save_wzorkow);
  handle(Buttons::Undo);
  EXPECT_EQ(menu->menu_state, MenuState::Modeling);
  EXPECT_EQ(save->historia_farby.size(), 1u);
  EXPECT_EQ(save->historia_wzorkow.size(), 1u);
  EXPECT_EQ(picker->paintMode(), MalowanieMode::None);
}

TEST_F(Handlers, DeletingPotsKeepsTheWheelFullUntilTheLastGoesAndTheShapingRoomReturns) {
  storePots({2, 4});
  Prefs::SetInt(GameMenu::kStartInCollectionKey, 1);
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  Inventory* inventory = Inventory::instance;
  ASSERT_TRUE(inventory->getCollectionItem());
  ASSERT_EQ(inventory->getCollectionItem()->save_id, 4);

  menu->HandleButton(Buttons::DestroyPot);
  EXPECT_FALSE(menu->menu_is_being_switched) << "the collection stays";
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(4)));
  EXPECT_EQ(SaveGame::instance->SaveIDs, std::vector<int>{2});
  EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 2);
  seconds(1.5f);
  EXPECT_EQ(menu->menu_state, MenuState::Collection);
  EXPECT_EQ(Picker::instance->getSave()->save_id, 2) << "the pot left is on the wheel";

  ASSERT_TRUE(inventory->getCollectionItem());
  EXPECT_EQ(inventory->getCollectionItem()->save_id, 2);
  handle(Buttons::DestroyPot);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_TRUE(SaveGame::instance->SaveIDs.empty());
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(2)));
  EXPECT_EQ(ThemeControl::instance->target_theme_type, Themes::Gniecenie);
}

TEST_F(Handlers, QuitAsksFirstAndEscapeOrCancelKeepsTheGameRunning) {
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  ScriptedHost host;
  ConfirmDialog* dialog = ConfirmDialog::instance;
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(ConfirmDialog::isOpen());
  ASSERT_FALSE(World::current()->quitRequested());
  // Escape in the idle main menu asks; Escape again cancels.
  escape();
  EXPECT_EQ(host.methods(), std::vector<std::string>{"MainBtnAD"});
  EXPECT_TRUE(ConfirmDialog::isOpen());
  EXPECT_EQ(dialog->messageId(), "ID_CONFIRM_QUIT");
  EXPECT_TRUE(dialog->Body->activeSelf());
  escape();
  EXPECT_FALSE(ConfirmDialog::isOpen());
  EXPECT_FALSE(dialog->Body->activeSelf());
  frames(5, kDt);
  EXPECT_FALSE(World::current()->quitRequested());

  // The quit control asks too; while it asks, other presses do nothing.
  handle(Buttons::QuitGame);
  ASSERT_TRUE(ConfirmDialog::isOpen());
  handle(Buttons::Create);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_TRUE(ConfirmDialog::isOpen());
  tapOn(*GameObject::find("Cancel"));
  EXPECT_FALSE(ConfirmDialog::isOpen());
  EXPECT_FALSE(World::current()->quitRequested());
  // Answered yes (its button, as a player taps it), the game quits.
  escape();
  ASSERT_TRUE(ConfirmDialog::isOpen());
  tapOn(*GameObject::find("Yes"));
  EXPECT_FALSE(ConfirmDialog::isOpen());
  EXPECT_TRUE(World::current()->quitRequested());
}

TEST_F(Handlers, StartingOverAsksFirstAndTheClayIgnoresTheFingerMeanwhile) {
  loadWorkshop();
  handle(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  Picker* picker = Picker::instance;
  ASSERT_EQ(picker->toolMode(), ToolMode::Gniecenie);
  seconds(2.0f);  // the new pot has settled
  const auto before = picker->model().scales();

  handle(Buttons::Reset);
  ASSERT_TRUE(ConfirmDialog::isOpen());
  EXPECT_EQ(ConfirmDialog::instance->messageId(), "ID_CONFIRM_RESET");
  seconds(2.0f);
  EXPECT_EQ(picker->toolMode(), ToolMode::Gniecenie) << "nothing reset before the answer";
  EXPECT_EQ(picker->model().scales(), before);
  // The top ring: above the question's buttons.
  const Vector3 ring = picker->controlPoints()[6]->position();
  drag({1.3f, ring.y, 0}, {0.4f, ring.y, 0}, 0.8f);
  ASSERT_TRUE(ConfirmDialog::isOpen());
  EXPECT_EQ(picker->model().scales(), before) << "the clay is not shaped under the question";
  escape();
  settle();
  EXPECT_FALSE(ConfirmDialog::isOpen());
  EXPECT_EQ(menu->menu_state, MenuState::Modeling) << "Escape answered the question, it did not leave the page";
  EXPECT_EQ(picker->model().scales(), before);

  handle(Buttons::Reset);
  handle(Buttons::Yes);
  EXPECT_FALSE(ConfirmDialog::isOpen());
  EXPECT_EQ(picker->toolMode(), ToolMode::Reset) << "the new lump morphs in";
}

TEST_F(Handlers, StrokesUndoAndRedoAndComeBackAfterARestart) {
  loadWorkshop();
  handle(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  Picker* picker = Picker::instance;
  using Scales = std::array<Vector3, kPotControlPointCount>;
  const Scales start = picker->model().scales();
  // Two strokes: two rings pressed in, one after the other.
  const Vector3 r2 = picker->controlPoints()[2]->position();
  drag({1.3f, r2.y, 0}, {0.4f, r2.y, 0}, 0.7f);
  seconds(0.2f);
  const Scales one = picker->model().scales();
  ASSERT_NE(one, start);
  const Vector3 r5 = picker->controlPoints()[5]->position();
  drag({1.3f, r5.y, 0}, {0.4f, r5.y, 0}, 0.7f);
  seconds(0.2f);
  const Scales two = picker->model().scales();
  ASSERT_NE(two, one);
  EXPECT_EQ(picker->strokes().undoCount(), 2u);

  press(Buttons::Undo);  // the page's own button
  EXPECT_EQ(picker->model().scales(), one);
  press(Buttons::Undo);
  EXPECT_EQ(picker->model().scales(), start);
  press(Buttons::Undo);
  EXPECT_EQ(picker->model().scales(), start) << "nothing more to undo";
  press(Buttons::Redo);
  EXPECT_EQ(picker->model().scales(), one);

  // The game stops without a clean save (the stroke and the undo were stored
  // as they happened), and starts again: the pot and its strokes are back.
  loadWorkshop();
  handle(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  picker = Picker::instance;
  EXPECT_EQ(picker->model().scales(), one);
  EXPECT_EQ(picker->strokes().undoCount(), 1u);
  EXPECT_EQ(picker->strokes().redoCount(), 1u);
  press(Buttons::Redo);
  EXPECT_EQ(picker->model().scales(), two);
  press(Buttons::Undo);
  press(Buttons::Undo);
  EXPECT_EQ(picker->model().scales(), start);

  // Back to the menu (a clean save) and in again: still there.
  handle(Buttons::MainMenu);
  loadWorkshop();
  handle(Buttons::Create);
  picker = Picker::instance;
  EXPECT_EQ(picker->model().scales(), start);
  EXPECT_EQ(picker->strokes().redoCount(), 2u);
  // Starting over forgets them.
  handle(Buttons::Reset);
  handle(Buttons::Yes);
  EXPECT_FALSE(picker->strokes().canUndo());
  EXPECT_FALSE(picker->strokes().canRedo());
}

TEST_F(Handlers, EscapeElsewhereIsTheBackKey) {
  loadWorkshop();
  handle(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  escape();
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_TRUE(Prefs::HasKey(std::string(pot_keys::kTempDzban))) << "the working pot was stored on the way out";
  EXPECT_FALSE(World::current()->quitRequested());
}

// Where a page's button leads, from that page.
TEST_F(Handlers, EachPageButtonLeadsToItsPage) {
  struct Case {
    std::vector<Buttons> presses;
    MenuState expected;
  };
  const Case cases[] = {
      {{Buttons::About}, MenuState::About},
      {{Buttons::About, Buttons::LanguageMenuButton}, MenuState::SelectLanguage},
      {{Buttons::About, Buttons::LanguageMenuButton, Buttons::MainMenu}, MenuState::About},
      {{Buttons::About, Buttons::MainMenu}, MenuState::MainMenu},
      {{Buttons::Shop}, MenuState::Shop},
      {{Buttons::Shop, Buttons::MainMenu}, MenuState::MainMenu},
      {{Buttons::EmailBox}, MenuState::EmailBox},
      {{Buttons::EmailBox, Buttons::MainMenu}, MenuState::MainMenu},
      {{Buttons::GlazlyPage}, MenuState::PortalWelcome},
      {{Buttons::GlazlyPage, Buttons::MainMenu}, MenuState::MainMenu},
      {{Buttons::Create, Buttons::MainMenu}, MenuState::MainMenu},
      {{Buttons::Create, Buttons::Reset, Buttons::No}, MenuState::Modeling},  // asked, then cancelled
      {{Buttons::YourCollection}, MenuState::MainMenu},  // nothing collected yet
  };
  loadWorkshop();
  for (const Case& c : cases) {
    std::string trace;
    for (Buttons b : c.presses) trace += std::string(ButtonsName(b)) + " ";
    SCOPED_TRACE(trace);
    for (Buttons b : c.presses) handle(b);
    EXPECT_EQ(menu->menu_state, c.expected);
    // Back to the main menu for the next case.
    for (int i = 0; i < 3 && menu->menu_state != MenuState::MainMenu; ++i) handle(Buttons::MainMenu);
    ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  }
}

TEST_F(Handlers, ALanguageButtonSelectsItsLanguageAndGoesBack) {
  loadWorkshop();
  handle(Buttons::About);
  handle(Buttons::LanguageMenuButton);
  ASSERT_EQ(menu->menu_state, MenuState::SelectLanguage);
  handle(Buttons::LanguageButtonDE);
  EXPECT_EQ(menu->menu_state, MenuState::About);
  EXPECT_EQ(Prefs::GetString(TextManager::kSelectedLanguageKey), "German");
}

TEST_F(Handlers, LinksOpenAfterTheDelayOnlyWhenTheBuildSetsThem) {
  Settings::set("maker.web_url", "https://potter.example");
  loadWorkshop();
  handle(Buttons::About);
  ASSERT_EQ(menu->menu_state, MenuState::About);
  // Only the links this build has an address for are offered.
  EXPECT_NE(buttonOn(menu->AboutPage, Buttons::OnlineHelp), nullptr);
  EXPECT_NE(buttonOn(menu->AboutPage, Buttons::AdresWWW), nullptr);
  EXPECT_EQ(buttonOn(menu->AboutPage, Buttons::MoreGames), nullptr);
  shot("about");
  menu->HandleButton(Buttons::OnlineHelp);
  frames(2, kDt);
  EXPECT_TRUE(opened.empty()) << "not at once";
  seconds(0.4f);
  EXPECT_EQ(opened, std::vector<std::string>{"https://potter.example/Glazely/onlinehelp/"});
  // No store address in this build: nothing opens, nothing breaks.
  menu->HandleButton(Buttons::MoreGames);
  seconds(0.4f);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(menu->menu_state, MenuState::About);
}

TEST_F(Handlers, SoundSwitchFlipsFromTheAboutPage) {
  loadWorkshop();
  handle(Buttons::About);
  EXPECT_EQ(buttonOn(menu->AboutPage, Buttons::OnlineHelp), nullptr) << "no addresses in this build";
  const int before = SaveGame::SoundONOFF();
  handle(Buttons::MuteSound);
  EXPECT_EQ(SaveGame::SoundONOFF(), 1 - before);
  handle(Buttons::MuteSound);
  EXPECT_EQ(SaveGame::SoundONOFF(), before);
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

// The order frame floats over the collection page's left column: its buttons
// still take a finger.
TEST_F(Handlers, CollectionButtonsUnderTheOrderFrameStillWork) {
  storePots({3});
  SaveGame::MaxMail(2);  // the vase order, read
  SaveGame::ReadedMail(2);
  Prefs::SetInt(GameMenu::kStartInCollectionKey, 1);
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  ASSERT_TRUE(OrderPreview::instance->ordered);
  seconds(1.0f);
  shot("collection_with_order");
  CollectionPage* page = menu->CollectionPage->getComponent<CollectionPage>();
  ASSERT_TRUE(page && page->MenuButton);
  tapOn(*page->MenuButton);
  EXPECT_TRUE(menuSwitches());
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

GameObject* freeCoins(GameMenu& menu) {
  Transform* t = menu.ShopPage->transform().find("Free Coins");
  return t ? &t->gameObject() : nullptr;
}

// Free coins are a rewarded video: without a host that shows adverts the
// button is not offered; with one, the coins come only once it was watched.
TEST_F(Handlers, FreeCoinsAreNotOfferedWithoutAnAdvertHost) {
  SaveGame::changeKapucha(10);
  loadWorkshop();
  handle(Buttons::Shop);
  ASSERT_EQ(menu->menu_state, MenuState::Shop);
  ASSERT_NE(freeCoins(*menu), nullptr);
  EXPECT_FALSE(freeCoins(*menu)->activeInHierarchy());
}

TEST_F(Handlers, FreeCoinsComeOnlyOnceTheVideoWasWatched) {
  SaveGame::changeKapucha(10);
  ScriptedHost host;
  loadWorkshop();
  handle(Buttons::Shop);
  ASSERT_EQ(menu->menu_state, MenuState::Shop);
  EXPECT_TRUE(freeCoins(*menu)->activeInHierarchy());
  menu->HandleButton(Buttons::GetCoin);
  ASSERT_FALSE(host.calls.empty());
  EXPECT_EQ(host.calls.back().method, "GetCoinVideo");
  EXPECT_TRUE(host.calls.back().args.empty());
  EXPECT_EQ(SaveGame::getKapucha(), 10) << "nothing before the video was watched";
  ASSERT_TRUE(Host::answer(ADManager::kObjectName, "Video_CallBack"));
  EXPECT_EQ(SaveGame::getKapucha(), 510);
  Host::answer(ADManager::kObjectName, "Video_CallBack");
  EXPECT_EQ(SaveGame::getKapucha(), 510) << "one watched video pays once";

  // A callback that comes after another advert was asked for pays that
  // advert's action: the main menu's advert has none.
  menu->HandleButton(Buttons::GetCoin);
  ADManager::ShowAD(ADManager::ADName::MainBtnAD);
  Host::answer(ADManager::kObjectName, "Video_CallBack");
  EXPECT_EQ(SaveGame::getKapucha(), 510);
  menu->HandleButton(Buttons::GetCoin);
  Host::answer(ADManager::kObjectName, "Video_CallBack");
  EXPECT_EQ(SaveGame::getKapucha(), 1010);
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

// A fired pot on the painting page: each selector opens with its goods in
// the strip and the matching decoration mode, and Done comes back.
TEST_F(Handlers, ThePaintingSelectorsOpenWithTheirGoods) {
  SaveGame::FarbyNo(1);  // something was bought: the fired pot goes to painting
  loadWorkshop();
  handle(Buttons::Create);
  handle(Buttons::Burn);
  waitForKiln();
  ASSERT_EQ(menu->menu_state, MenuState::Painting);
  BrushSelectorPage* selector = menu->ItemsSelector->gameObject().getComponentInChildren<BrushSelectorPage>(true);
  ASSERT_TRUE(selector && selector->BrushSelector && selector->CategorySelector);
  auto ids = [&] {
    std::vector<int> v;
    for (MenuSelectorItem* e : selector->BrushSelector->itemsy_selectora)
      if (e->material) v.push_back(e->material->id);
    return v;
  };
  struct Case {
    Buttons button;
    MalowanieMode mode;
    int firstFree;  // a starter item the strip must list
  };
  const Case cases[] = {
      {Buttons::ColorsSelector, MalowanieMode::Farby, 100},
      {Buttons::BrushesSelector, MalowanieMode::Wzorki, 201},
      {Buttons::OrnametSelector, MalowanieMode::Uszy, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ButtonsName(c.button));
    handle(c.button);
    ASSERT_EQ(menu->menu_state, MenuState::ItemsSelector);
    EXPECT_EQ(Picker::instance->paintMode(), c.mode);
    const std::vector<int> listed = ids();
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.firstFree), listed.end());
    handle(Buttons::Create);
    EXPECT_EQ(menu->menu_state, MenuState::Painting);
    EXPECT_EQ(Picker::instance->paintMode(), MalowanieMode::None);
  }
}

}  // namespace
}  // namespace glz::test
