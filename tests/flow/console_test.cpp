// The developer console over the workshop: hidden unless turned on, its
// presses kept from the game beneath (its button sits on the Quit button),
// "Set Mail" clamping to the last mail, and "Delete Save" followed by a
// restart giving a first start.
#include <gtest/gtest.h>

#include "controls/menu_page.h"
#include "flow/flow_fixture.h"
#include "mail/mail_box.h"
#include "persistence/save_game.h"
#include "platform/core/world.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "shell/console/bug_reporter.h"
#include "shell/console/console.h"
#include "shell/pages/mainmenu_page.h"

namespace glz::test {
namespace {

class DevConsole : public FlowTest {
protected:
  void TearDown() override {
    Settings::reset();
    FlowTest::TearDown();
  }
  // A tap at GUI units of the console (from the top-left corner).
  void tapConsole(float x, float y) {
    const float scale = Console::guiScale();
    play(fmt::format("at {:.3f} tap {:.0f} {:.0f}\n", Time::time() + 0.1f, x * scale, y * scale));
  }
  struct FirstStart {
    int maxMail, coins, slots;
    bool mailSignalled, createShown;
  };
  FirstStart firstStart() {
    auto* page = menu->MainMenuPage->getComponent<MainmenuPage>();
    return {SaveGame::MaxMail(), SaveGame::getKapucha(), int(SaveGame::instance->SaveIDs.size()),
            MailBox::isNewMailSignalled(), page->CreateButton && page->CreateButton->activeSelf()};
  }
};

TEST_F(DevConsole, HiddenUnlessTurnedOn) {
  loadWorkshop();
  ASSERT_NE(Console::instance, nullptr);
  EXPECT_FALSE(Console::instance->visible);
  EXPECT_FALSE(Console::instance->ownsPointer({10, float(kH) - 10}));
}

TEST_F(DevConsole, ItsPressesNeverReachTheGame) {
  Settings::set(Console::kSetting, "1");
  loadWorkshop();
  Console* console = Console::instance;
  ASSERT_TRUE(console && console->visible);
  // The closed console's button covers the main menu's Quit button.
  tapConsole(30, 15);
  EXPECT_TRUE(console->mActive) << "the button opened the panel";
  EXPECT_FALSE(World::current()->quitRequested()) << "the Quit button beneath never heard of it";
  shot("console_open");
  // Open, the panel covers everything: the mail button beneath stays unpressed.
  GameObject* mail = buttonOn(menu->AktywneMenu, Buttons::EmailBox);
  ASSERT_NE(mail, nullptr);
  tapOn(*mail);
  seconds(0.5f);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_FALSE(menu->menu_is_being_switched);
  // "1000$" sets the coins, "Exit Console" closes; then the game has its finger back.
  tapConsole(50, 115);
  EXPECT_EQ(SaveGame::getKapucha(), 10000);
  tapConsole(50, 35);
  EXPECT_FALSE(console->mActive);
  tapOn(*mail);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::EmailBox);
}

TEST_F(DevConsole, SetMailClampsToTheLastMailAndIgnoresWhatIsNotANumber) {
  loadWorkshop();
  Console* console = Console::instance;
  const int mails = MailBox::instance->catalogueSize();
  ASSERT_GT(mails, 1);
  console->Open();
  for (const char* junk : {"", "abc", "12x", " 3"}) {
    console->MailID = junk;
    console->SetMail();
    EXPECT_EQ(SaveGame::MaxMail(), 0) << junk;
  }
  console->MailID = "999";
  console->SetMail();
  EXPECT_EQ(SaveGame::MaxMail(), mails - 1);
  EXPECT_EQ(console->MailID, std::to_string(mails - 1));
  EXPECT_EQ(Inventory::instance->current_mail, MailBox::instance->getCurrentMail());
  console->MailID = "-4";
  console->SetMail();
  EXPECT_EQ(SaveGame::MaxMail(), 0);
  console->QuestID = "7";
  console->SetQuest();
  EXPECT_EQ(SaveGame::QuestID(), 7);
  console->QuestID = "seven";
  console->SetQuest();
  EXPECT_EQ(SaveGame::QuestID(), 7);
}

TEST_F(DevConsole, DeleteSaveThenARestartIsAFirstStart) {
  loadWorkshop();
  const FirstStart fresh = firstStart();
  // Some play: a mail read, coins.
  press(Buttons::EmailBox);
  seconds(1.0f);
  press(Buttons::MainMenu);
  seconds(0.5f);
  SaveGame::changeKapucha(40);
  ASSERT_GT(SaveGame::MaxMail(), 0);
  Console::instance->DeleteSave();
  Prefs::Save();
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely"));
  menu = GameMenu::instance;
  settle();
  seconds(1.0f);
  const FirstStart again = firstStart();
  EXPECT_EQ(again.maxMail, fresh.maxMail);
  EXPECT_EQ(again.coins, fresh.coins);
  EXPECT_EQ(again.slots, fresh.slots);
  EXPECT_EQ(again.mailSignalled, fresh.mailSignalled);
  EXPECT_EQ(again.createShown, fresh.createShown);
}

TEST_F(DevConsole, AReportIsItsRecordAsXml) {
  const std::string xml = BugReporter::GenerateRaport();
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Raport xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <bugID>0</bugID>\n"
            "</Raport>");
  EXPECT_TRUE(log->contains("<bugID>0</bugID>"));
  Raport r;
  r.bugID = 3;
  r.name = "Zażółć <gęślą>";
  r.model = "x&y";
  const std::string text = r.toXml();
  EXPECT_NE(text.find("<name>Za&#x17C;&#xF3;&#x142;&#x107; &lt;g&#x119;&#x15B;l&#x105;&gt;</name>"), std::string::npos) << text;
  EXPECT_NE(text.find("<model>x&amp;y</model>"), std::string::npos);
  EXPECT_EQ(text.find("systemName"), std::string::npos);
  for (unsigned char c : text) EXPECT_LT(c, 0x80);
}

}  // namespace
}  // namespace glz::test
