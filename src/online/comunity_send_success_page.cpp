/*
 * Switches the result page between its success and failure state when one of the two upload events
 * fires. The handlers are connected while the component is enabled and disconnected by their
 * stored ids when it is disabled, so a result that arrives in between changes nothing here.
 */
#include "online/comunity_send_success_page.h"

#include "online/community_events.h"

namespace glz {

GLZ_REGISTER(ComunitySendSuccessPage, Component) {
  t.field("OkText", &ComunitySendSuccessPage::OkText);
  t.field("FailedText", &ComunitySendSuccessPage::FailedText);
  t.field("GoToButton", &ComunitySendSuccessPage::GoToButton);
  t.method("OnComunitySendSuccessEvent", &ComunitySendSuccessPage::OnComunitySendSuccessEvent);
  t.method("OnComunitySendErrorEvent", &ComunitySendSuccessPage::OnComunitySendErrorEvent);
}

namespace {
// An object left unassigned is skipped, so a page without the button still switches its two texts.
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void ComunitySendSuccessPage::onEnable() {
  success_ = community::onComunitySendSuccess.connect([this] { OnComunitySendSuccessEvent(); });
  error_ = community::onComunitySendError.connect([this] { OnComunitySendErrorEvent(); });
}

void ComunitySendSuccessPage::onDisable() {
  community::onComunitySendSuccess.disconnect(success_);
  community::onComunitySendError.disconnect(error_);
}

void ComunitySendSuccessPage::OnComunitySendSuccessEvent() {
  show(GoToButton, true);
  show(OkText, true);
  show(FailedText, false);
}

void ComunitySendSuccessPage::OnComunitySendErrorEvent() {
  show(GoToButton, false);
  show(OkText, false);
  show(FailedText, true);
}

}  // namespace glz
