/*
 * Decides whether the rating dialog may open, shows it, and turns a press into a stored answer.
 * Open reads the stored record, applies ShouldShow to it, then checks for a store address and a
 * dialog in the scene before it records the day and calls Show. While the dialog is open, update
 * follows touches and the Escape key and ends in Close, which gives input back to the menu. awake
 * keeps the launch count and first day that the rules depend on.
 */
#include "shell/pages/review_prompt.h"

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "controls/menu_ports.h"
#include "platform/desktop/desktop.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(ReviewPrompt, Component) {
  t.field("Dialog", &ReviewPrompt::Dialog);
  t.field("RateButton", &ReviewPrompt::RateButton);
  t.field("LaterButton", &ReviewPrompt::LaterButton);
  t.field("NeverButton", &ReviewPrompt::NeverButton);
}

int ReviewPrompt::DayNumber(const CalendarDate& d) {
  // Days from civil (proleptic Gregorian) date.
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  // Integer division rounds toward zero, so negative years are shifted by 399 to round down: year
  // -1 belongs to era -1, not 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int m = d.month;
  // Years are counted from March, which puts the leap day last: 1 March gives 0 and 1 January
  // gives 306.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 counts as year 1969, so era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool ReviewPrompt::ShouldShow(const ReviewPromptRecord& r, int launchesBefore, int hoursBeforeFirst, int hoursBetween,
                              int today) {
  if (r.done) return false;
  if (r.launches < launchesBefore) return false;
  // An unknown first day counts as today, so a positive wait is not yet over.
  const int first = r.firstDay < 0 ? today : r.firstDay;
  // Whole days only: for 168 hours, 6 days give 144 and refuse, 7 give 168 and pass. A clock set
  // back before the first day gives a negative number and refuses even a wait of 0.
  if ((today - first) * 24 < hoursBeforeFirst) return false;
  if (r.lastShownDay >= 0 && (today - r.lastShownDay) * 24 < hoursBetween) return false;
  return true;
}

ReviewPromptRecord ReviewPrompt::Stored() {
  ReviewPromptRecord r;
  r.launches = Prefs::GetInt(kLaunchesKey, 0);
  r.firstDay = Prefs::GetInt(kFirstDayKey, -1);
  r.lastShownDay = Prefs::GetInt(kLastDayKey, -1);
  r.done = Prefs::GetInt(kDoneKey, 0) != 0;
  return r;
}

bool ReviewPrompt::Open(int launchesBefore, int hoursBeforeFirst, int hoursBetween, std::string_view title,
                        std::string_view message) {
  const int today = DayNumber(Time::today());
  if (!ShouldShow(Stored(), launchesBefore, hoursBeforeFirst, hoursBetween, today)) return false;
  // Asking for a rating with nowhere to rate would leave "Rate it" doing nothing.
  if (!Desktop::isWebAddress(Settings::get(kStoreUrlKey))) {
    Log::info("Review prompt: no store address is set for this build; not shown");
    return false;
  }
  if (!instance) {
    Log::warning("Review prompt: this scene has no dialog for \"" + std::string(title) + "\"");
    return false;
  }
  // Written only once the dialog is certain to be shown, so a refused attempt does not restart the
  // waiting time.
  Prefs::SetInt(kLastDayKey, today);
  instance->Show(title, message);
  return true;
}

void ReviewPrompt::awake() {
  if (Dialog) Dialog->setActive(false);
  // One launch per program start, however often the workshop scene loads.
  if (!launchCounted_) {
    launchCounted_ = true;
    Prefs::SetInt(kLaunchesKey, Prefs::GetInt(kLaunchesKey, 0) + 1);
  }
  if (!Prefs::HasKey(kFirstDayKey)) Prefs::SetInt(kFirstDayKey, DayNumber(Time::today()));
}

void ReviewPrompt::Show(std::string_view title, std::string_view message) {
  title_ = title;
  Log::info("Review prompt: " + std::string(title) + " " + std::string(message));
  open_ = true;
  pressed_ = nullptr;
  if (Dialog) Dialog->setActive(true);
  // The menu beneath takes no presses while the dialog is up.
  if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->setInputBlocked(true);
}

// Does nothing when already closed, so a second call cannot overwrite the answer or unblock the
// menu again. Later leaves the done flag unset, and the prompt may return after its interval; Rate
// and Never both end it for good.
void ReviewPrompt::Close(Choice choice) {
  if (!open_) return;
  open_ = false;
  if (Dialog) Dialog->setActive(false);
  if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->setInputBlocked(false);
  if (choice != Choice::Later) Prefs::SetInt(kDoneKey, 1);
  if (choice == Choice::Rate) Desktop::openUrl(Settings::get(kStoreUrlKey));
  Log::info(std::string("Review prompt: ") +
            (choice == Choice::Rate ? "rate" : choice == Choice::Later ? "later" : "never"));
}

// A button that is hidden, or has no collider, cannot be hit. The touch's z is dropped before the
// test through the GUI camera.
bool ReviewPrompt::hits(GameObject* button, const Vector3& p) const {
  if (!button || !button->activeInHierarchy()) return false;
  auto* collider = button->getComponent<Collider>();
  RaycastHit hit;
  return collider && controlHit(Commons::guiCamera(), collider, {p.x, p.y, 0}, kInfiniteDistance, hit);
}

void ReviewPrompt::update() {
  if (!open_) return;
  if (Input::getKeyUp(Key::Escape)) {
    Close(Choice::Later);
    return;
  }
  for (const sTouch& t : Input3::touches) {
    // A choice needs the touch to begin and end on the same button; sliding off before letting go
    // cancels it. A new touch that begins elsewhere also clears the pressed button.
    if (t.phase == TouchPhase::Began) {
      pressed_ = nullptr;
      for (GameObject* b : {RateButton, LaterButton, NeverButton})
        if (hits(b, t.position)) pressed_ = b;
    } else if (t.phase == TouchPhase::Ended && pressed_) {
      GameObject* b = pressed_;
      pressed_ = nullptr;
      if (!hits(b, t.position)) continue;
      Close(b == RateButton ? Choice::Rate : b == LaterButton ? Choice::Later : Choice::Never);
      return;
    }
  }
}

}  // namespace glz
