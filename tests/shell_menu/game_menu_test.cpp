// GameMenu: the page protocol across a switch, presses and Escape while a
// switch runs, the start (main menu or collection), the wheel control, the
// handler table and the overlay fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"
#include "shell/pages/camera_move_control.h"
#include "support/test_world.h"
#include "text/text_manager.h"
#include "themes/theme_control.h"

namespace glz {

// Records the page messages it receives, as "<object>:<message>".
class PageLog : public Component {
  GLZ_COMPONENT(PageLog)
public:
  // One log shared by all pages, so it keeps the order of messages between pages and not just
  // within one. Being static it outlives the world and has to be cleared before each stretch that
  // is compared.
  static inline std::vector<std::string> log;
  void note(const char* m) { log.push_back(gameObject().name() + ":" + m); }
  void resetSliderPos() { note("resetSliderPos"); }
  void onWylot() { note("onWylot"); }
  void onWylotEnd() { note("onWylotEnd"); }
  void onWlotStart() { note("onWlotStart"); }
  void onWlotEnd() { note("onWlotEnd"); }
};

// The type name lets the scene text create a PageLog, and the method names let a message sent by
// name find its method. A page message that is not listed here would be missing from the log.
GLZ_REGISTER(PageLog, Component) {
  t.method("resetSliderPos", &PageLog::resetSliderPos);
  t.method("onWylot", &PageLog::onWylot);
  t.method("onWylotEnd", &PageLog::onWylotEnd);
  t.method("onWlotStart", &PageLog::onWlotStart);
  t.method("onWlotEnd", &PageLog::onWlotEnd);
}

namespace test {
namespace {

// Creating one in a test is enough to receive reports. The tests do so after the start has settled
// and hold it to the end of their scope.
struct Tutorial : TutorialReportPort {
  std::vector<Buttons> got;
  void ReportButton(Buttons b) override { got.push_back(b); }
};

// Builds the scene text of one page: state is the menu state it stands for, centre tells whether
// the camera flies in to the pot, and x keeps the pages apart. The name also heads the page's log
// entries, as in "Model:onWylot". The quad's alpha of 0.8 is what the fade test multiplies.
std::string page(const char* id, const char* name, int state, bool centre, float x) {
  return std::string(R"({"id": ")") + id + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 100, 0], "components": [{"type": "MenuPage", "IdentyfikatorMenu": )" + std::to_string(state) +
         R"(, "DzbanekCentrum": )" + (centre ? "true" : "false") + R"(}, {"type": "PageLog"}],
          "children": [{"name": "Quad", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
            {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 0.8]}}]}]}]})";
}

class ShellMenu : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    Prefs::DeleteAll();
    PageLog::log.clear();
    input = Input::attach(*world);
  }
  // Goes from user to used: the input connection first, then the world with its components, and
  // only then the input state, the stored values and the resource cache.
  void TearDown() override {
    input = Connection<>();
    world.reset();
    Input::reset();
    Prefs::DeleteAll();
    Resources::clearRoots();
    Resources::clearCache();
    WorldTest::TearDown();
  }

  // The menu with five pages, the GUI camera holder, the camera rig, the
  // wheel control, the room themes and the game state.
  void makeScene(const std::string& extraMenuFields = "", bool withClips = true) {
    // The extra fields are pasted in right after the CameraControl entry, so they must begin with
    // a comma. The pages stand 14 units apart, at x 0, 14, 28, 42 and 56, which lets a test tell
    // from the camera holder's x which page is shown.
    std::string json = R"({"objects": [
      {"name": "SaveGame", "components": [{"type": "SaveGame"}]},
      {"id": "menu", "name": "Menu", "components": [
        {"type": "GameMenu", "GUICameraHandler": {"ref": "holder"}, "GUICamera": {"ref": "cam"},
         "MainMenuPage": {"ref": "main"}, "ModelingPage": {"ref": "model"}, "CollectionPage": {"ref": "coll"},
         "PaintingPage": {"ref": "paint"}, "AboutPage": {"ref": "about"}, "Globus": {"ref": "globus"},
         "CameraControl": {"ref": "rig"})" + extraMenuFields + R"(},
        )" + (withClips ? R"({"type": "Animation", "playAutomatically": false, "clips": ["anims/Fade In", "anims/Fade Out"]},)" : "") + R"(
        {"type": "ThemeControl", "ThemeTable": ""}]},
      {"id": "holder", "name": "Holder", "position": [0, 0, 10],
       "children": [{"id": "cam", "name": "Cam", "components": [{"type": "Camera", "orthographic": true}]}]},
      {"id": "rig", "name": "Rig", "components": [
        {"type": "CameraMoveControl", "AnimacjaWlotu": "anims/wlot", "AnimacjaWylotu": "anims/wylot"}]},
      {"id": "globus", "name": "Globus"},
      )" + page("main", "Main", 1, false, 0) + "," + page("model", "Model", 2, true, 14) + "," +
                       page("coll", "Coll", 3, true, 28) + "," + page("paint", "Paint", 8, true, 42) + "," +
                       page("about", "About", 9, false, 56) + "]}";
    build(json);
    menu = GameMenu::instance;
    ASSERT_NE(menu, nullptr);
  }

  // Frames until the running switch completes (at most 5 s).
  void settle() {
    // At least three frames run even when no switch is flagged yet, as just after the scene is
    // built. The assertion at the end leaves only this helper, so a test goes on after it fails.
    for (int i = 0; i < 300 && (menu->menu_is_being_switched || i < 3); ++i) frames(1);
    ASSERT_FALSE(menu->menu_is_being_switched);
  }
  // Frames until the leaving phase ends.
  void untilEntering() {
    // Returns at once when input is open and gives up silently after 300 frames, so a test that
    // depends on the phase checks the flags itself.
    for (int i = 0; i < 300 && menu->block_input; ++i) frames(1);
  }
  void escape() {
    // A frame runs while the key is down so the press is seen, and two more after its release so
    // that any report has arrived before the caller looks.
    Input::keyEvent(Key::Escape, true);
    frames(1);
    Input::keyEvent(Key::Escape, false);
    frames(2);
  }

  Connection<> input;
  // Points into the current world. It dangles once the world is reset, until makeScene sets it
  // again.
  GameMenu* menu = nullptr;
};

TEST_F(ShellMenu, StartShowsTheMainMenuThenASwitchSendsTheFiveMessagesInOrder) {
  makeScene();
  settle();
  // No page is left at the start, so the first page gets only the two entering messages, with no
  // slider reset and no leaving pair.
  EXPECT_EQ(PageLog::log, (std::vector<std::string>{"Main:onWlotStart", "Main:onWlotEnd"}));
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_EQ(menu->AktywneMenu, menu->MainMenuPage);
  EXPECT_FLOAT_EQ(menu->Fade, 1);

  PageLog::log.clear();
  // The flags and the next state are set inside the call, before any frame runs, so input is
  // already blocked when it returns.
  menu->SwithTo(menu->ModelingPage, Themes::NIC, false);
  EXPECT_TRUE(menu->block_input);
  EXPECT_TRUE(menu->menu_is_being_switched);
  EXPECT_EQ(menu->next_menu_state, MenuState::Modeling);
  untilEntering();
  // Entering: input open, the old state still current, the camera on the new page.
  EXPECT_FALSE(menu->block_input);
  EXPECT_TRUE(menu->menu_is_being_switched);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  // 14 is the x of the Model page. The z of 10 is the holder's own and must survive the move, as
  // the page itself lies at z 0.
  EXPECT_FLOAT_EQ(menu->GUICameraHandler->transform().position().x, 14);
  EXPECT_FLOAT_EQ(menu->GUICameraHandler->transform().position().z, 10);
  settle();
  EXPECT_EQ(PageLog::log, (std::vector<std::string>{"Model:resetSliderPos", "Main:onWylot", "Main:onWylotEnd",
                                                    "Model:onWlotStart", "Model:onWlotEnd"}));
  EXPECT_EQ(menu->menu_state, MenuState::Modeling);
  EXPECT_EQ(menu->AktywneMenu, menu->ModelingPage);
  EXPECT_EQ(menu->CameraControl->state, CameraState::Center);  // the pot page flew the camera in
}

TEST_F(ShellMenu, ASecondSwitchDuringTheFirstRetargetsItAndTheLastShownPageIsLeftTwice) {
  makeScene();
  settle();
  PageLog::log.clear();
  menu->SwithTo(menu->ModelingPage, Themes::NIC, false);
  frames(5);
  // Five frames in, Main is still leaving. The new target gets its slider reset and Main is told
  // to leave again, but the leaving ends once, and Model never receives an entering message.
  menu->SwithTo(menu->AboutPage, Themes::NIC, false);
  settle();
  EXPECT_EQ(PageLog::log, (std::vector<std::string>{"Model:resetSliderPos", "Main:onWylot", "About:resetSliderPos",
                                                    "Main:onWylot", "Main:onWylotEnd", "About:onWlotStart",
                                                    "About:onWlotEnd"}));
  EXPECT_EQ(menu->menu_state, MenuState::About);
}

TEST_F(ShellMenu, PressesWhileFadeInPlaysAreDroppedAndNotReportedButCountWhileEntering) {
  makeScene();
  settle();
  Tutorial tutorial;
  menu->SwithTo(menu->AboutPage, Themes::NIC, false);
  frames(3);
  ASSERT_TRUE(menu->block_input);
  menu->HandleButton(Buttons::Create);
  EXPECT_TRUE(tutorial.got.empty());
  untilEntering();
  // The gate for presses is block_input, which opens when the entering phase begins, although
  // menu_is_being_switched is still set.
  menu->HandleButton(Buttons::Shop);  // accepted, for the old state's handler
  settle();
  menu->HandleButton(Buttons::MainMenu);
  EXPECT_EQ(tutorial.got, (std::vector<Buttons>{Buttons::Shop, Buttons::MainMenu}));
}

TEST_F(ShellMenu, EscapeIsIgnoredInBothPhasesOfASwitchAndArrivesAsUstawMnieWhenIdle) {
  makeScene();
  settle();
  Tutorial tutorial;
  menu->SwithTo(menu->AboutPage, Themes::NIC, false);
  escape();
  ASSERT_TRUE(menu->block_input);
  untilEntering();
  ASSERT_TRUE(menu->menu_is_being_switched);
  // Input is open by now, yet Escape is still ignored: unlike a press it waits until the whole
  // switch is over. Of the three Escapes in this test only the last is reported.
  escape();
  EXPECT_TRUE(tutorial.got.empty());
  settle();
  escape();
  EXPECT_EQ(tutorial.got, (std::vector<Buttons>{Buttons::UstawMnie}));
}

// "Start In Collection" = 1 comes back from the gallery or the print shop.
TEST_F(ShellMenu, StartInCollectionOpensTheCollectionOnlyWhenItHoldsAPot) {
  struct Case {
    int startInCollection;
    bool pot;
    MenuState state;
    Themes theme;
    CameraState camera;
  } cases[] = {
      // The camera starts in the fly-out position without a move (state None).
      {0, true, MenuState::MainMenu, Themes::Gniecenie, CameraState::None},
      {1, true, MenuState::Collection, Themes::Kolekcja, CameraState::Center},
      {1, false, MenuState::MainMenu, Themes::Gniecenie, CameraState::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Start In Collection " << c.startInCollection << ", pot " << c.pot);
    // SetUp runs once for the whole test, so each case builds its own world. The old connection
    // goes before the old world, and the stored values are wiped so that one case's pot does not
    // count in the next.
    input = Connection<>();
    world.reset();
    world = std::make_unique<World>();
    input = Input::attach(*world);
    Prefs::DeleteAll();
    PageLog::log.clear();
    Prefs::SetInt(GameMenu::kStartInCollectionKey, c.startInCollection);
    if (c.pot) {
      // A save id of 1 with an entry under "Dzban0" makes pot 0 exist, the id expected in
      // sheduled_for_load_id below. It has to be stored before makeScene, because the menu chooses
      // its first page during the start.
      SaveGame::setSaveID(1);
      Prefs::SetString("Dzban0", "<stored pot>");
    }
    makeScene();
    settle();
    EXPECT_EQ(menu->menu_state, c.state);
    EXPECT_EQ(ThemeControl::instance->current_theme_type, c.theme);
    EXPECT_EQ(menu->CameraControl->state, c.camera);
    // The start uses the flag up in each case, also when the collection was empty, so the next
    // start is an ordinary one. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt(GameMenu::kStartInCollectionKey, -1), 0);
    // The room comes up in the theme of the page shown.
    const auto& expected = c.state == MenuState::Collection ? ThemeControl::instance->KolekcjaTheme
                                                             : ThemeControl::instance->GniecenieTheme;
    // Compares the theme in use, not just its type, since the type alone would not show that the
    // room has taken on its look.
    EXPECT_EQ(ThemeControl::instance->current_theme.BackgroundTextureName, expected.BackgroundTextureName);
    if (c.state == MenuState::Collection) {
      EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 0);
      EXPECT_EQ(PageLog::log, (std::vector<std::string>{"Coll:onWlotStart", "Coll:onWlotEnd"}));
    }
  }
}

TEST_F(ShellMenu, OpeningAnEmptyCollectionSwitchesToTheMainMenuInTheShapingTheme) {
  makeScene();
  settle();
  menu->SwithTo(menu->AboutPage, Themes::NIC, false);
  settle();
  // Nothing is stored here, so the collection is empty. The redirect is decided within the call:
  // target page and theme are checked before a frame runs.
  menu->SwitchToCollection();
  EXPECT_EQ(menu->targetMenu(), menu->MainMenuPage);
  EXPECT_EQ(ThemeControl::instance->target_theme_type, Themes::Gniecenie);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
}

TEST_F(ShellMenu, TheWheelControlShowsOnlyOnTheMainMenuCollectionAndPaintingPages) {
  makeScene();
  settle();
  // Gives the collection one pot in memory, without storing anything.
  SaveGame::instance->SaveIDs = {0};
  // Members are named instead of pages, so the table does not depend on a particular menu.
  // Starting from the main menu, the control has to go off, on, off, on and then stay on, which
  // covers both directions.
  const std::pair<MenuPage* GameMenu::*, bool> cases[] = {
      {&GameMenu::ModelingPage, false}, {&GameMenu::CollectionPage, true}, {&GameMenu::AboutPage, false},
      {&GameMenu::PaintingPage, true},  {&GameMenu::MainMenuPage, true},
  };
  for (auto [field, visible] : cases) {
    MenuPage* target = menu->*field;
    SCOPED_TRACE(target->gameObject().name());
    menu->SwithTo(target, Themes::NIC, false);
    // Checked before the switch settles: the control follows the page being opened, not the one
    // still current.
    EXPECT_EQ(menu->Globus->activeSelf(), visible);
    settle();
  }
}

TEST_F(ShellMenu, EveryStateReachesItsOwnHandlerOrNone) {
  using G = GameMenu;
  // States without a handler give null, and so must the numbers 20, 27 and -1, which have no name
  // here. A new state needs its row in this table as well as its handler.
  const std::pair<MenuState, G::Handler> table[] = {
      {MenuState::None, nullptr},
      {MenuState::MainMenu, &G::HandleMainMenu},
      {MenuState::Modeling, &G::HandleModeling},
      {MenuState::Collection, &G::HandleCollection},
      {MenuState::Shop, &G::HandleShop},
      {MenuState::ItemsSelector, &G::HandleItemsSelector},
      {MenuState::ResetYESNO, nullptr},
      {MenuState::BurnYESNO, nullptr},
      {MenuState::Painting, &G::HandlePainting},
      {MenuState::About, &G::HandleAbout},
      {MenuState::Burn, &G::HandleBurning},
      {MenuState::SellYESNO, nullptr},
      {MenuState::Auction, &G::HandleAuction},
      {MenuState::ReadyYESNO, nullptr},
      {MenuState::OrderPreview, &G::HandleOrderPreview},
      {MenuState::EmailBox, &G::HandleEmailBox},
      {MenuState::PhotoPage, nullptr},
      {MenuState::GlazelyPageSend, &G::HandleGlazelyPageSend},
      {MenuState::GalleryControl, nullptr},
      {MenuState::GalleryPhotoFrame, nullptr},
      {MenuState(20), nullptr},
      {MenuState::News, &G::HandleNewsPage},
      {MenuState::PortalWelcome, &G::HandlePortalWelcomePage},
      {MenuState::ShareWelcome, &G::HandleShareWelcomePage},
      {MenuState::Quests, &G::HandleQuestsPage},
      {MenuState::GlazelyPageSendSuccess, &G::HandleGlazelyPageSendSuccess},
      {MenuState::SelectLanguage, &G::HandleSelectLanguage},
      {MenuState(27), nullptr},
      {MenuState(-1), nullptr},
  };
  for (auto [state, handler] : table) EXPECT_TRUE(G::handlerFor(state) == handler) << int(state);
}

TEST_F(ShellMenu, TheOverlayFadeScalesEveryPageMaterialAndSetsTheListedOnes) {
  auto listed = std::make_shared<Material>("Unlit/Transparent");
  makeScene();
  menu->FadeMaterials.push_back(listed);
  settle();
  // The listed material takes the fade itself as its alpha, 0.5, while a page's material takes its
  // authored alpha times the fade: 0.8 x 0.5 = 0.4.
  menu->setFade(0.5f);
  EXPECT_FLOAT_EQ(listed->color().a, 0.5f);
  Renderer* quad = menu->MainMenuPage->gameObject().getComponentInChildren<Renderer>();
  EXPECT_FLOAT_EQ(quad->sharedMaterial()->color().a, 0.4f);  // authored 0.8
  // The way back shows that the scale starts from the authored alpha. Multiplying the current
  // value instead would give 0.4 x 1 and leave the page half faded.
  menu->setFade(1);
  EXPECT_FLOAT_EQ(quad->sharedMaterial()->color().a, 0.8f);
}

TEST_F(ShellMenu, WithoutItsClipsASwitchStillCompletes) {
  // With no Animation there is no clip whose end could finish a phase, so the switch has to move
  // on by itself. settle fails if it hangs, and the log must name the clip that was not found.
  makeScene("", false);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  menu->SwithTo(menu->AboutPage, Themes::NIC, false);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::About);
  EXPECT_TRUE(log->contains("GameMenu: no clip \"Fade In\""));
}

TEST_F(ShellMenu, CreationAppliesTheBuildsStartLanguage) {
  // Has to be set before the scene is built, since the menu applies it as it is created. The text
  // manager is reset so that a language chosen earlier does not decide the result, and both are
  // reset again at the end because the fixture does not do it.
  Settings::set("start_language", "Chinese");
  TextManager::Reset();
  makeScene();
  EXPECT_EQ(TextManager::getSelectedLanguage(), "Chinese");
  Settings::reset();
  TextManager::Reset();
}

}  // namespace
}  // namespace test
}  // namespace glz
