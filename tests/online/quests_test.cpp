// The daily quest against the real portal: the day's pot fetched and cached,
// the quests sheet with the counters the portal keeps, accepted, sent and
// paid, and disposed of the next day (the test sets the calendar); and a
// quests service that answers nonsense leaves an incomplete cache that the
// next visit fills.
#include <gtest/gtest.h>

#include "controls/menu_state.h"
#include "mail/order_preview.h"
#include "net/local_server.h"
#include "online/online_answers.h"
#include "online/online_fixture.h"
#include "online/online_services.h"
#include "online/quests_client.h"
#include "online/quests_page.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/text/text_mesh.h"
#include "shell/pages/mainmenu_page.h"
#include "text/text_settings.h"

namespace glz::test {
namespace {

// The helpers look the page components up again at each call, so a test holds no pointer across a
// change of menu page.
class Quests : public OnlineTest {
protected:
  QuestsPage* page() const { return menu->QuestsPage->getComponent<QuestsPage>(); }
  MainmenuPage* mainPage() const { return menu->MainMenuPage->getComponent<MainmenuPage>(); }
  // Counts as the portal itself reports them. A reply that is no number comes back as -1, which
  // equals neither 0 nor 1, so a wait for a count goes on until a real one arrives.
  int portalCounter(int day, bool successful) {
    return readCounter(fetch(portal->url("/quests/getcounter/" + QuestsClient::counterId(day, successful)))).value_or(-1);
  }
  // Presses a button and lets the menu settle before comparing states. A failed ASSERT here leaves
  // only this helper; the calling test still runs on.
  void goTo(Buttons b, MenuState state) {
    menu->HandleButton(b);
    settle();
    ASSERT_EQ(menu->menu_state, state);
  }
};

TEST_F(Quests, TheQuestOfTheDayIsFetchedAcceptedSentPaidAndGoneTheNextDay) {
  startPortal();
  storePots({3});
  ASSERT_TRUE(publish(3, "Basia")) << "another player's pot on the portal";
  const CalendarDate today = utcDay();
  Time::pinToday(&today);
  // The same day number goes into the portal command and is later expected from the client as
  // quest_day, so the calendar is pinned before either is used.
  const int day = QuestsClient::questDay(today);
  // Makes the pot behind /public/pots/1/1.xml the quest of the day; the cached text and picture
  // are compared with that pot's files below.
  ASSERT_EQ(portal->runCommand({"quest", std::to_string(day), "1", "1"}), 0);
  SaveGame::MaxMail(2);
  SaveGame::ReadedMail(2);
  loadWorkshop();
  ASSERT_TRUE(menu->isQuestActive()) << "a quests service is configured";

  // The main menu finds the service and caches the day's quest.
  QuestsClient* client = QuestsClient::instance;
  ASSERT_NE(client, nullptr);
  // The quest comes over the network after the menu has loaded, so the test waits for the cache
  // rather than checking it at once.
  ASSERT_TRUE(runUntil([&] { return client->isQuestCached(); }, 15));
  EXPECT_EQ(client->quest_day, day);
  EXPECT_EQ(SaveGame::QuestCachedID(), day);
  EXPECT_EQ(SaveGame::QuestCachedPot(), fetch(portal->url("/public/pots/1/1.xml")));
  const auto cached = Files::readBytes(QuestsClient::kCacheImage);
  ASSERT_TRUE(cached);
  EXPECT_EQ(std::string(cached->begin(), cached->end()), fetch(portal->url("/public/pots/1/1-1-256.jpg")));
  // The exact reward is not fixed in advance, only its bounds, 300 to 1199 inclusive. Later checks
  // therefore read the amount back from the store.
  EXPECT_GE(SaveGame::QuestReward(), 300);
  EXPECT_LE(SaveGame::QuestReward(), 1199);
  seconds(0.5f);
  EXPECT_TRUE(mainPage()->QuestButton->activeSelf());
  EXPECT_TRUE(mainPage()->NewQuest->activeSelf()) << "a new quest is marked";

  // The sheet: reward, countdown and the portal's counters.
  goTo(Buttons::Quest, MenuState::Quests);
  // The counters arrive after the sheet has opened, and the label includes its colour tags, so the
  // whole marked-up text is compared.
  ASSERT_TRUE(runUntil([&] { return page()->AcceptedText->text == "<color=#191919>0</color>"; }, 5))
      << page()->AcceptedText->text;
  EXPECT_EQ(page()->RewardValue->text, std::to_string(SaveGame::QuestReward()));
  // The countdown is running, so its digits cannot be predicted. Only the length is checked: 15
  // characters of opening tag, 8 of time and 8 of closing tag make 31.
  EXPECT_EQ(page()->TimerText->text.size(), std::string("<color=#191919>00:00:00</color>").size());
  EXPECT_TRUE(page()->AcceptButton->activeSelf());
  EXPECT_EQ(SaveGame::QuestNewLoaded(), 0) << "seen";
  shot("online_quests_sheet");

  // Accepted: counted on the portal, the quest becomes the order.
  goTo(Buttons::AcceptQuest, MenuState::MainMenu);
  EXPECT_TRUE(client->isQuestAccepted());
  ASSERT_TRUE(runUntil([&] { return portalCounter(day, false) == 1; }, 5));

  // The same pot sent from the collection: a success, paid and counted.
  const int coins = SaveGame::getKapucha();
  goTo(Buttons::YourCollection, MenuState::Collection);
  seconds(0.5f);
  menu->HandleButton(Buttons::SellOrdered);
  // Waits for any outcome other than 0 rather than for 2, so a wrong verdict ends the wait and
  // shows its value in the next check.
  ASSERT_TRUE(runUntil([] { return SaveGame::QuestActiveCompleted() != 0; }, 10));
  EXPECT_EQ(SaveGame::QuestActiveCompleted(), 2) << "the pot is the quest's own";
  EXPECT_EQ(SaveGame::getKapucha(), coins + SaveGame::QuestReward());
  EXPECT_EQ(SaveGame::QuestNewReply(), 1);
  ASSERT_TRUE(runUntil([&] { return portalCounter(day, true) == 1; }, 5));
  // Both the sending and the menu switch must be over before further buttons are pressed, or the
  // next press would land in the middle of a transition.
  ASSERT_TRUE(runUntil([] { return !OrderPreview::instance->sending && !GameMenu::instance->menu_is_being_switched; }, 15));
  settle();

  // The answer on the sheet, with the counters: 1 of 1 made it.
  if (menu->menu_state != MenuState::MainMenu) goTo(Buttons::MainMenu, MenuState::MainMenu);
  goTo(Buttons::Quest, MenuState::Quests);
  ASSERT_TRUE(runUntil([&] { return page()->SuccessfulText->text == "<color=#191919>100</color>"; }, 5));
  EXPECT_TRUE(page()->ReplyRamka->activeSelf());
  // The wording of the reply is one of several, so only the reward amount is looked for in it.
  EXPECT_NE(page()->Reply->textMesh->text.find(std::to_string(SaveGame::QuestReward())), std::string::npos);
  // The flag was 1 after the sale; showing the answer on the sheet clears it.
  EXPECT_EQ(SaveGame::QuestNewReply(), 0);
  seconds(0.5f);
  EXPECT_FALSE(page()->AcceptButton->activeSelf()) << "taken already";
  shot("online_quests_reply");

  // The next day: the old quest goes on the next visit of the main menu.
  const CalendarDate tomorrow = utcDay(1);
  // The calendar moves before the main menu is visited, because that visit is what notices that
  // the active quest belongs to an earlier day.
  Time::pinToday(&tomorrow);
  goTo(Buttons::MainMenu, MenuState::MainMenu);
  EXPECT_EQ(SaveGame::QuestActiveID(), -1);
  EXPECT_FALSE(Files::exists(QuestsClient::kActiveImage));
  // Only the old day is ruled out here; what a fetch for the new day has stored by now is left
  // open.
  EXPECT_NE(SaveGame::QuestCachedID(), day);
}

TEST_F(Quests, ABadAnswerLeavesTheCacheIncompleteAndTheNextVisitTriesAgain) {
  LocalServer quests;
  // Atomic because the test changes it while the server's own thread reads it in the handler.
  std::atomic<int> mode{0};
  quests.http.Get(R"(/quests/getquest/(\d+))", [&](const httplib::Request&, httplib::Response& r) {
    if (mode == 0) r.set_content("[\"not\", \"an object\"]", "application/json");
    else if (mode == 1) r.set_content("{\"p1\": \"../../etc\", \"p2\": \"1\"}", "application/json");
    else r.status = 500;
  });
  quests.http.Get(R"(/quests/getcounter/.*)", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("many", "text/plain");
  });
  quests.http.Get("/health", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
  ASSERT_TRUE(quests.start());
  useServices(quests.url(""));
  loadWorkshop();
  QuestsClient* client = QuestsClient::instance;
  // Indexed by mode: each entry is a piece of the log line that the answer with the same number
  // must cause.
  const char* reasons[] = {"not a JSON object", "not a portal id", "500"};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    mode = m;
    client->CalcQuestDay();
    // Calling both steps by hand asks the service again in each round, without leaving the page;
    // the day must be worked out first.
    client->PrepareQuest();
    // The log line is the sign that the answer has been handled. Checking the cache earlier would
    // pass simply because nothing had arrived.
    ASSERT_TRUE(runUntil([&] { return logs->contains(reasons[m]); }, 5));
    EXPECT_FALSE(client->isQuestCached());
    EXPECT_EQ(SaveGame::QuestCachedID(), client->quest_day) << "the day is taken, the cache stays incomplete";
  }
  // A counter that is no number keeps the placeholder.
  goTo(Buttons::Quest, MenuState::Quests);
  // The label is expected not to change, so there is no event to wait for; a fixed second gives
  // the answer "many" time to arrive.
  seconds(1.0f);
  EXPECT_EQ(page()->AcceptedText->text, "<color=#191919>---</color>");
  EXPECT_FALSE(page()->AcceptButton->activeSelf()) << "nothing to accept";
  // The server stops while mode still exists. Locals are destroyed in reverse order, so mode would
  // go before the server whose handler reads it.
  quests.stop();
}

// The count is the number of days since 1 August 2013, held to 1..100000. The first day gives 0
// and is raised to 1, the second gives 1, the third 2. A date before the start is raised to 1 too,
// and 2400 lies some 141000 days on, so it reads as the upper bound.
TEST(QuestDay, CountsWholeDaysFromTheFirstQuestDayClampedFromOne) {
  EXPECT_EQ(QuestsClient::questDay({2013, 8, 1}), 1);
  EXPECT_EQ(QuestsClient::questDay({2013, 8, 2}), 1);
  EXPECT_EQ(QuestsClient::questDay({2013, 8, 3}), 2);
  EXPECT_EQ(QuestsClient::questDay({2012, 1, 1}), 1);
  EXPECT_EQ(QuestsClient::questDay({2014, 8, 1}), 365);
  EXPECT_EQ(QuestsClient::questDay({2400, 1, 1}), 100000);
}

TEST(QuestsSheet, CountdownShareAndReplyPick) {
  EXPECT_EQ(QuestsPage::countdownText(3 * 3600 + 4 * 60 + 5), "03:04:05");
  EXPECT_EQ(QuestsPage::countdownText(0), "00:00:00");
  EXPECT_EQ(QuestsPage::countdownText(-7), "00:00:00");
  // The share is a percentage held to 1..100: 1 of 1000 is 0.1 and shows as 1, while 5 of 2 is 250
  // and shows as 100. With nothing accepted there is no division: 0 successes give 1, and 3 give
  // 100.
  struct { int successful, accepted, share; } cases[] = {
      {1, 2, 50}, {0, 0, 1}, {3, 0, 100}, {1, 1000, 1}, {5, 2, 100}, {1, 8, 12}, {5, 200, 2}};  // 12.5 -> 12, 2.5 -> 2
  for (auto c : cases) EXPECT_EQ(QuestsPage::successShare(c.successful, c.accepted), c.share) << c.successful << "/" << c.accepted;
  // The results match the number modulo one less than the count of answers: 7 % 1 = 0, 5 % 2 = 1
  // and 99999 % 2 = 1.
  EXPECT_EQ(QuestsPage::replyIndex(7, 2), 0u) << "two answers: always the first";
  EXPECT_EQ(QuestsPage::replyIndex(5, 3), 1u);
  EXPECT_EQ(QuestsPage::replyIndex(99999, 3), 1u) << "the last one never";
}

}  // namespace
}  // namespace glz::test
