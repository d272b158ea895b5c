/*
 * Polls the preferences store every frame and switches Panel only when its failing state changes.
 */
#include "shell/pages/store_notice.h"

#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(StoreNotice, Component) { t.field("Panel", &StoreNotice::Panel); }

void StoreNotice::start() {
  shown_ = Prefs::savesFailing();
  // Set directly rather than through show, which would return early when saving works and leave a
  // Panel that is active in the scene visible.
  if (Panel) Panel->setActive(shown_);
  if (shown_) Log::info("Notice: progress cannot be saved at the moment; the game keeps trying");
}

void StoreNotice::update() {
  const bool failing = Prefs::savesFailing();
  if (failing != shown_) show(failing);
}

void StoreNotice::show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  if (Panel) Panel->setActive(on);
  Log::info(on ? "Notice: progress cannot be saved at the moment; the game keeps trying"
               : "Notice: progress is being saved again");
}

}  // namespace glz
