/*
 * Turns game events into score and achievement reports and keeps the latest of them in memory. The
 * event functions test a threshold or flag and pass an id to submit or score, which go on only if
 * a facade exists; the facade logs the report and record appends it to a bounded queue. Repeats
 * are not filtered, so an achievement whose condition still holds is recorded again at the next
 * such event. GameCenterSpawn creates the facade, so its awake has to run before the first event
 * that should be recorded.
 */
#include "services/achievements.h"

#include <array>
#include <utility>

namespace glz {

// These strings are the names used for lookup by text, so the "_Login" here has to stay the same
// as the one start() passes to invoke.
GLZ_REGISTER(GameCenterObject, Component) {
  t.field("internetReachability", &GameCenterObject::internetReachability);
  t.method("Login", &GameCenterObject::Login);
  t.method("_Login", &GameCenterObject::_Login);
  t.method("ShowLeaderBoards", &GameCenterObject::ShowLeaderBoards);
  t.method("ShowAchievements", &GameCenterObject::ShowAchievements);
  t.method("checkInternet", &GameCenterObject::checkInternet);
  t.method("_SubmitQueuedHighscore", &GameCenterObject::_SubmitQueuedHighscore);
  t.method("_SubmitQueuedAchievement", &GameCenterObject::_SubmitQueuedAchievement);
  t.method("onPlayerAuthenticated", &GameCenterObject::onPlayerAuthenticated);
  t.method("onPlayerFailedToAuthenticate", &GameCenterObject::onPlayerFailedToAuthenticate);
  t.method("reportScoreFinished", &GameCenterObject::reportScoreFinished);
  t.method("reportScoreFailed", &GameCenterObject::reportScoreFailed);
  t.method("reportAchievementFinished", &GameCenterObject::reportAchievementFinished);
  t.method("reportAchievementFailed", &GameCenterObject::reportAchievementFailed);
}

GLZ_REGISTER(GameCenterSpawn, Component) {}

void GameCenterSpawn::awake() {
  // Without this test every scene holding a spawner would add another facade, and the reports
  // would be split between them.
  if (GameCenterObject::instance) return;
  GameObject& facade = GameObject::create("GameCenterObject");
  facade.addComponent<GameCenterObject>();
}

void GameCenterObject::awake() {
  // The facade lives for the whole run; only a root object can outlive its scene.
  if (!transform().parent()) GameObject::dontDestroyOnLoad(&gameObject());
  internetReachability = true;
  score_queue.clear();
  achievement_queue.clear();
}

// The login is put off by five seconds and named by text, so renaming _Login means changing this
// string too.
void GameCenterObject::start() { invoke("_Login", 5.0f); }

// No service on this platform: logging in, the service's own views and the
// queue senders do nothing, and the facade never becomes ready.
void GameCenterObject::Login() {}
void GameCenterObject::_Login() {}
void GameCenterObject::ShowLeaderBoards() {}
void GameCenterObject::ShowAchievements() {}
void GameCenterObject::_SubmitQueuedHighscore() {}
void GameCenterObject::_SubmitQueuedAchievement() {}

void GameCenterObject::SubmitHighscore(std::string_view leaderboardID, int32_t score) {
  Log::info("GameCenter: score " + std::string(leaderboardID) + " = " + std::to_string(score) +
            " (no service on this platform)");
  record({Report::Kind::Score, std::string(leaderboardID), score});
}

void GameCenterObject::SubmitAchievement(std::string_view achievementID) {
  Log::info("GameCenter: achievement " + std::string(achievementID) + " (no service on this platform)");
  // An achievement has no value, so the score is fixed at 0; two reports of the same achievement
  // then compare equal.
  record({Report::Kind::Achievement, std::string(achievementID), 0});
}

// Makes room before appending, so the queue never exceeds kKeptReports: with 256 reports held, the
// next one drops the oldest and the size stays 256.
void GameCenterObject::record(Report r) {
  // Reports are rare, but a long session must not grow this without bound.
  if (reports_.size() >= kKeptReports) reports_.pop_front();
  reports_.push_back(std::move(r));
}

void GameCenterObject::onPlayerFailedToAuthenticate(std::string) { Log::info("onPlayerFailedToAuthenticate"); }
void GameCenterObject::reportScoreFailed(std::string) { Log::info("reportScoreFailed"); }
void GameCenterObject::reportAchievementFailed(std::string) { Log::info("reportAchievementFailed"); }

namespace achievements {

namespace {

// The null test here and in score() is what lets the event functions run in a scene without a
// facade.
void submit(const char* id) {
  if (auto* gc = GameCenterObject::instance) gc->SubmitAchievement(id);
}
void score(const char* id, int value) {
  if (auto* gc = GameCenterObject::instance) gc->SubmitHighscore(id, value);
}

// The length is written out and must match the rows: with too few rows the rest would be
// zero-filled pairs with a null id. A category belongs in one row only, since the search stops at
// the first match.
constexpr std::array<std::pair<ShopCategory, const char*>, 17> kSoldOut = {{
    {ShopCategory::Farby, "KVX_E04"},
    {ShopCategory::WzorkiBasic, "KVX_E05"},
    {ShopCategory::WzorkiAfrican, "KVX_E06"},
    {ShopCategory::WzorkiAztec, "KVX_E07"},
    {ShopCategory::WzorkiCeltic, "KVX_E08"},
    {ShopCategory::WzorkiChinese, "KVX_E09"},
    {ShopCategory::WzorkiEgyptian, "KVX_E10"},
    {ShopCategory::WzorkiGreek, "KVX_E11"},
    {ShopCategory::WzorkiJapanese, "KVX_E12"},
    {ShopCategory::WzorkiKids, "KVX_E13"},
    {ShopCategory::WzorkiNativeAmerican, "KVX_E14"},
    {ShopCategory::WzorkiNeanderthal, "KVX_E15"},
    {ShopCategory::WzorkiPolish, "KVX_M01"},
    {ShopCategory::WzorkiHindi, "KVX_M02"},
    {ShopCategory::WzorkiIslamic, "KVX_M03"},
    {ShopCategory::Ornaments, "KVX_M04"},
    {ShopCategory::Glinki, "KVX_M05"},
}};

}  // namespace

const char* forSoldOutCategory(ShopCategory category) {
  for (const auto& [c, id] : kSoldOut)
    if (c == category) return id;
  return nullptr;
}

// The total is sent every time, the achievements by threshold: a total of 2 sends the score alone,
// 3 adds kThreePotsFired, and 100 sends both achievements with it.
void KilnFinished(int totalFired) {
  score(kPotsTotal, totalFired);
  if (totalFired > 2) submit(kThreePotsFired);
  if (totalFired > 99) submit(kHundredPotsFired);
}

void PotPublished(int publishedTotal) { score(kSharedTotal, publishedTotal); }

void CommunitySendPageOpened() { submit(kCommunitySend); }

// The limit is inclusive: a price of 500 earns kBigSale, 499 does not. The balance is only sent as
// a score here; the test for kRich is in CoinsChanged.
void PotSold(int price, int balanceAfter) {
  score(kCoinsTotal, balanceAfter);
  score(kMaxPrice, price);
  if (price >= kBigSalePrice) submit(kBigSale);
}

void CoinsChanged(int balance) {
  // Strictly above the limit: 9999 earns nothing, 10000 does.
  if (balance > kRichBalance) submit(kRich);
}

void PotReady(bool wholeBlack, bool used3DifferentColors) {
  if (wholeBlack) submit(kAllBlack);
  if (used3DifferentColors) submit(kThreeColours);
}

void OrderSent(bool allTenStars) {
  if (allTenStars) submit(kTenStarOrder);
}

void CollectionPhotoTaken() { submit(kCollectionPhoto); }

void MainMenuVisited(bool everyMailUnlocked) {
  if (everyMailUnlocked) submit(kAllMails);
}

void CollectionShown(int savedPots, int capacity) {
  // Uses >= so that a collection holding more than its capacity still counts as full.
  if (savedPots >= capacity) submit(kCollectionFull);
}

void MoreGamesOpened() { submit(kMoreGames); }

void WheelTwisted() { submit(kWheelTwists); }

void CategorySoldOut(ShopCategory category) {
  // The null test must stay: submit turns the pointer into a string_view, which is undefined for
  // null.
  if (const char* id = forSoldOutCategory(category)) submit(id);
}

}  // namespace achievements

}  // namespace glz
