#pragma once
// ConfirmDialog: the small question the workshop asks before it throws work
// away or closes ("Start over with a new lump of clay?"). While it is open the
// menu gives it every press: Yes (a control of value Yes) runs the action,
// No or the Escape key cancels, anything else is dropped; the pot ignores
// the finger. One per scene, under the interface camera's holder so that it
// stands in front of whichever page is on screen.
#include <functional>
#include <string>

#include "controls/buttons.h"
#include "platform/core/engine.h"

namespace glz {

class ConfirmDialog : public Component, public Manager<ConfirmDialog> {
  GLZ_COMPONENT(ConfirmDialog)
public:
  // ---- designer links ----
  GameObject* Body = nullptr;      // everything shown while open (shade, panel, buttons)
  GameObject* Message = nullptr;   // a TextSettings caption: the question
  GameObject* YesLabel = nullptr;  // a TextSettings caption on the Yes button
  GameObject* YesButton = nullptr; // hidden while the dialog only tells something
  GameObject* NoLabel = nullptr;   // a TextSettings caption on the No button

  // Opens with the question and the Yes button's text (text ids); `onYes`
  // runs when the player answers yes. A non-empty `arg` fills the question's
  // {0}. Asking again while open replaces the question. Without a dialog in
  // the scene the action runs at once.
  static void ask(const std::string& message_id, const std::string& yes_id, std::function<void()> onYes,
                  const std::string& arg = {});
  // Tells the player something that leaves nothing to choose: the message
  // (its {0} filled with `arg`) and one button, OK, that closes it. Without
  // a dialog in the scene it is only logged.
  static void tell(const std::string& message_id, const std::string& arg = {});
  static constexpr const char* kCancelId = "ID_CONFIRM_CANCEL";
  static constexpr const char* kOkId = "ID_CONFIRM_OK";
  // The dialog is up (the pot and the pages leave the finger alone).
  static bool isOpen() { return instance && instance->open_; }
  // A press while open: Yes answers, No and UstawMnie (Escape) cancel, other
  // values are dropped. Returns false when the dialog is not open (and did
  // not close in this frame: the tap that answered it reaches no page).
  bool answer(Buttons press);
  void close();

  const std::string& messageId() const { return message_id_; }

  void awake() override;

private:
  void show(bool on);
  void open(const std::string& message_id, const std::string& arg, bool question);
  std::function<void()> on_yes_;
  std::string message_id_;
  bool open_ = false;
  bool question_ = false;  // Yes is offered (not a message with OK alone)
  int64_t closed_frame_ = -1;
};

}  // namespace glz
