#pragma once
// The rate-this-game prompt as an in-game dialog over the main menu. Open()
// follows the usual prompt rules: not before a number of launches, not
// before some hours after the first launch, not again within some hours of
// the last prompt, and never again once the player rated or declined.
// Hours are counted in whole days of the calendar (24 per day). A build with
// no store address never asks.
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace glz {

class Collider;

struct ReviewPromptRecord {
  int launches = 0;       // program starts counted so far
  int firstDay = -1;      // day number of the first launch, -1 unknown
  int lastShownDay = -1;  // day number of the last prompt, -1 never
  bool done = false;      // rated or declined for good
};

class ReviewPrompt : public Component, public Manager<ReviewPrompt> {
  GLZ_COMPONENT(ReviewPrompt)
public:
  static constexpr const char* kLaunchesKey = "Review Prompt Launches";
  static constexpr const char* kFirstDayKey = "Review Prompt First Day";
  static constexpr const char* kLastDayKey = "Review Prompt Last Day";
  static constexpr const char* kDoneKey = "Review Prompt Done";
  // The setting with the game's page in the store; "Rate it" opens it, and
  // without it the prompt is never shown.
  static constexpr const char* kStoreUrlKey = "store.url";

  enum class Choice { Rate, Later, Never };

  GameObject* Dialog = nullptr;  // shown while the prompt is open
  GameObject* RateButton = nullptr;
  GameObject* LaterButton = nullptr;
  GameObject* NeverButton = nullptr;

  // Opens the dialog if the rules allow it now; false otherwise or when the
  // scene has no dialog.
  static bool Open(int launchesBefore, int hoursBeforeFirst, int hoursBetween, std::string_view title,
                   std::string_view message);
  static bool ShouldShow(const ReviewPromptRecord& r, int launchesBefore, int hoursBeforeFirst, int hoursBetween,
                         int today);
  static ReviewPromptRecord Stored();
  // Days since 1970-01-01 of a calendar date.
  static int DayNumber(const CalendarDate& d);

  bool isOpen() const { return open_; }
  void Close(Choice choice);
  const std::string& title() const { return title_; }

  void awake() override;
  void update() override;

private:
  void Show(std::string_view title, std::string_view message);
  bool hits(GameObject* button, const Vector3& screen) const;

  bool open_ = false;
  GameObject* pressed_ = nullptr;
  std::string title_;
  static inline bool launchCounted_ = false;
};

}  // namespace glz
