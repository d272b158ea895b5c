/*
 * Shows one mail at a time with its reply, payment and buttons, and keeps the sheet inside the
 * screen. The methods that open the page or step through it set current and then call
 * UpdateView(), which refills the page from the mailbox and the save data. Mails are numbered from
 * 0 to max_mail, the newest. Separately, lateUpdate() aligns the sender and subject lines to the
 * direction of their text and scales the page to the camera's view.
 */
#include "mail/email_page.h"

#include <algorithm>
#include <cmath>

#include "controls/menu_controller_port.h"
#include "mail/email.h"
#include "mail/mail_box.h"
#include "mail/order_ports.h"
#include "persistence/save_game.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/text/shaper.h"
#include "platform/text/text_mesh.h"
#include "platform/text/utf8.h"
#include "text/text_format.h"
#include "text/text_justify.h"
#include "text/text_manager.h"
#include "text/text_settings.h"
#include "widgets/sliders/universal_slider.h"

namespace glz {

GLZ_REGISTER(EmailPage, Component) {
  t.field("Picture", &EmailPage::Picture);
  t.field("From", &EmailPage::From);
  t.field("Topic", &EmailPage::Topic);
  t.field("BodyWithPicture", &EmailPage::BodyWithPicture);
  t.field("BodyNoPicture", &EmailPage::BodyNoPicture);
  t.field("Reply", &EmailPage::Reply);
  t.field("MessageNumber", &EmailPage::MessageNumber);
  t.field("NextButton", &EmailPage::NextButton);
  t.field("PrevButton", &EmailPage::PrevButton);
  t.field("ExitButton", &EmailPage::ExitButton);
  t.field("BodySlider", &EmailPage::BodySlider);
  t.field("ReplySlider", &EmailPage::ReplySlider);
  t.field("MailRoot", &EmailPage::MailRoot);
  t.field("ReplyBox", &EmailPage::ReplyBox);
  t.field("SendButton", &EmailPage::SendButton);
  t.field("NotNowButton", &EmailPage::NotNowButton);
  t.field("Payment", &EmailPage::Payment);
  t.field("GUICamera", &EmailPage::GUICamera);
  t.field("LayoutSize", &EmailPage::LayoutSize);
  t.method("OpenNormal", &EmailPage::OpenNormal);
  t.method("OpenReply", &EmailPage::OpenReply);
  t.method("SendOrder", &EmailPage::SendOrder);
  t.method("NextMail", &EmailPage::NextMail);
  t.method("PrevMail", &EmailPage::PrevMail);
  t.method("FirstMailHelper", &EmailPage::FirstMailHelper);
  t.method("UpdateView", &EmailPage::UpdateView);
  t.method("FitToScreen", &EmailPage::FitToScreen);
}

namespace {
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void show(Component* c, bool on) {
  if (c) c->gameObject().setActive(on);
}
}  // namespace

void EmailPage::start() { current = max_mail = SaveGame::MaxMail(); }

void EmailPage::OpenNormal() {
  show(ExitButton, true);
  show(NextButton, false);
  show(PrevButton, false);
  show(Reply, false);
  current = SaveGame::MaxMail();
  showPayment(0);
  UpdateView();
}

void EmailPage::OpenReply(int paid) {
  OpenNormal();
  // Must follow OpenNormal(), which clears the payment.
  showPayment(paid);
}

void EmailPage::showPayment(int paid) {
  // A negative amount counts as zero and hides the payment line.
  payment_ = std::max(0, paid);
  show(Payment, payment_ > 0);
  if (payment_ > 0 && Payment)
    if (TextSettings* caption = Payment->getComponentInChildren<TextSettings>(true)) {
      // Refreshed before formatting, so the amount goes into the format text and not into an
      // earlier result.
      caption->UpdateLanguage();  // the format text of the language shown
      caption->FormatText(std::to_string(payment_));
    }
}

void EmailPage::SendOrder() {
  if (OrderMenuPort* menu = OrderMenuPort::current()) menu->SwitchToCollection();
}

void EmailPage::NextMail() {
  // The payment belongs to the opening of the page, so stepping to another mail hides it.
  showPayment(0);
  // max_mail is the value from the last start() or UpdateView(); at the newest mail the clamp
  // keeps current where it is.
  current = std::clamp(current + 1, 0, max_mail);
  UpdateView();
}

void EmailPage::PrevMail() {
  showPayment(0);
  current = std::clamp(current - 1, 0, max_mail);
  UpdateView();
}

// UpdateView() asks for this by name one second later, so the name used there, the registered one
// and the method must change together.
void EmailPage::FirstMailHelper() {
  SaveGame::FirstEmail(1);
  SaveGame::ReplyEmail(0);
}

// The replied state describes the newest mail only. With newest 5 and replied -1, order mail 5
// shows the rejection, while mail 3 shows the accepted reply. The newest mail with replied 0 shows
// none.
EmailPage::ReplyShown EmailPage::replyFor(const Email& mail, int replied, bool newest) {
  if (!mail.isReply) return ReplyShown::None;
  if (replied == 1 || !newest) return ReplyShown::Accepted;
  if (replied == -1) return ReplyShown::Rejected;
  return ReplyShown::None;
}

void EmailPage::setPhoto(const Email& mail) {
  if (!Picture || mail.PictureName.empty()) return;
  Renderer* r = Picture->getComponent<Renderer>();
  std::shared_ptr<Material> m = r ? r->sharedMaterial() : nullptr;
  if (!m) return;
  const std::string base = "_emails/" + mail.PictureName;
  auto photo = Resources::load<Texture2D>(base);
  auto mask = Resources::load<Texture2D>(base + "_a");
  if (!photo || !mask) Log::warning("EmailPage: no photo " + base + " (or its mask)");
  // Photo and mask are set independently: when one is missing, the material keeps the texture it
  // had in that slot.
  if (photo) m->setTexture("_MainTex", photo);
  if (mask) m->setTexture("_AlphaTex", mask);
}

void EmailPage::UpdateView() {
  invoke("FirstMailHelper", 1.0f);
  const int newest = SaveGame::MaxMail();
  // Opening any mail marks the newest as read, not the one shown.
  SaveGame::ReadedMail(newest);
  if (BodySlider) BodySlider->Rewind();
  if (ReplySlider) ReplySlider->Rewind();

  Email* mail = MailBox::instance ? MailBox::instance->getMail(current) : nullptr;
  const int replied = SaveGame::isMailReplied();
  // Without a mail the texts and picture stay as they were, but the counter and the buttons below
  // are still updated.
  if (mail) {
    // This runs when the mail is displayed, so the key is not set until the player reaches the
    // mail with the replied state at 1.
    if (mail->UnlockQuests && replied == 1) Prefs::SetInt(kUnlockQuestsKey, 1);
    if (From) From->text = mail->getFrom();
    if (Topic) Topic->text = mail->getTopic();

    const bool asian = TextManager::isAsian();
    // Two body fields exist, one for each layout; the one not in use is hidden, and only the
    // chosen one gets the text.
    TextJustify* body = mail->isPhoto ? BodyWithPicture : BodyNoPicture;
    show(BodyWithPicture, mail->isPhoto);
    show(BodyNoPicture, !mail->isPhoto);
    if (body) {
      body->AsiaMode = asian;
      body->setText(mail->isPhoto ? mail->getTresc() : "\n" + mail->getTresc());
      // Measured after setText(), so the range fits the new text: a height of 12 in bounds of 8
      // gives 4 plus the margin.
      if (BodySlider) BodySlider->SetMaxLen(body->height() - body->bounds_height() + kBodyMargin);
    }

    const ReplyShown which = replyFor(*mail, replied, current >= newest);
    show(ReplyBox, which != ReplyShown::None);
    if (which != ReplyShown::None) {
      // OpenNormal() hid the reply text itself, so showing its box alone would not be enough.
      show(Reply, true);
      if (Reply) {
        const std::string text =
            which == ReplyShown::Accepted ? mail->getOdpowiedz() : mail->getOdpowiedzNegatywna();
        Reply->AsiaMode = asian;
        Reply->setText(text + "\n\n\n");
        if (ReplySlider) ReplySlider->SetMaxLen(Reply->height() - Reply->bounds_height() + kReplyMargin);
      }
    }
    show(Picture, mail->isPhoto);
    if (mail->isPhoto) setPhoto(*mail);
  }
  const bool potToSend = SaveGame::instance && SaveGame::instance->getSavedDzbaneksNo() > 0;
  // An answer is offered only on the newest mail, when it is an order with replied at 0 and at
  // least one pot is saved to send.
  const bool answering = mail && mail->isPhoto && current >= newest && replied == 0 && potToSend;
  show(SendButton, answering);
  show(NotNowButton, answering);

  max_mail = newest;
  if (MessageNumber) {
    std::string caption;
    if (TextSettings* ts = MessageNumber->getComponent<TextSettings>())
      caption = TextManager::GetStringByID(ts->textID).value_or(ts->org_text);
    // The reader counts from one: current 2 with max_mail 6 reads "3/7" after the caption.
    MessageNumber->text =
        formatText(caption + " {0}/{1}", std::to_string(current + 1), std::to_string(max_mail + 1), 2);
  }
  // Both buttons are switched on first and then off at the ends, so a single mail shows neither.
  show(NextButton, true);
  show(PrevButton, true);
  if (current <= 0) show(PrevButton, false);
  if (current >= max_mail) show(NextButton, false);
}

void EmailPage::alignHeader(TextMesh* header, std::string& shown, bool& rtl) {
  if (!header) return;
  Transform& t = header->transform();
  // The left edge is taken once, before any header is moved, from the first header that comes
  // through here. Both headers share it; reading it later could pick up a right-aligned position.
  if (!header_left_known_) {
    header_left_ = t.localPosition().x;
    header_left_known_ = true;
  }
  // The direction is worked out only when the text changes, as this runs every frame for both
  // headers.
  if (header->text != shown) {
    shown = header->text;
    rtl = TextShaper::startsRightToLeft(utf8::decode(shown));
  }
  // The counter marks the right edge in every layout of the sheet.
  const float right = MessageNumber ? MessageNumber->transform().localPosition().x : -header_left_;
  // Right-to-left text goes to the counter's x, or to the mirrored left edge when there is no
  // counter. Anchor and alignment switch with it, so the text grows inwards from that edge.
  Vector3 p = t.localPosition();
  p.x = rtl ? right : header_left_;
  if (p != t.localPosition()) t.setLocalPosition(p);
  header->anchor = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
  header->alignment = rtl ? TextAlignment::Right : TextAlignment::Left;
}

void EmailPage::lateUpdate() {
  alignHeader(From, from_shown_, from_rtl_);
  alignHeader(Topic, topic_shown_, topic_rtl_);
  // Repeated every frame so that a resized window or a moved camera is followed.
  FitToScreen();
  if (!MailRoot) return;
  Vector3 s = MailRoot->transform().localScale();
  if (s.z != 1.0f) {
    s.z = 1.0f;
    MailRoot->transform().setLocalScale(s);
  }
}

// ---------------------------------------------------------------- fitting

Camera* EmailPage::interfaceCamera() const {
  // The page's own camera comes first, then the game menu's; with neither, FitToScreen() leaves
  // the scale alone.
  if (GUICamera) return GUICamera;
  if (MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu)) return menu->menuGUICamera();
  return nullptr;
}

// The tighter side decides and the page is never enlarged: a box of 10 by 8 in a view of 8 by 8
// gives 0.8, in a view of 20 by 16 it gives 1. The negated comparisons also send NaN sizes to 1.
float EmailPage::fitScale(Vector2 box, Vector2 view) {
  if (!(box.x > 0) || !(box.y > 0) || !(view.x > 0) || !(view.y > 0)) return 1.0f;
  return std::min({1.0f, view.x / box.x, view.y / box.y});
}

void EmailPage::FitToScreen() {
  // A LayoutSize without positive width and height turns the fitting off.
  if (!(LayoutSize.x > 0) || !(LayoutSize.y > 0)) return;
  Camera* cam = interfaceCamera();
  const int w = Screen::width(), h = Screen::height();
  if (!cam || w <= 0 || h <= 0) return;
  // The view's size at the page's depth, in the units of the page's parent
  // (the page is scaled inside it). Only the size counts: the menu centres the
  // camera on the page, and a camera looking at another page moves nothing.
  Transform& t = transform();
  const Transform& eye = cam->transform();
  const float depth = glm::dot(t.position() - eye.position(), eye.forward());
  Vector3 a = cam->screenToWorldPoint({0, 0, depth});
  Vector3 b = cam->screenToWorldPoint({float(w), float(h), depth});
  // Local scale is relative to the parent, so the view is measured there too. Measuring in the
  // page's own space would feed its current scale back into the result.
  if (const Transform* parent = t.parent()) {
    a = parent->inverseTransformPoint(a);
    b = parent->inverseTransformPoint(b);
  }
  // The absolute values keep the size positive when the parent's transform swaps the two corners.
  const float f = fitScale(LayoutSize, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  const Vector3 s{f, f, 1.0f};
  if (t.localScale() != s) t.setLocalScale(s);
}

}  // namespace glz
