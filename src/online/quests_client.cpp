/*
 * Keeps a quest of the day in two copies, a cached one as downloaded and an active one the player
 * accepted, each a set of SaveGame entries plus an image file. CalcQuestDay sets the day that
 * PrepareQuest then compares and downloads by. The quests service names a user and a pot, after
 * which the record and the picture are fetched from the portal side by side; whichever completes
 * the cache emits OnQuestDataReady. Accepting copies the cached quest to the active one, and
 * accepting and rewarding each try to raise a counter on the quests service.
 */
#include "online/quests_client.h"

#include <algorithm>

#include "online/online_answers.h"
#include "online/online_services.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/net/www.h"
#include "platform/render/texture.h"

namespace glz {

GLZ_REGISTER(QuestsClient, Component) {
  t.method("CalcQuestDay", &QuestsClient::CalcQuestDay);
  t.method("PrepareQuest", &QuestsClient::PrepareQuest);
  t.method("AcceptQuest", &QuestsClient::AcceptQuest);
  t.method("DisposeQuest", &QuestsClient::DisposeQuest);
  t.method("GiveReward", &QuestsClient::GiveReward);
  t.method("ClearQuests", &QuestsClient::ClearQuests);
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) {
  // January and February count to the year before, so a shifted year starts in March and a leap
  // day falls at its end.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are moved by 399 to round down instead.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // With March as month 0 this gives the days before the month: April gives (153 + 2) / 5 = 31 and
  // May (306 + 2) / 5 = 61.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the count for 1970-01-01, which therefore comes out
  // as 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

int QuestsClient::questDay(CalendarDate date) {
  const long d = daysFromCivil(date.year, date.month, date.day) -
                 daysFromCivil(kFirstQuestDay.year, kFirstQuestDay.month, kFirstQuestDay.day);
  // The difference is 0 on kFirstQuestDay and negative before it; both become 1, and a clock set
  // far ahead stops at 100000.
  return int(std::clamp(d, 1L, 100000L));
}

// Day 12 gives "quest:12:accepted_counter", or "quest:12:successful_counter" for a finished quest.
std::string QuestsClient::counterId(int day, bool successful) {
  return "quest:" + std::to_string(day) + (successful ? ":successful_counter" : ":accepted_counter");
}

std::string QuestsClient::QuestCacheImagePath() { return kCacheImage; }
std::string QuestsClient::QuestActiveImagePath() { return kActiveImage; }

void QuestsClient::awake() {
  errorConnection_ = OnQuestDataError.connect([](const std::string& error) { Log::warning("Quests: " + error); });
}

void QuestsClient::onDestroy() { OnQuestDataError.disconnect(errorConnection_); }

void QuestsClient::CalcQuestDay() {
  quest_day = questDay(Time::today());
  Log::info("quest_day = " + std::to_string(quest_day));
  // A change of day drops the accepted quest together with the cached one.
  if (SaveGame::QuestCachedID() != quest_day) DisposeQuest();
}

// Record and picture arrive by separate downloads, so the quest counts as cached only when both
// are there.
bool QuestsClient::isQuestCached() const {
  return !SaveGame::QuestCachedPot().empty() && Files::exists(kCacheImage);
}

bool QuestsClient::isQuestAccepted() const {
  return !SaveGame::QuestActivePot().empty() && Files::exists(kActiveImage);
}

void QuestsClient::PrepareQuest() {
  if (isQuestCached() && SaveGame::QuestCachedID() == quest_day) {
    ReadyCheck();
    return;
  }
  // One caching at a time; a visit while it runs waits for it.
  if (isRoutineRunning("CacheQuest")) return;
  // The day is handed over by value, so a running download keeps its day even if quest_day changes
  // meanwhile.
  startRoutine("CacheQuest", CacheQuest(quest_day));
}

void QuestsClient::ReadyCheck() {
  if (isQuestCached()) OnQuestDataReady.emit();
}

Routine QuestsClient::CacheQuest(int day) {
  // The old record and image go before anything is requested; otherwise a new record could pair
  // with the previous picture and pass as a complete quest.
  SaveGame::QuestCachedPot("");
  Files::remove(kCacheImage);
  // The id is set before the data is in. PrepareQuest also asks isQuestCached, so a failed
  // download does not pass for a finished one and the next visit can try again.
  SaveGame::QuestCachedID(day);
  const std::string quests = online::baseUrl(OnlineService::Quests);
  if (quests.empty()) {
    OnQuestDataError.emit("www.error = no quests address is set for this build");
    co_return;
  }
  auto www = WWW::get(quests + "getquest/" + std::to_string(day), online::smallRequest());
  co_await *www;
  if (!www->succeeded()) {
    online::logFailure(*www);
    OnQuestDataError.emit("www.error = " + www->error());
    co_return;
  }
  std::string error;
  const auto answer = readQuestAnswer(www->text(), error);
  if (!answer) {
    online::logFailure(www->url(), error);
    OnQuestDataError.emit(error);
    co_return;
  }
  if (!online::reachable(OnlineService::Portal)) co_return;
  // The reward is drawn once per caching and stored; GiveReward later pays this amount.
  SaveGame::QuestReward(Random::Range(kMinRewardCoins, kMaxRewardCoins + 1));
  SaveGame::QuestReplyLos(Random::Range(0, 100000));
  const std::string portal = online::baseUrl(OnlineService::Portal) + "/public/pots/" + answer->user + "/";
  // The running number gives these routines distinct names, while "CacheQuest" keeps a fixed one
  // that PrepareQuest can look for.
  startRoutine("QuestRecord" + std::to_string(++routines_), FetchRecord(portal + answer->pot + ".xml"));
  startRoutine("QuestPicture" + std::to_string(++routines_),
               FetchPicture(portal + answer->user + "-" + answer->pot + "-256.jpg"));
}

Routine QuestsClient::FetchRecord(std::string url) {
  auto www = WWW::get(url, online::smallRequest());
  co_await *www;
  if (!www->succeeded()) {
    online::logFailure(*www);
    OnQuestDataError.emit("www.error = " + www->error());
    co_return;
  }
  if (www->text().empty()) co_return;
  // The record is what the player will be asked to make: one that does not
  // read is no quest (the cache stays incomplete and is asked for again).
  SaveGame::QuestCachedPot(www->text());
  // The record is checked by reading it back from the save under its key, which is why it is
  // stored first and emptied again when it does not read.
  if (!SaveGame::GetObject("QuestCachedPot")) {
    SaveGame::QuestCachedPot("");
    online::logFailure(url, "the quest pot is no pot record");
    OnQuestDataError.emit("the quest pot is no pot record");
    co_return;
  }
  ReadyCheck();
}

Routine QuestsClient::FetchPicture(std::string url) {
  auto www = WWW::get(url, online::pictureRequest());
  // The request is already under way, so the two seconds are a minimum and not an addition: an
  // answer after one second is handled after two, one after five seconds after five.
  co_await waitSeconds(2.0f);
  co_await *www;
  if (!www->succeeded()) {
    online::logFailure(*www);
    OnQuestDataError.emit("www.error = " + www->error());
    co_return;
  }
  // Only a picture is kept: the page and the order show it.
  if (!www->texture()) {
    online::logFailure(url, "the quest picture is no picture");
    OnQuestDataError.emit("the quest picture is no picture");
    co_return;
  }
  // The received bytes are kept unchanged. If the write fails, the quest is neither flagged as new
  // nor announced.
  if (!Files::writeBytes(kCacheImage, www->bytes())) co_return;
  SaveGame::QuestNewLoaded(1);
  ReadyCheck();
}

void QuestsClient::AcceptQuest() {
  SaveGame::QuestActiveID(SaveGame::QuestCachedID());
  SaveGame::QuestActivePot(SaveGame::QuestCachedPot());
  SaveGame::QuestActiveMail(SaveGame::QuestCachedMail());
  SaveGame::QuestActiveCompleted(0);
  // Copied, not moved, so the quest still counts as cached and PrepareQuest does not download it
  // again the same day.
  if (Files::exists(kCacheImage)) Files::copy(kCacheImage, kActiveImage);
  IncQuestCounter(counterId(quest_day, false));
}

// The cached record text stays, but with its image gone isQuestCached reports false, and
// CacheQuest empties the text before the next download.
void QuestsClient::DisposeQuest() {
  SaveGame::QuestActiveID(-1);
  SaveGame::QuestActivePot("");
  SaveGame::QuestActiveMail("");
  SaveGame::QuestActiveCompleted(0);
  SaveGame::QuestCachedID(-1);
  Files::remove(kCacheImage);
  Files::remove(kActiveImage);
}

void QuestsClient::ClearQuests() {
  SaveGame::QuestActiveID(-1);
  SaveGame::QuestCachedID(-1);
  SaveGame::QuestActivePot("");
  SaveGame::QuestCachedPot("");
  SaveGame::QuestActiveCompleted(0);
  Files::remove(kCacheImage);
  Files::remove(kActiveImage);
}

// The payment does not depend on the counter: when the quests service is not reachable, the raise
// is skipped and the stored reward is still added.
void QuestsClient::GiveReward() {
  IncQuestCounter(counterId(quest_day, true));
  SaveGame::changeKapucha(SaveGame::QuestReward());
}

// Null when the file is missing or does not decode, so the caller has to test the result.
std::shared_ptr<Texture> QuestsClient::getQuestImage(bool cached) {
  const char* file = cached ? kCacheImage : kActiveImage;
  const auto bytes = Files::readBytes(file);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Texture2D>(2, 2);
  if (!texture->loadImage(*bytes)) return nullptr;
  return texture;
}

// The callback runs in a later frame, and not at all when the service is unreachable, the request
// fails or the answer is no number, so a caller must not depend on it being called.
void QuestsClient::GetCounter(const std::string& counter_id, std::function<void(int)> callback) {
  if (!online::reachable(OnlineService::Quests)) return;
  startRoutine("QuestCounter" + std::to_string(++routines_),
               ReadCounter(online::baseUrl(OnlineService::Quests) + "getcounter/" + counter_id, std::move(callback)));
}

// Address and callback are taken by value because the coroutine outlives the call that started it;
// a reference could dangle by the time the answer arrives.
Routine QuestsClient::ReadCounter(std::string url, std::function<void(int)> callback) {
  auto www = WWW::get(url, online::smallRequest());
  co_await *www;
  if (!www->succeeded()) {
    online::logFailure(*www);
    co_return;
  }
  const auto value = readCounter(www->text());
  if (!value) {
    online::logFailure(url, "the counter is no number");
    co_return;
  }
  if (callback) callback(*value);
}

// A raise is tried once: it is dropped when the service is unreachable, and a failed request is
// only logged.
void QuestsClient::IncQuestCounter(const std::string& counter_id) {
  if (!online::reachable(OnlineService::Quests)) return;
  startRoutine("QuestRaise" + std::to_string(++routines_),
               RaiseCounter(online::baseUrl(OnlineService::Quests) + "messagereceiver/", counter_id));
}

Routine QuestsClient::RaiseCounter(std::string url, std::string counter_id) {
  WWWForm form;
  form.addField("key", counter_id);
  auto www = WWW::post(url, form, online::smallRequest());
  co_await *www;
  if (!www->succeeded()) online::logFailure(*www);
}

}  // namespace glz
