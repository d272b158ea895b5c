#pragma once
// EmailPage: the mailbox page. It shows one received mail at a time —
// sender, subject, the body (beside the order photo for an order, full width
// otherwise), the customer's reply where one applies, a counter "Message 2/5"
// and Next / Previous — and viewing any mail marks the newest one as read.
// Body and reply are justified text blocks that scroll in two sliders.
//
// Messages: "OpenNormal" (the page is opened from the main menu),
// "OpenReply" (a pot was just sent: the order with its reply, and the coins
// it earned on the reply's payment line),
// "NextMail", "PrevMail" (the buttons); "FirstMailHelper" runs 1 s after a
// mail was shown.
#include "platform/core/engine.h"

namespace glz {

class Camera;
class Email;
class TextJustify;
class TextMesh;
class UniversalSlider;

class EmailPage : public Component {
  GLZ_COMPONENT(EmailPage)
public:
  static constexpr const char* kUnlockQuestsKey = "UnlockQuests";
  // Extra scroll room below the last line of the body and of the reply.
  static constexpr float kBodyMargin = 1.2f;
  static constexpr float kReplyMargin = 0.4f;

  // ---- scene links ----
  GameObject* Picture = nullptr;  // its shared material: "_MainTex" photo, "_AlphaTex" mask
  TextMesh* From = nullptr;
  TextMesh* Topic = nullptr;
  TextJustify* BodyWithPicture = nullptr;
  TextJustify* BodyNoPicture = nullptr;
  TextJustify* Reply = nullptr;
  TextMesh* MessageNumber = nullptr;  // its TextSettings holds the counter's caption
  GameObject* NextButton = nullptr;
  GameObject* PrevButton = nullptr;
  GameObject* ExitButton = nullptr;
  UniversalSlider* BodySlider = nullptr;
  UniversalSlider* ReplySlider = nullptr;
  GameObject* MailRoot = nullptr;
  GameObject* ReplyBox = nullptr;
  // The answers to an order: shown only on the newest mail while it is an
  // order still waiting for a pot and the collection has one to send.
  GameObject* SendButton = nullptr;
  GameObject* NotNowButton = nullptr;
  // The payment line on the reply ("Payment: +30"; a TextSettings whose text
  // has {0}), shown only when the reply opens right after a paid send.
  GameObject* Payment = nullptr;
  // The page has no layout master: it fits itself on the screen. Everything
  // it shows (sheet, answers, navigation, margins) lies in a box of
  // LayoutSize, in the page's own units, centred on the page's origin (where
  // the menu's camera looks); the page is scaled down, never up, until that
  // box fits the camera's view.
  Camera* GUICamera = nullptr;  // none: the menu's interface camera
  Vector2 LayoutSize{0, 0};     // zero: no fitting

  // ---- state ----
  int current = 0;  // position of the shown mail in the received list
  int max_mail = 0;

  void OpenNormal();
  void OpenReply(int paid);
  // The coins the payment line shows (0: hidden).
  int paymentShown() const { return payment_; }
  // "Send a pot": to the collection, where the order's Send is offered.
  void SendOrder();
  void NextMail();
  void PrevMail();
  void FirstMailHelper();
  // Shows the mail at `current`.
  void UpdateView();

  // Which reply the shown mail gets.
  enum class ReplyShown { None, Accepted, Rejected };
  static ReplyShown replyFor(const Email& mail, int replied, bool newest);

  void start() override;
  void lateUpdate() override;

  // The scale at which a box of `box` (page units) fits a view of `view`
  // (the same units at scale 1): at most 1.
  static float fitScale(Vector2 box, Vector2 view);
  void FitToScreen();

private:
  void setPhoto(const Email& mail);
  // A right-to-left sender or subject stands at the sheet's right edge (where
  // the counter is), over its body's right-aligned lines; others at the left.
  void alignHeader(TextMesh* header, std::string& shown, bool& rtl);
  Camera* interfaceCamera() const;

  void showPayment(int paid);
  int payment_ = 0;
  float header_left_ = 0;  // the headers' designed left edge (sheet units)
  bool header_left_known_ = false;
  std::string from_shown_, topic_shown_;  // the texts last aligned
  bool from_rtl_ = false, topic_rtl_ = false;
};

}  // namespace glz
