#pragma once
// GameCenterObject: the one facade through which the game reports
// achievements and leaderboard scores. This platform has no such service, so
// the facade logs in to nothing, answers "not ready" (the main menu keeps its
// leaderboard and achievement buttons hidden) and sends nothing. It still
// writes every report it receives to the log and keeps the latest ones, so
// the calls — the contract a real service would be configured with — can be
// checked.
//
// Callers report through the functions in namespace `achievements` below,
// which test the conditions and reach the facade only when it exists.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "persistence/achievement_port.h"
#include "persistence/catalogue_category.h"
#include "platform/core/engine.h"

namespace glz {

// A pending submission: an achievement (val unused) or a leaderboard score.
struct sGCQueueItem {
  std::string ID;
  float val = 0;
};

class GameCenterObject : public Component, public Manager<GameCenterObject>, public AchievementPort {
  GLZ_COMPONENT(GameCenterObject)
public:
  // One report as the facade received it.
  struct Report {
    enum class Kind { Achievement, Score };
    Kind kind = Kind::Achievement;
    std::string ID;
    int32_t score = 0;
    bool operator==(const Report&) const = default;
  };
  // The facade keeps this many of the latest reports.
  static constexpr size_t kKeptReports = 256;

  std::deque<sGCQueueItem> score_queue;
  std::deque<sGCQueueItem> achievement_queue;
  bool gcLogin = false;
  bool gcAvailable = false;
  // The portal and news buttons show only while this is true.
  bool internetReachability = true;

  void awake() override;
  void start() override;

  void SubmitHighscore(std::string_view leaderboardID, int32_t score);
  void SubmitAchievement(std::string_view achievementID) override;
  void ShowLeaderBoards();
  void ShowAchievements();
  bool isGCReady() const { return false; }
  void Login();
  void _Login();
  void checkInternet() { internetReachability = true; }
  void _SubmitQueuedHighscore();
  void _SubmitQueuedAchievement();

  // Answers of a service; on this platform only the failures say anything.
  void onPlayerAuthenticated() {}
  void onPlayerFailedToAuthenticate(std::string error);
  void reportScoreFinished(std::string /*category*/) {}
  void reportScoreFailed(std::string error);
  void reportAchievementFinished(std::string /*identifier*/) {}
  void reportAchievementFailed(std::string error);

  void onApplicationPause(bool) override {}

  // The latest reports, oldest first.
  const std::deque<Report>& reports() const { return reports_; }
  void clearReports() { reports_.clear(); }

private:
  void record(Report r);
  std::deque<Report> reports_;
};

// Placed in every scene that reports: makes the one facade when the run has
// none yet (the first scene's survives the later loads, so a scene entered
// later finds it and adds no second one).
class GameCenterSpawn : public Component {
  GLZ_COMPONENT(GameCenterSpawn)
public:
  void awake() override;
};

namespace achievements {

// Leaderboards (32-bit integer scores).
inline constexpr const char* kPotsTotal = "id.kvx.PotsTotal";
inline constexpr const char* kSharedTotal = "id.kvx.SharedTotal";
inline constexpr const char* kCoinsTotal = "id.kvx.CoinsTotal";
inline constexpr const char* kMaxPrice = "id.kvx.MaxPrice";

// Achievements.
inline constexpr const char* kThreePotsFired = "KVX_E01";      // more than 2 pots fired
inline constexpr const char* kHundredPotsFired = "KVX_H02";    // more than 99 pots fired
inline constexpr const char* kCollectionPhoto = "KVX_E02";     // a collection photo taken
inline constexpr const char* kThreeColours = "KVX_E03";        // a finished pot with three paints
inline constexpr const char* kAllBlack = "KVX_S05";            // a finished pot painted all black
inline constexpr const char* kTenStarOrder = "KVX_H01";        // an order sent at ten stars
inline constexpr const char* kBigSale = "KVX_H03";             // a pot sold for 500 or more
inline constexpr const char* kRich = "KVX_H04";                // balance above 9999
inline constexpr const char* kAllMails = "KVX_H05";            // every customer mail unlocked
inline constexpr const char* kCollectionFull = "KVX_S01";      // collection full when shown
inline constexpr const char* kMoreGames = "KVX_S02";           // the publisher's games opened
inline constexpr const char* kCommunitySend = "KVX_S03";       // a pot sent to the community page
inline constexpr const char* kWheelTwists = "KVX_S04";         // three quick backward twists

inline constexpr int kBigSalePrice = 500;
inline constexpr int kRichBalance = 9999;  // strictly above

// The achievement for buying out a shop category; null for categories that have none.
const char* forSoldOutCategory(ShopCategory category);

// The reports at the moments the game earns them. Each does nothing when
// there is no facade.
void KilnFinished(int totalFired);                       // after the fired-pot counter grew
void PotPublished(int publishedTotal);                   // community page opened / upload done
void CommunitySendPageOpened();                          // KVX_S03
void PotSold(int price, int balanceAfter);               // auction sale booked
void CoinsChanged(int balance);                          // after a coin change
void PotReady(bool wholeBlack, bool used3DifferentColors);  // the pot is declared finished
void OrderSent(bool allTenStars);
void CollectionPhotoTaken();
void MainMenuVisited(bool everyMailUnlocked);
void CollectionShown(int savedPots, int capacity);
void MoreGamesOpened();
void WheelTwisted();                                     // the third quick backward twist
void CategorySoldOut(ShopCategory category);             // the shop's list of the category is empty

}  // namespace achievements

}  // namespace glz
