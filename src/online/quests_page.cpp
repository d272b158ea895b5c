/*
 * Drives the quest sheet from the moment it opens until it fades out. onWlotStart resets the
 * sheet, shows a waiting reply, starts the countdown and asks QuestsClient for two counters, whose
 * answers arrive later through callbacks. InitPaper then sets the cached picture and starts the
 * fade-in, and _EnableAcceptButton follows it to reveal the reward and perhaps the button. The
 * fade itself is only state set by fadeTo; update moves it forward frame by frame, and onWylot
 * uses the same state to fade back out.
 */
#include "online/quests_page.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "online/quests_client.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(QuestsPage, Component) {
  t.field("QuestPicture", &QuestsPage::QuestPicture);
  t.field("QuestPictureRamka", &QuestsPage::QuestPictureRamka);
  t.field("ReplyRamka", &QuestsPage::ReplyRamka);
  t.field("RewardRoot", &QuestsPage::RewardRoot);
  t.field("RewardValue", &QuestsPage::RewardValue);
  t.field("AcceptButton", &QuestsPage::AcceptButton);
  t.field("TimerText", &QuestsPage::TimerText);
  t.field("AcceptedText", &QuestsPage::AcceptedText);
  t.field("SuccessfulText", &QuestsPage::SuccessfulText);
  t.field("ReplyPositive", &QuestsPage::ReplyPositive);
  t.field("ReplyNegative", &QuestsPage::ReplyNegative);
  t.field("Reply", &QuestsPage::Reply);
  t.method("onWlotStart", &QuestsPage::onWlotStart);
  t.method("onWylot", &QuestsPage::onWylot);
  t.method("InitPaper", &QuestsPage::InitPaper);
  t.method("_EnableAcceptButton", &QuestsPage::_EnableAcceptButton);
  t.method("UpdateTimer", &QuestsPage::UpdateTimer);
}

namespace {

void show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

void setText(TextMesh* t, const std::string& text) {
  if (t) t->text = std::string(QuestsPage::kColorOpen) + text + QuestsPage::kColorClose;
}

void setAlpha(GameObject* o, float a) {
  if (!o) return;
  if (Renderer* r = o->getComponent<Renderer>())
    if (auto m = r->sharedMaterial()) m->setColor(Color{1, 1, 1, a});
}

// mktime normalises the raised day, so 31 January becomes 32 January and then 1 February. With
// tm_isdst at -1 it works out daylight saving for that date itself, which keeps the result right
// across a clock change.
long nextLocalMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_mday += 1;
  local.tm_isdst = -1;
  return long(std::mktime(&local));
}

}  // namespace

// 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours are not
// wrapped at 24.
std::string QuestsPage::countdownText(long r) {
  if (r <= 0) return "00:00:00";
  return fmt::format("{:02}:{:02}:{:02}", r / 3600, (r / 60) % 60, r % 60);
}

// Float division by zero is let through and sorted out afterwards: 0 of 0 is NaN and gives 1, 5 of
// 0 is infinite and gives 100. 1 of 8 is 12.5 and rounds to the even 12.
int QuestsPage::successShare(int successful, int accepted) {
  const float share = float(successful) / float(accepted) * 100.0f;
  if (std::isnan(share)) return 1;
  if (std::isinf(share)) return share > 0 ? 100 : 1;
  const float rounded = std::nearbyint(std::clamp(share, 1.0f, 100.0f));  // halves to even
  return int(std::clamp(rounded, 1.0f, 100.0f));
}

// With 4 entries the draw is taken modulo 3: 7 picks entry 1, and -5 leaves -2, which is negated
// to 2. Fewer than two entries return 0 early, which also avoids a modulo by zero.
size_t QuestsPage::replyIndex(int draw, size_t entries) {
  if (entries < 2) return 0;
  return size_t(draw < 0 ? -(long(draw) % long(entries - 1)) : draw % int(entries - 1));
}

void QuestsPage::awake() {
  show(ReplyRamka, false);
  show(RewardRoot, false);
}

void QuestsPage::set_picture_alpha(float a) {
  alpha_ = a;
  setAlpha(QuestPicture, a);
  setAlpha(QuestPictureRamka, a);
}

// Starts from the current alpha, so a fade that interrupts another carries on without a jump.
void QuestsPage::fadeTo(float target, float seconds) {
  fadeFrom_ = alpha_;
  fadeTo_ = target;
  fadeTime_ = 0;
  fadeLength_ = seconds;
  fading_ = true;
}

void QuestsPage::showReply(const std::vector<std::string>& ids) {
  show(ReplyRamka, true);
  // Returning here leaves the new-reply value in the store as it was; it is reset only once a text
  // has been set.
  if (!Reply || ids.empty()) return;
  Reply->setNewTextID(ids[replyIndex(SaveGame::QuestReplyLos(), ids.size())]);
  Reply->UpdateLanguage();
  Reply->FormatText(std::to_string(SaveGame::QuestReward()));
  SaveGame::QuestNewReply(0);
}

void QuestsPage::onWlotStart() {
  set_picture_alpha(0);
  // Stops a fade-out still running from an earlier close, which would otherwise overwrite the zero
  // alpha in update.
  fading_ = false;
  show(RewardRoot, false);
  show(AcceptButton, false);
  show(ReplyRamka, false);
  if (SaveGame::QuestActiveCompleted() == 1) showReply(ReplyNegative);
  else if (SaveGame::QuestActiveCompleted() == 2) showReply(ReplyPositive);
  invoke("InitPaper", 0.1f);
  SaveGame::QuestNewLoaded(0);
  midnight_ = nextLocalMidnight();
  // Cancelled first so that reopening the page does not stack a second repeating timer. The direct
  // call fills the text at once, as the first repeat comes a second later.
  cancelInvoke("UpdateTimer");
  UpdateTimer();
  invokeRepeating("UpdateTimer", 1.0f, 1.0f);
  if (RewardValue) RewardValue->text = std::to_string(SaveGame::QuestReward());
  // The dashes stay for a counter that gives no number, because its callback then never runs.
  SetRankingTexts("---", "---");
  if (QuestsClient* client = QuestsClient::instance) {
    const int day = client->quest_day;
    client->GetCounter(QuestsClient::counterId(day, false), [this](int v) { OnAcceptedCounter(v); });
    client->GetCounter(QuestsClient::counterId(day, true), [this](int v) { OnSuccessfulCounter(v); });
  }
}

void QuestsPage::InitPaper() {
  fadeTo(1, 0.8f);
  QuestsClient* client = QuestsClient::instance;
  if (client && client->isQuestCached() && QuestPicture)
    if (auto picture = client->getQuestImage(true))
      if (Renderer* r = QuestPicture->getComponent<Renderer>())
        if (auto m = r->sharedMaterial()) m->setTexture("_MainTex", picture);
  invoke("_EnableAcceptButton", 0.1f);
}

void QuestsPage::_EnableAcceptButton() {
  QuestsClient* client = QuestsClient::instance;
  // Nothing to accept while no quest is cached.
  show(AcceptButton, client && client->isQuestCached() && !client->isQuestAccepted());
  show(RewardRoot, true);
}

void QuestsPage::UpdateTimer() { setText(TimerText, countdownText(midnight_ - long(std::time(nullptr)))); }

void QuestsPage::SetRankingTexts(const std::string& accepted, const std::string& completed) {
  setText(AcceptedText, accepted);
  setText(SuccessfulText, completed);
}

void QuestsPage::OnAcceptedCounter(int value) {
  current_accepted_counter = value;
  setText(AcceptedText, std::to_string(value));
}

void QuestsPage::OnSuccessfulCounter(int value) {
  current_successful_counter = value;
  setText(SuccessfulText, std::to_string(successShare(value, current_accepted_counter)));
}

void QuestsPage::onWylot() {
  fadeTo(0, 0.7f);
  cancelInvoke("UpdateTimer");
}

void QuestsPage::update() {
  if (!fading_) return;
  fadeTime_ += Time::deltaTime();
  const float t = fadeLength_ > 0 ? std::min(1.0f, fadeTime_ / fadeLength_) : 1.0f;
  const float u = 1 - t;
  // Halfway through, u is 0.5 and the factor 1 - 0.125 = 0.875, so most of the change comes early.
  set_picture_alpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * (1 - u * u * u));  // cubic ease-out
  if (t >= 1) fading_ = false;
}

}  // namespace glz
