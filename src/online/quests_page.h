#pragma once
// The quests page: the day's quest as a newspaper sheet — the quest pot's
// picture, the reward, a countdown to the next quest, how many players took
// today's quest and what share of them made it, the accept button, and the
// customer's answer once a pot was sent for the accepted quest.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;
class TextSettings;

class QuestsPage : public Component {
  GLZ_COMPONENT(QuestsPage)
public:
  GameObject* QuestPicture = nullptr;
  GameObject* QuestPictureRamka = nullptr;
  GameObject* ReplyRamka = nullptr;
  GameObject* RewardRoot = nullptr;
  TextMesh* RewardValue = nullptr;
  GameObject* AcceptButton = nullptr;
  TextMesh* TimerText = nullptr;
  TextMesh* AcceptedText = nullptr;
  TextMesh* SuccessfulText = nullptr;
  std::vector<std::string> ReplyPositive;  // text ids, each with "{0}" for the reward
  std::vector<std::string> ReplyNegative;
  TextSettings* Reply = nullptr;

  int current_accepted_counter = 0;
  int current_successful_counter = 0;

  static constexpr const char* kColorOpen = "<color=#191919>";
  static constexpr const char* kColorClose = "</color>";

  void onWlotStart();
  void onWylot();
  void InitPaper();
  void _EnableAcceptButton();
  void UpdateTimer();
  void SetRankingTexts(const std::string& accepted, const std::string& completed);
  void OnAcceptedCounter(int value);
  void OnSuccessfulCounter(int value);

  float picture_alpha() const { return alpha_; }
  void set_picture_alpha(float a);

  // "HH:MM:SS" of the time left, "00:00:00" when none is.
  static std::string countdownText(long secondsLeft);
  // The share of completions, 1..100 (also when nothing or everything made it).
  static int successShare(int successful, int accepted);
  // The entry of a reply list that a draw picks; the last one never is.
  static size_t replyIndex(int draw, size_t entries);

  void awake() override;
  void update() override;

private:
  void fadeTo(float target, float seconds);
  void showReply(const std::vector<std::string>& ids);
  float alpha_ = 0;
  float fadeFrom_ = 0, fadeTo_ = 0, fadeTime_ = 0, fadeLength_ = 0;
  bool fading_ = false;
  long midnight_ = 0;  // the next local midnight, seconds since the epoch
};

}  // namespace glz
