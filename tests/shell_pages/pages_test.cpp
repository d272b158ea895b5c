// The main menu page (which buttons show, the create button's colour, the
// fifth mail and the review prompt), the review prompt's rules and the photo
// page's three ways out of the workshop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/buttons/button.h"
#include "persistence/save_game.h"
#include "platform/core/resources.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/shaper.h"
#include "platform/text/text_mesh.h"
#include "services/achievements.h"
#include "shell/menu/game_menu.h"
#include "shell/pages/mainmenu_page.h"
#include "shell/pages/photo_shoot.h"
#include "shell/pages/review_prompt.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "text/select_language_page.h"
#include "text/text_manager.h"

namespace glz {

// Records "setColor" / "restoreColor" as the create button's flash would get them.
class FlashLog : public Component {
  GLZ_COMPONENT(FlashLog)
public:
  // Kept in call order, so a test can compare the whole sequence and would also notice a doubled
  // call.
  std::vector<std::string> got;
  // The colour itself is dropped: the tests ask which of the two calls came, not with what value.
  void setColor(Color) { got.push_back("setColor"); }
  void restoreColor() { got.push_back("restoreColor"); }
};
GLZ_REGISTER(FlashLog, Component) {
  t.method("setColor", &FlashLog::setColor);
  t.method("restoreColor", &FlashLog::restoreColor);
}

// A working pot for the photo page to store.
class WorkingPot : public Component, public PotControllerPort {
  GLZ_COMPONENT(WorkingPot)
public:
  // getSave() hands out a pointer to this member, so the pot belongs to the component and the
  // pointer is good while the component lives.
  DzbanekSave pot;
  // Cleared to play the case of no working pot: getSave() then returns null.
  bool hasPot = true;
  DzbanekSave* getSave() override { return hasPot ? &pot : nullptr; }
  // Fixed text stands in for a serialised pot. The photo test compares stored strings with each
  // other and needs them not to be empty, so their content does not matter.
  void Save() override { Prefs::SetString("TempDzban", "<the working pot>"); }
  void Reset(bool) override {}
  void Load(std::string_view) override {}
};
GLZ_REGISTER(WorkingPot, Component) {}

namespace test {
namespace {

// Plays the mail system while the page runs its visit. The tests never hand it to the page; a
// local Mailbox is enough for onWlotEnd() to reach it, so where it is declared decides which
// visits can bring mail.
struct Mailbox : MailProgressionPort {
  // A negative value leaves MaxMail alone. Mails count from 0, so 4 makes the fifth mail arrive in
  // the middle of onWlotEnd().
  int raiseTo = -1;
  int runs = 0;
  void RunMailProgression() override {
    ++runs;
    if (raiseTo >= 0) SaveGame::MaxMail(raiseTo);
  }
};

// Runs the menu page and the review prompt against a pinned day, known addresses and a sink for
// opened pages. Prefs, Settings and the page's static flag outlive a World, so they are reset on
// both sides of a test.
class ShellPagesMainMenu : public WorldTest {
protected:
  static constexpr const char* kStore = "https://store.example/glazely";
  // Addresses the code asked the desktop to open, in order. The sink collects them instead of
  // starting a browser and answers true, as if the page had opened.
  std::vector<std::string> opened;
  void SetUp() override {
    WorldTest::SetUp();
    Prefs::DeleteAll();
    MainmenuPage::allowAskForReview = false;
    // Time is given the address of the member, not a value, so TearDown unpins it before the
    // fixture is gone.
    Time::pinToday(&today);
    Settings::set(ReviewPrompt::kStoreUrlKey, kStore);
    Settings::set(MainmenuPage::kPortalUrlKey, "https://portal.example");
    Desktop::setSink([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The scene goes first, while the sink, the settings and the pinned day its components may
    // still use are in place.
    world.reset();
    // The sink's lambda holds this fixture's pointer and must not outlive it.
    Desktop::setSink({});
    Settings::reset();
    Time::pinToday(nullptr);
    Prefs::DeleteAll();
    MainmenuPage::allowAskForReview = false;
    WorldTest::TearDown();
  }
  // Builds the save game, the menu page with its buttons as children, and the review prompt with
  // its dialog. MaxDzbaneksNo is 2, so two pots fill the collection. Call it after the Prefs and
  // Settings of a case are set, so the components start from them.
  void makeScene(bool withServices) {
    std::string objects = R"({"name": "SaveGame", "components": [{"type": "SaveGame", "MaxDzbaneksNo": 2}]},)";
    // Left out, there is no GameCenterObject in the world, which is a case of its own for the game
    // service buttons.
    if (withServices) objects += R"({"name": "Services", "components": [{"type": "GameCenterObject"}]},)";
    build(R"({"objects": [)" + objects + R"(
      {"name": "Main", "components": [{"type": "MainmenuPage",
         "CreateButton": {"ref": "create"}, "PageButton": {"ref": "portal"}, "CollectionButton": {"ref": "coll"},
         "NewMail": {"ref": "mail"}, "ShopButton": {"ref": "shop"}, "GameCenterButton": {"ref": "gc"},
         "GameCenterAchievementsButton": {"ref": "gca"}, "NewsButton": {"ref": "news"},
         "CreateFlashIcon": {"ref": "create"}}],
       "children": [
         {"id": "create", "name": "Create", "components": [{"type": "FlashLog"}]},
         {"id": "portal", "name": "Portal"}, {"id": "coll", "name": "Coll"}, {"id": "mail", "name": "Mail"},
         {"id": "shop", "name": "Shop"}, {"id": "gc", "name": "GC"}, {"id": "gca", "name": "GCA"},
         {"id": "news", "name": "News"}]},
      {"name": "Review", "components": [{"type": "ReviewPrompt", "Dialog": {"ref": "dialog"}}],
       "children": [{"id": "dialog", "name": "Dialog"}]}
    ]})");
    page = World::current()->findObject("Main")->getComponent<MainmenuPage>();
  }
  // Reads the button's own active flag, not whether its parents are active. The name must be a
  // child of Main, since the result of find() is used unchecked.
  bool shown(const char* name) const {
    return World::current()->findObject("Main")->transform().find(name)->gameObject().activeSelf();
  }

  CalendarDate today{2026, 3, 10};
  MainmenuPage* page = nullptr;
};

TEST_F(ShellPagesMainMenu, TheSlowChecksShowTheButtonsTheGameHasEarned) {
  struct Case {
    const char* what;
    // maxMail is the index of the newest mail, counted from 0: 4 is the fifth mail, 2 the third.
    int pots, maxMail, firstEmail, coins;
    bool services, online;
    bool coll, portal, news, create, shop;
    const char* portalUrl = "https://portal.example";
  } cases[] = {
      {"fresh game", 0, 0, 0, 0, true, true, false, false, false, false, false},
      {"first mail read, a pot, coins", 1, 2, 1, 50, true, true, true, false, false, true, true},
      {"fifth mail, online", 1, 4, 1, 50, true, true, true, true, true, true, true},
      {"fifth mail, offline", 1, 4, 1, 0, true, false, true, false, false, true, false},
      {"fifth mail, no services object", 2, 4, 1, 5, false, true, true, true, true, true, true},
      {"fifth mail, no portal in this build", 1, 4, 1, 50, true, true, true, false, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old world is destroyed before the next is made. Assigning the new one directly would
    // construct it while the old components, and the instance pointers they hold, were still
    // there.
    world.reset();
    world = std::make_unique<World>();
    Prefs::DeleteAll();
    Settings::set(MainmenuPage::kPortalUrlKey, c.portalUrl);
    SaveGame::MaxMail(c.maxMail);
    SaveGame::FirstEmail(c.firstEmail);
    SaveGame::changeKapucha(c.coins);
    makeScene(c.services);
    // Ids without stored pots are enough here, because fullness goes by the number of ids: two
    // reach the limit of 2, one does not.
    for (int i = 0; i < c.pots; ++i) SaveGame::instance->SaveIDs.push_back(i);
    // Has to follow makeScene(), which creates the instance.
    if (c.services) GameCenterObject::instance->internetReachability = c.online;
    // The checks do not run in every frame; seven frames give them time to come round without a
    // call to onWlotEnd().
    frames(7);
    EXPECT_EQ(shown("Coll"), c.coll);
    EXPECT_EQ(shown("Portal"), c.portal);
    EXPECT_EQ(shown("News"), c.news);
    EXPECT_EQ(shown("Create"), c.create);
    EXPECT_EQ(shown("Shop"), c.shop);
    // The game service is never ready here; without its object the buttons are left alone.
    EXPECT_EQ(shown("GC"), !c.services);
    EXPECT_EQ(shown("GCA"), !c.services);
    EXPECT_EQ(page->is_collection_full, c.pots >= 2);
  }
}

TEST_F(ShellPagesMainMenu, TheCreateButtonTurnsRedWhenTheCollectionIsFull) {
  SaveGame::FirstEmail(1);
  makeScene(false);
  auto* flash = World::current()->findObject("Main")->transform().find("Create")->gameObject().getComponent<FlashLog>();
  // The empty collection gives "restoreColor"; the second visit, with two of two places taken,
  // gives "setColor". No frames run in between, so the log holds one entry per visit.
  page->onWlotEnd();
  SaveGame::instance->SaveIDs = {0, 1};
  page->onWlotEnd();
  EXPECT_EQ(flash->got, (std::vector<std::string>{"restoreColor", "setColor"}));
  EXPECT_TRUE(page->is_collection_full);
}

// ShouldShow gets the record, the limits and today's number as arguments, so this needs no world,
// Prefs or pinned day.
TEST(ShellPagesReview, LaunchesHoursSinceTheFirstAndSinceTheLastPrompt) {
  // An arbitrary day number; the rows place their other days relative to it, and -1 stands for a
  // day not recorded.
  const int day = 20000;
  struct Case {
    ReviewPromptRecord r;
    // The limits: least launches, least hours since the first launch, least hours since the last
    // prompt. Days are turned into hours, so day - 6 gives 6 * 24 = 144, short of 168, while day -
    // 7 gives exactly 168 and passes: the limit is inclusive.
    int launches, first, between;
    bool show;
  } cases[] = {
      {{1, day, -1, false}, 0, 0, 0, true},           // the fifth mail's prompt: at once
      {{1, day, -1, true}, 0, 0, 0, false},           // rated or declined: never again
      {{1, day, -1, false}, 3, 0, 0, false},          // too few launches
      {{1, day, -1, false}, 0, 168, 168, false},      // first launch today: a week to wait
      {{1, day - 6, -1, false}, 0, 168, 168, false},  // 144 hours
      {{1, day - 7, -1, false}, 0, 168, 168, true},   // 168 hours
      {{5, day - 30, day - 3, false}, 0, 168, 168, false},  // prompted three days ago
      {{5, day - 30, day - 7, false}, 0, 168, 168, true},
      {{0, -1, -1, false}, 0, 0, 0, true},            // nothing stored yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReviewPrompt::ShouldShow(c.r, c.launches, c.first, c.between, day), c.show)
        << c.r.launches << " " << c.r.firstDay << " " << c.r.lastShownDay << " " << c.r.done << " / " << c.launches
        << " " << c.first << " " << c.between;
}

TEST_F(ShellPagesMainMenu, TheFifthMailAsksForAReviewAtOnceOnlyWhenFiringAllowedIt) {
  SaveGame::FirstEmail(1);
  // One short of the fifth mail, so that the Mailbox raising it to 4 is what brings the mail.
  SaveGame::MaxMail(3);
  makeScene(false);
  frames(1);
  Mailbox mail;
  mail.raiseTo = 4;
  page->onWlotEnd();  // the fifth mail comes while no firing allowed the prompt
  // The wish to ask is kept in Prefs, so a later visit can act on it although this one opened
  // nothing.
  EXPECT_EQ(Prefs::GetInt(MainmenuPage::kAskForReviewKey, 0), 1);
  EXPECT_FALSE(ReviewPrompt::instance->isOpen());
  EXPECT_TRUE(shown("Portal"));

  // Firing allows it; the next visit asks, under the week-long rule.
  mail.raiseTo = -1;
  MainmenuPage::allowAskForReview = true;
  page->onWlotEnd();
  // The permission is used up by the visit even though the prompt stayed shut, which is why it is
  // set again below.
  EXPECT_FALSE(MainmenuPage::allowAskForReview);
  EXPECT_FALSE(ReviewPrompt::instance->isOpen());  // first launch was today
  // Eight days after the pinned 10 March: 8 * 24 = 192 hours, past the 168 the later prompt waits
  // for.
  CalendarDate later{2026, 3, 18};
  Time::pinToday(&later);
  MainmenuPage::allowAskForReview = true;
  page->onWlotEnd();
  EXPECT_TRUE(ReviewPrompt::instance->isOpen());
  EXPECT_EQ(ReviewPrompt::instance->title(), "Do you like this game?");
  // Never sets the done key just as Rate does; Later leaves it at 0.
  ReviewPrompt::instance->Close(ReviewPrompt::Choice::Never);
  EXPECT_EQ(Prefs::GetInt(ReviewPrompt::kDoneKey, 0), 1);
}

TEST_F(ShellPagesMainMenu, TheFifthMailAfterAFiringOpensThePromptAtOnceAndBlocksTheMenu) {
  SaveGame::FirstEmail(1);
  SaveGame::MaxMail(3);
  makeScene(false);
  // block_input lives on GameMenu, so this test needs one; the other tests open and close the
  // prompt without it.
  build(R"({"objects": [{"name": "Menu", "components": [{"type": "GameMenu"}]}]})");
  frames(1);
  Mailbox mail;
  mail.raiseTo = 4;
  MainmenuPage::allowAskForReview = true;
  page->onWlotEnd();
  // Today is also the first launch, which the week-long rule would refuse. The prompt opens
  // because the visit that brings the fifth mail asks without a wait.
  ASSERT_TRUE(ReviewPrompt::instance->isOpen());
  EXPECT_TRUE(GameMenu::instance->block_input);
  EXPECT_TRUE(World::current()->findObject("Review")->transform().find("Dialog")->gameObject().activeSelf());
  // Later gives the menu its input back and records the day, from which the next wait is counted,
  // but leaves the prompt free to ask again.
  ReviewPrompt::instance->Close(ReviewPrompt::Choice::Later);
  EXPECT_FALSE(GameMenu::instance->block_input);
  EXPECT_EQ(Prefs::GetInt(ReviewPrompt::kDoneKey, 0), 0);
  EXPECT_EQ(Prefs::GetInt(ReviewPrompt::kLastDayKey, -1), ReviewPrompt::DayNumber(today));
  EXPECT_TRUE(opened.empty());
}

TEST_F(ShellPagesMainMenu, RateOpensTheStoreAndABuildWithoutOneNeverAsks) {
  makeScene(false);
  frames(1);
  ASSERT_TRUE(ReviewPrompt::Open(0, 0, 0, MainmenuPage::kReviewTitle, "m"));
  ReviewPrompt::instance->Close(ReviewPrompt::Choice::Rate);
  EXPECT_EQ(opened, std::vector<std::string>{kStore});
  EXPECT_EQ(Prefs::GetInt(ReviewPrompt::kDoneKey, 0), 1);

  // Clears the done mark left by Rate. Otherwise the refusal below could come from that mark and
  // not from the empty store address.
  Prefs::DeleteAll();
  Settings::set(ReviewPrompt::kStoreUrlKey, "");
  EXPECT_FALSE(ReviewPrompt::Open(0, 0, 0, MainmenuPage::kReviewTitle, "m"));
  EXPECT_FALSE(ReviewPrompt::instance->isOpen());
}

// The photo page with a save game and a working pot. No frames are run in its tests: onWlotEnd()
// is called directly and the scene it asks for is read from pendingScene().
class ShellPagesPhoto : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Prefs::DeleteAll();
    build(R"({"objects": [
      {"name": "SaveGame", "components": [{"type": "SaveGame"}]},
      {"name": "Pot", "components": [{"type": "WorkingPot"}]},
      {"name": "Photo", "components": [{"type": "PhotoShoot"}]}]})");
    photo = World::current()->findObject("Photo")->getComponent<PhotoShoot>();
  }
  void TearDown() override {
    world.reset();
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }
  PhotoShoot* photo = nullptr;
};

TEST_F(ShellPagesPhoto, LeavesForThePrintShopTheGalleryOrStoresTheFinishedPot) {
  // A build without the print shop scene: the page does not wait for it.
  Prefs::SetInt(PhotoShoot::kPrinterModeKey, 1);
  photo->onWlotEnd();
  EXPECT_EQ(world->pendingScene(), "");
  EXPECT_EQ(Prefs::GetInt(PhotoShoot::kPrinterModeKey, -1), 0);
  EXPECT_TRUE(log->contains("PhotoShoot: this build has no print shop; back to the collection"));

  // A copy, because clearRoots() below drops the whole list and the earlier roots must be put back
  // in their order.
  const std::vector<std::filesystem::path> roots = Resources::roots();
  TempDir assets;
  std::filesystem::create_directories(assets / "scenes");
  // An empty scene will do, since it is requested but not loaded. The stream is a temporary, so
  // the file is written and closed by the end of this statement.
  std::ofstream(assets / "scenes" / "GlazelyShopMobile.json") << R"({"objects": []})";
  Resources::addRoot(assets.path().string());
  Prefs::SetInt(PhotoShoot::kPrinterModeKey, 1);
  photo->onWlotEnd();
  EXPECT_EQ(world->pendingScene(), "GlazelyShopMobile");
  EXPECT_EQ(Prefs::GetInt(PhotoShoot::kPrinterModeKey, -1), 0);
  EXPECT_TRUE(SaveGame::instance->SaveIDs.empty());
  // Takes the temporary folder out of the search before TempDir goes out of scope.
  Resources::clearRoots();
  for (const auto& root : roots) Resources::addRoot(root);

  // The request from the step before is still pending, as no frame has run. Without clearing it, a
  // later check could pass on an old value.
  world->requestSceneLoad("");
  Prefs::SetInt(PhotoShoot::kGalleryModeKey, 1);
  photo->onWlotEnd();
  EXPECT_EQ(world->pendingScene(), "Galeria");
  EXPECT_EQ(Prefs::GetInt(PhotoShoot::kGalleryModeKey, -1), 1);  // the gallery reads it
  EXPECT_TRUE(SaveGame::instance->SaveIDs.empty());

  // A finished pot: stored in a new slot, handed to the gallery.
  world->requestSceneLoad("");
  Prefs::SetInt(PhotoShoot::kGalleryModeKey, 0);
  // The search for a free slot starts at 3. That one is occupied, so the pot goes to 4, and the
  // list ends as {3, 4}: the occupied slot's id is in it too.
  SaveGame::setSaveID(3);
  Prefs::SetString("Dzban3", "<a pot still stored here>");  // an occupied slot is skipped
  photo->onWlotEnd();
  ASSERT_EQ(SaveGame::instance->SaveIDs, (std::vector<int>{3, 4}));
  const int id = SaveGame::instance->SaveIDs.back();
  EXPECT_EQ(id, 4);
  // The gallery gets the same text that was stored in the slot, under its own key.
  EXPECT_EQ(Prefs::GetString(PhotoShoot::kGalleryDzbanKey), Prefs::GetString("Dzban4"));
  EXPECT_FALSE(Prefs::GetString("Dzban4").empty());
  EXPECT_EQ(SaveGame::GalleryDzbanID(), 4);
  EXPECT_EQ(world->pendingScene(), "Galeria");
}

TEST_F(ShellPagesPhoto, WithoutAWorkingPotNothingIsStoredAndTheGalleryIsNotOpened) {
  // getSave() now returns null, so the page must leave the list, the gallery key and the pending
  // scene as they were.
  World::current()->findObject("Pot")->getComponent<WorkingPot>()->hasPot = false;
  photo->onWlotEnd();
  EXPECT_EQ(world->pendingScene(), "");
  EXPECT_TRUE(SaveGame::instance->SaveIDs.empty());
  EXPECT_FALSE(Prefs::HasKey(PhotoShoot::kGalleryDzbanKey));
  EXPECT_TRUE(log->contains("PhotoShoot: there was no working pot to store"));
}

}  // namespace
}  // namespace test
}  // namespace glz

namespace glz::test {
namespace {

// The language page carries one button per language of the tables, each
// named in its own language; the Arabic name is shaped for display.
TEST(ShellPagesLanguage, HasAButtonForEveryLanguageAndTheArabicNameIsShaped) {
  // The console is silenced while LogCapture keeps the lines, which are printed if the page cannot
  // be made. There is no fixture here, so the test sets up its resource roots and puts the log and
  // resources back itself.
  Log::setConsole(false);
  LogCapture log;
  World world;
  Resources::addRoot(GLZ_BINARY_DIR "/assets");
  Resources::addRoot(GLZ_SOURCE_DIR "/assets");
  GameObject* page = Prefabs::instantiate("pages/select_language");
  ASSERT_NE(page, nullptr) << testing::PrintToString(log.lines());
  std::vector<Button*> buttons;
  // The true takes in inactive buttons as well, so a hidden language still counts as present.
  page->getComponentsInChildren<Button>(buttons, true);
  for (auto& row : TextManager::languages()) {
    SCOPED_TRACE(std::string(row.name));
    Button* found = nullptr;
    for (Button* b : buttons)
      if (ButtonsName(b->ButtonID) == row.button) found = b;
    ASSERT_NE(found, nullptr);
    // Arabic letters change form with their neighbours and run right to left. The label must hold
    // the shaped text, so the plain letters are put through the same shaper before comparing.
    if (row.id == TextManager::kArabicId) {
      auto* name = found->gameObject().getComponentInChildren<TextMesh>();
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text, TextShaper::shapeRightToLeft("\u0627\u0644\u0639\u0631\u0628\u064a\u0629"));
    }
  }
  EXPECT_NE(page->getComponent<SelectLanguagePage>()->KoreanButton, nullptr);
  Resources::clearRoots();
  Resources::clearCache();
  Log::setConsole(true);
}

}  // namespace
}  // namespace glz::test
