// The inert achievement facade: what it is told, under which conditions.
#include <gtest/gtest.h>

#include <map>

#include "persistence/achievement_port.h"
#include "services/achievements.h"
#include "support/test_world.h"

namespace glz {
namespace {

using Report = GameCenterObject::Report;
using Kind = Report::Kind;

// An expected achievement record. Its score is 0, where S carries the submitted value, so one list
// can mix both kinds.
Report A(const char* id) { return {Kind::Achievement, id, 0}; }
Report S(const char* id, int score) { return {Kind::Score, id, score}; }

// The facade is not made in SetUp but on the first call of facade(), so a test that never calls it
// runs with no facade in the world.
class AchievementsTest : public test::WorldTest {
protected:
  // Builds the object from scene JSON once and hands back the same component afterwards, so calls
  // within one test share a single list of reports. gc is a plain pointer that owns nothing.
  GameCenterObject& facade() {
    if (!gc) {
      auto objs = build(R"({"objects": [{"name": "GameCenter", "components": [{"type": "GameCenterObject"}]}]})");
      gc = objs[0]->getComponent<GameCenterObject>();
    }
    return *gc;
  }
  GameCenterObject* gc = nullptr;
};

// Each row fires one condition and compares the whole list, order included: scores come before
// achievements, and an empty list demands silence.
TEST_F(AchievementsTest, ConditionsReportTheirIdentifiers) {
  struct Case {
    const char* moment;
    // A plain function pointer, so the row lambdas cannot capture. Each row writes its arguments
    // into the call itself.
    void (*report)();
    std::vector<Report> expected;
  };
  // Rows sit on both sides of a threshold: a sale of 499 gives two scores, and 500 adds KVX_H03.
  // The pot conditions are "at least", not "exactly": the hundredth pot reports KVX_E01 again next
  // to KVX_H02.
  const Case cases[] = {
      {"second pot fired", [] { achievements::KilnFinished(2); }, {S("id.kvx.PotsTotal", 2)}},
      {"third pot fired", [] { achievements::KilnFinished(3); }, {S("id.kvx.PotsTotal", 3), A("KVX_E01")}},
      {"hundredth pot fired", [] { achievements::KilnFinished(100); },
       {S("id.kvx.PotsTotal", 100), A("KVX_E01"), A("KVX_H02")}},
      {"sale of 499", [] { achievements::PotSold(499, 1200); },
       {S("id.kvx.CoinsTotal", 1200), S("id.kvx.MaxPrice", 499)}},
      {"sale of 500", [] { achievements::PotSold(500, 1201); },
       {S("id.kvx.CoinsTotal", 1201), S("id.kvx.MaxPrice", 500), A("KVX_H03")}},
      {"balance 9999", [] { achievements::CoinsChanged(9999); }, {}},
      {"balance 10000", [] { achievements::CoinsChanged(10000); }, {A("KVX_H04")}},
      {"plain pot ready", [] { achievements::PotReady(false, false); }, {}},
      {"black pot of three paints", [] { achievements::PotReady(true, true); }, {A("KVX_S05"), A("KVX_E03")}},
      {"order at nine stars", [] { achievements::OrderSent(false); }, {}},
      {"order at ten stars", [] { achievements::OrderSent(true); }, {A("KVX_H01")}},
      {"published", [] { achievements::PotPublished(4); }, {S("id.kvx.SharedTotal", 4)}},
      {"community page", [] { achievements::CommunitySendPageOpened(); }, {A("KVX_S03")}},
      {"photo", [] { achievements::CollectionPhotoTaken(); }, {A("KVX_E02")}},
      {"menu, mails left", [] { achievements::MainMenuVisited(false); }, {}},
      {"menu, every mail", [] { achievements::MainMenuVisited(true); }, {A("KVX_H05")}},
      {"collection with room", [] { achievements::CollectionShown(4, 5); }, {}},
      {"collection full", [] { achievements::CollectionShown(5, 5); }, {A("KVX_S01")}},
      {"more games", [] { achievements::MoreGamesOpened(); }, {A("KVX_S02")}},
      {"wheel twists", [] { achievements::WheelTwisted(); }, {A("KVX_S04")}},
      {"greek sold out", [] { achievements::CategorySoldOut(ShopCategory::WzorkiGreek); }, {A("KVX_E11")}},
      {"clays sold out", [] { achievements::CategorySoldOut(ShopCategory::Glinki); }, {A("KVX_M05")}},
      {"modern sold out", [] { achievements::CategorySoldOut(ShopCategory::WzorkiModern); }, {}},
  };
  GameCenterObject& g = facade();
  for (const Case& c : cases) {
    // The rows share one facade. Without this the second row would still hold the first row's
    // score of 2 and fail.
    g.clearReports();
    c.report();
    EXPECT_EQ(std::vector<Report>(g.reports().begin(), g.reports().end()), c.expected) << c.moment;
  }
  // clearReports empties the list but not the log, so lines from rows long past can still be found
  // here.
  EXPECT_TRUE(log->contains("GameCenter: achievement KVX_E11 (no service on this platform)"));
  EXPECT_TRUE(log->contains("GameCenter: score id.kvx.PotsTotal = 100 (no service on this platform)"));
}

TEST_F(AchievementsTest, EveryShopCategoryHasItsBuyOutAchievementOrNone) {
  // Categories left out of this table must have no achievement; WzorkiModern is one of them.
  const std::map<ShopCategory, std::string> table = {
      {ShopCategory::Farby, "KVX_E04"},         {ShopCategory::WzorkiBasic, "KVX_E05"},
      {ShopCategory::WzorkiAfrican, "KVX_E06"}, {ShopCategory::WzorkiAztec, "KVX_E07"},
      {ShopCategory::WzorkiCeltic, "KVX_E08"},  {ShopCategory::WzorkiChinese, "KVX_E09"},
      {ShopCategory::WzorkiEgyptian, "KVX_E10"}, {ShopCategory::WzorkiGreek, "KVX_E11"},
      {ShopCategory::WzorkiJapanese, "KVX_E12"}, {ShopCategory::WzorkiKids, "KVX_E13"},
      {ShopCategory::WzorkiNativeAmerican, "KVX_E14"}, {ShopCategory::WzorkiNeanderthal, "KVX_E15"},
      {ShopCategory::WzorkiPolish, "KVX_M01"},  {ShopCategory::WzorkiHindi, "KVX_M02"},
      {ShopCategory::WzorkiIslamic, "KVX_M03"}, {ShopCategory::Ornaments, "KVX_M04"},
      {ShopCategory::Glinki, "KVX_M05"}};
  // Walks the enum by number, which needs its values to run from 0 without gaps. A new category
  // that gets an identifier fails here until the table lists it.
  for (int v = 0; v < kShopCategoryCount; ++v) {
    const char* id = achievements::forSoldOutCategory(ShopCategory(v));
    auto it = table.find(ShopCategory(v));
    const std::string expected = it == table.end() ? "" : it->second;
    // A null id becomes "" first, because building a std::string from null is undefined. Null and
    // an empty id therefore both count as none.
    EXPECT_EQ(std::string(id ? id : ""), expected) << kShopCategoryNames[v];
  }
}

// The calls are ones that would report if a facade existed: 500 pots passes the thresholds of 3
// and 100, and Farby has KVX_E04. Silence can then come only from the missing facade.
TEST_F(AchievementsTest, WithoutAFacadeNothingIsReported) {
  ASSERT_EQ(GameCenterObject::instance, nullptr);
  ASSERT_EQ(AchievementPort::current(), nullptr);
  achievements::KilnFinished(500);
  achievements::CategorySoldOut(ShopCategory::Farby);
  EXPECT_FALSE(log->contains("GameCenter"));
}

TEST_F(AchievementsTest, IsInertAsDesignedAndOutlivesItsScene) {
  GameCenterObject& g = facade();
  EXPECT_EQ(GameCenterObject::instance, &g);
  // The game-state store reaches it through its port.
  EXPECT_EQ(AchievementPort::current(), &g);
  EXPECT_TRUE(g.internetReachability);
  EXPECT_FALSE(g.isGCReady());
  // The login call is pending after the first frame and gone 360 frames later, yet isGCReady stays
  // false throughout.
  frames(1);
  EXPECT_TRUE(g.isInvoking("_Login"));
  frames(6 * 60);
  EXPECT_FALSE(g.isInvoking("_Login"));
  EXPECT_FALSE(g.isGCReady());
  EXPECT_TRUE(g.score_queue.empty());
  EXPECT_TRUE(g.achievement_queue.empty());

  // The failure callbacks need no earlier request. Two go by method name, so renaming those
  // methods breaks this test at run time, not at compile time.
  g.onPlayerFailedToAuthenticate("no network");
  g.callMethod("reportScoreFailed", std::string("x"));
  g.callMethod("reportAchievementFailed", std::string("y"));
  for (const char* line : {"onPlayerFailedToAuthenticate", "reportScoreFailed", "reportAchievementFailed"})
    EXPECT_TRUE(log->contains(line)) << line;

  // Lowered by hand first, since the flag already starts true and the check below would otherwise
  // prove nothing.
  g.internetReachability = false;
  g.callMethod("checkInternet");
  EXPECT_TRUE(g.internetReachability);

  EXPECT_TRUE(g.gameObject().survivesSceneLoad());
}

TEST_F(AchievementsTest, KeepsOnlyTheLatestReports) {
  GameCenterObject& g = facade();
  // Ten more than the list holds: scores 0 to 9 drop off the front, leaving 10 as the oldest and
  // kKeptReports + 9 as the newest.
  for (int i = 0; i < int(GameCenterObject::kKeptReports) + 10; ++i) g.SubmitHighscore("id.kvx.PotsTotal", i);
  // Stops the test on a wrong size, because front() and back() on an empty list are undefined.
  ASSERT_EQ(g.reports().size(), GameCenterObject::kKeptReports);
  EXPECT_EQ(g.reports().front().score, 10);
  EXPECT_EQ(g.reports().back().score, int(GameCenterObject::kKeptReports) + 9);
}

}  // namespace
}  // namespace glz
