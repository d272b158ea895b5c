#include "controls/confirm_dialog.h"

#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(ConfirmDialog, Component) {
  t.field("Body", &ConfirmDialog::Body);
  t.field("Message", &ConfirmDialog::Message);
  t.field("YesLabel", &ConfirmDialog::YesLabel);
  t.method("close", &ConfirmDialog::close);
}

namespace {
void setText(GameObject* caption, const std::string& id) {
  if (!caption) return;
  if (TextSettings* t = caption->getComponent<TextSettings>()) t->setNewTextID(id);
}
}  // namespace

void ConfirmDialog::awake() { show(false); }

void ConfirmDialog::show(bool on) {
  if (Body) Body->setActive(on);
}

void ConfirmDialog::ask(const std::string& message_id, const std::string& yes_id, std::function<void()> onYes) {
  ConfirmDialog* d = instance;
  if (!d) {
    if (onYes) onYes();
    return;
  }
  d->on_yes_ = std::move(onYes);
  d->message_id_ = message_id;
  d->open_ = true;
  d->show(true);
  setText(d->Message, message_id);
  setText(d->YesLabel, yes_id);
  Log::info("ConfirmDialog: " + message_id);
}

bool ConfirmDialog::answer(Buttons press) {
  // A control under the dialog's buttons sees the same tap: the frame that
  // answered still swallows it.
  if (!open_) return closed_frame_ == Time::frameCount();
  if (press == Buttons::Yes) {
    std::function<void()> action = std::move(on_yes_);
    close();
    if (action) action();
  } else if (press == Buttons::No || press == Buttons::UstawMnie) {
    close();
  }
  return true;
}

void ConfirmDialog::close() {
  if (open_) closed_frame_ = Time::frameCount();
  open_ = false;
  on_yes_ = nullptr;
  show(false);
}

}  // namespace glz
