#pragma once
// The daily quest: every calendar day the quests service names one pot that
// another player published; the game caches its record and picture, the
// player may accept it, and a pot sent for it later that is close enough
// pays the reward (order evaluation calls GiveReward).
//
// The quest day is the number of whole days from 1 August 2013 to today's
// local date, clamped to 1..100000. Quest state lives in the game-state store
// ("QuestCachedID", "QuestCachedPot", "QuestActive...", "QuestReward", ...)
// and two pictures in the data folder, "QuestCache.jpg" and
// "QuestActive.jpg". A download that fails leaves the cache incomplete, so
// the next PrepareQuest tries again; nothing the player has is changed by a
// failure.
#include <functional>
#include <memory>
#include <string>

#include "mail/order_ports.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace glz {

class Texture2D;

class QuestsClient : public Component, public Manager<QuestsClient>, public QuestOrderPort {
  GLZ_COMPONENT(QuestsClient)
public:
  static constexpr const char* kCacheImage = "QuestCache.jpg";
  static constexpr const char* kActiveImage = "QuestActive.jpg";
  static constexpr CalendarDate kFirstQuestDay{2013, 8, 1};
  static constexpr int kMinRewardCoins = 300;
  static constexpr int kMaxRewardCoins = 1199;

  static inline Signal<> OnQuestDataReady;
  static inline Signal<std::string> OnQuestDataError;

  int quest_day = 1;

  // Whole days from the first quest day to `date`, clamped to 1..100000.
  static int questDay(CalendarDate date);
  static std::string counterId(int day, bool successful);

  void CalcQuestDay();
  void PrepareQuest();
  bool isQuestCached() const;
  bool isQuestAccepted() const override;
  void AcceptQuest();
  void DisposeQuest();
  void GiveReward() override;
  std::shared_ptr<Texture> getQuestImage(bool cached) override;
  // Reads a counter of the quests service; `callback` runs only for a counter
  // that came back as a number.
  void GetCounter(const std::string& counter_id, std::function<void(int)> callback);
  void IncQuestCounter(const std::string& counter_id);
  void ClearQuests();
  static std::string QuestCacheImagePath();
  static std::string QuestActiveImagePath();

  void awake() override;
  void onDestroy() override;

private:
  Routine CacheQuest(int day);
  Routine FetchRecord(std::string url);
  Routine FetchPicture(std::string url);
  Routine ReadCounter(std::string url, std::function<void(int)> callback);
  Routine RaiseCounter(std::string url, std::string counter_id);
  void ReadyCheck();
  int errorConnection_ = 0;
  int routines_ = 0;  // names the routines, which run side by side
};

}  // namespace glz
