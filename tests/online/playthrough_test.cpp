// A player's online session, played with a finger on the screen sizes of a
// phone (540 x 960) and a desktop window (1280 x 720), in Russian and in
// Arabic: the news banner, the day's quest taken from the quests sheet, and
// a collection pot published to the portal after typing the portal name.
// Screenshots online_<language>_<size>_<page>.png are left under the build folder.
#include <gtest/gtest.h>

#include "controls/menu_state.h"
#include "online/news.h"
#include "online/online_fixture.h"
#include "online/online_services.h"
#include "online/quests_client.h"
#include "online/quests_page.h"
#include "persistence/save_game.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

struct Session {
  const char* language;
  int width, height;
};

class OnlineSession : public OnlineTest, public ::testing::WithParamInterface<Session> {
protected:
  void snap(const std::string& page) {
    const Session& s = GetParam();
    RenderSystem::renderFrame();
    EXPECT_TRUE(Graphics::writeScreenshot(std::string(GLZ_BINARY_DIR "/online_") + s.language + "_" +
                                          std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + page + ".png"));
  }
};

TEST_P(OnlineSession, NewsQuestAndAPublishedPot) {
  const Session& s = GetParam();
  ASSERT_TRUE(gl.resize(s.width, s.height));
  Input::setScreenSize(s.width, s.height);
  startPortal();
  storePots({3});
  ASSERT_TRUE(publish(3, "Basia"));
  const CalendarDate today = utcDay();
  Time::pinToday(&today);
  ASSERT_EQ(portal->runCommand({"quest", std::to_string(QuestsClient::questDay(today)), "1", "1"}), 0);
  ASSERT_EQ(portal->runCommand({"news", "--version", "2", "--link", "https://example.org/news"}), 0);
  Prefs::SetString(TextManager::kSelectedLanguageKey, s.language);
  SaveGame::MaxMail(5);
  SaveGame::ReadedMail(5);
  SaveGame::FirstEmail(1);
  loadWorkshop();
  ASSERT_TRUE(runUntil([] { return QuestsClient::instance->isQuestCached(); }, 15));
  seconds(0.5f);

  // The news page and its banner (the default picture: the news have none).
  press(Buttons::News);
  ASSERT_EQ(menu->menu_state, MenuState::News);
  snap("news");
  press(Buttons::MainMenu);

  // The quest mail, the sheet, the quest taken.
  press(Buttons::Quest);
  ASSERT_EQ(menu->menu_state, MenuState::Quests);
  auto* sheet = menu->QuestsPage->getComponent<QuestsPage>();
  ASSERT_TRUE(runUntil([&] { return sheet->AcceptedText->text != "<color=#191919>---</color>"; }, 5));
  seconds(1.0f);
  snap("quests");
  press(Buttons::AcceptQuest);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_TRUE(QuestsClient::instance->isQuestAccepted());

  // A pot published: the name typed once, the send page, the result page.
  press(Buttons::YourCollection);
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  press(Buttons::Comunity);
  ASSERT_EQ(menu->menu_state, MenuState::ShareWelcome);
  play(fmt::format("at {:.3f} type {}\n", Time::time() + 0.1f, s.language[0] == 'A' ? "سلمى" : "Маша"));
  seconds(0.3f);
  snap("sign_in");
  press(Buttons::Yes);
  ASSERT_EQ(menu->menu_state, MenuState::GlazelyPageSend);
  seconds(0.5f);
  snap("send");
  press(Buttons::Yes);
  ASSERT_TRUE(runUntil([&] { return menu->menu_state == MenuState::GlazelyPageSendSuccess && !menu->menu_is_being_switched; }, 20));
  seconds(0.5f);
  snap("result");
  EXPECT_NE(fetch(portal->url("/gallery/filter/by/date-desc")).find(s.language[0] == 'A' ? "سلمى" : "Маша"),
            std::string::npos);

  // The About page, where the portal name can be changed later.
  menu->SwitchToMainMenu();
  settle();
  press(Buttons::About);
  ASSERT_EQ(menu->menu_state, MenuState::About);
  seconds(0.5f);
  snap("about");
}

INSTANTIATE_TEST_SUITE_P(Screens, OnlineSession,
                         ::testing::Values(Session{"Russian", 540, 960}, Session{"Arabic", 1280, 720},
                                           Session{"Arabic", 540, 960}, Session{"Russian", 1280, 720}),
                         [](const auto& info) {
                           return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace glz::test
