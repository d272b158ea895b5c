/*
 * Shows one modal message at a time, either a question with a stored action or a plain notice. The
 * static ask and tell fill the current instance through open, and answer takes the presses until
 * Yes, No or Escape closes it. Closing drops the stored action and records the frame.
 */
#include "controls/confirm_dialog.h"

#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(ConfirmDialog, Component) {
  t.field("Body", &ConfirmDialog::Body);
  t.field("Message", &ConfirmDialog::Message);
  t.field("YesLabel", &ConfirmDialog::YesLabel);
  t.field("YesButton", &ConfirmDialog::YesButton);
  t.field("NoLabel", &ConfirmDialog::NoLabel);
  t.method("close", &ConfirmDialog::close);
}

namespace {
void setText(GameObject* caption, const std::string& id, const std::string& arg = {}) {
  if (!caption) return;
  TextSettings* t = caption->getComponent<TextSettings>();
  if (!t) return;
  // The id is set first, so that the argument is formatted into the new text.
  t->setNewTextID(id);
  if (!arg.empty()) t->FormatText(arg);
}
}  // namespace

void ConfirmDialog::awake() { show(false); }

void ConfirmDialog::show(bool on) {
  if (Body) Body->setActive(on);
}

void ConfirmDialog::open(const std::string& message_id, const std::string& arg, bool question) {
  message_id_ = message_id;
  question_ = question;
  open_ = true;
  show(true);
  if (YesButton) YesButton->setActive(question);
  setText(Message, message_id, arg);
  // A notice has no Yes button, so the No button stands alone and carries the OK label.
  setText(NoLabel, question ? kCancelId : kOkId);
  Log::info("ConfirmDialog: " + message_id + (arg.empty() ? "" : " (" + arg + ")"));
}

void ConfirmDialog::ask(const std::string& message_id, const std::string& yes_id, std::function<void()> onYes,
                        const std::string& arg) {
  ConfirmDialog* d = instance;
  if (!d) {
    // Without a dialog the action runs at once, as if the answer were yes.
    if (onYes) onYes();
    return;
  }
  // A new question replaces the action of one still open, which then never runs.
  d->on_yes_ = std::move(onYes);
  d->open(message_id, arg, true);
  setText(d->YesLabel, yes_id);
}

void ConfirmDialog::tell(const std::string& message_id, const std::string& arg) {
  ConfirmDialog* d = instance;
  if (!d) {
    Log::info("ConfirmDialog: " + message_id + (arg.empty() ? "" : " (" + arg + ")") + " (no dialog to show it)");
    return;
  }
  d->on_yes_ = nullptr;
  d->open(message_id, arg, false);
}

bool ConfirmDialog::answer(Buttons press) {
  // A control under the dialog's buttons sees the same tap: the frame that
  // answered still swallows it.
  if (!open_) return closed_frame_ == Time::frameCount();
  if (press == Buttons::Yes && question_) {
    // The action is moved out first because close clears on_yes_. Running it after closing lets it
    // open another dialog, which a later close would shut.
    std::function<void()> action = std::move(on_yes_);
    close();
    if (action) action();
  } else if (press == Buttons::No || press == Buttons::UstawMnie) {
    close();
  }
  // While open, other presses count as taken too, though they change nothing.
  return true;
}

void ConfirmDialog::close() {
  // Closing an already shut dialog must not renew the frame, or answer would swallow an unrelated
  // tap.
  if (open_) closed_frame_ = Time::frameCount();
  open_ = false;
  on_yes_ = nullptr;
  show(false);
}

}  // namespace glz
