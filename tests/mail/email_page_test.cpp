// The mail page: which mail it opens on, the buttons and the counter, the
// read mark and the first-visit helper, which reply an order mail shows, the
// body blocks and the photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "mail/email.h"
#include "mail/email_page.h"
#include "mail/mail_box.h"
#include "mail/mail_fixture.h"
#include "persistence/save_game.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "text/text_justify.h"
#include "widgets/sliders/universal_slider.h"

namespace glz::test {
namespace {

class MailPageTest : public MailTest {
protected:
  void SetUp() override {
    MailTest::SetUp();
    writeTable({{"ID_MAILBOX_MESSAGE", "Message"},
                {"T_A", "Ann\nHello\nWelcome to the workshop."},
                {"T_B", "Bob\nA jug\nMake me a jug for {0} coins.\nA big one."},
                {"T_B_POS", "Thanks, {0} coins!"},
                {"T_B_POS_GOOD", "Nice, {0} coins."},
                {"T_B_POS_FAIR", "Well... {0} coins."},
                {"ID_REPLY_PAYMENT", "Payment: +{0}"},
                {"T_B_NEG", "Not my jug."},
                {"T_C", "Cid\nNews\nYou are famous."},
                {"T_D", "Dee\nEmpty reply\nA reply that says nothing."},
                {"T_D_POS", ""}});
    writePicture("_emails/English/mail B/photo.png", 200);
    writePicture("_emails/English/mail B/photo_a.png", 90);
    build("{\"objects\": [" +
          mailBoxJson({{"mail A", "T_A"}, {"mail B", "T_B", true, 40}, {"mail C", "T_C"}, {"mail D", "T_D", true, 5}}) +
          R"(, {"prefab": "mail/email_page", "name": "Mail Page"}]})");
    frames(1);
    page = GameObject::find("Mail Page")->getComponent<EmailPage>();
    ASSERT_NE(page, nullptr);
    MailBox::instance->Mails[2]->UnlockQuests = true;
  }
  void writePicture(const std::string& rel, uint8_t grey) {
    std::vector<uint8_t> px(16 * 16 * 4, grey), png;
    encodePng(px.data(), 16, 16, png);
    std::filesystem::create_directories((root.path() / rel).parent_path());
    writeFileBytes((root.path() / rel).string(), png);
  }
  void open(int newest, int replied = 0) {
    SaveGame::MaxMail(newest);
    SaveGame::isMailReplied(replied);
    page->OpenNormal();
  }
  bool on(GameObject* o) const { return o && o->activeInHierarchy(); }
  bool on(Component* c) const { return c && c->gameObject().activeInHierarchy(); }
  static float topOf(const TextJustify& t) {
    float top = -1e9f;
    for (const Vector3& v : t.vertices) top = std::max(top, v.y);
    return top;
  }
  EmailPage* page = nullptr;
};

TEST_F(MailPageTest, OpensOnTheNewestMailAndStepsThroughTheReceivedOnes) {
  open(2);
  EXPECT_EQ(page->current, 2);
  EXPECT_EQ(page->From->text, "Cid");
  EXPECT_EQ(page->Topic->text, "News");
  EXPECT_EQ(page->MessageNumber->text, "Message 3/3");
  EXPECT_FALSE(on(page->NextButton));
  EXPECT_TRUE(on(page->PrevButton));
  // Opening the page is enough to move the read mark; no button has been pressed yet.
  EXPECT_EQ(SaveGame::ReadedMail(), 2);

  page->PrevMail();
  EXPECT_EQ(page->MessageNumber->text, "Message 2/3");
  EXPECT_TRUE(on(page->NextButton));
  EXPECT_TRUE(on(page->PrevButton));
  page->PrevMail();
  page->PrevMail();  // stays on the first
  EXPECT_EQ(page->current, 0);
  EXPECT_EQ(page->From->text, "Ann");
  EXPECT_FALSE(on(page->PrevButton));
  EXPECT_TRUE(on(page->NextButton));
  page->NextMail();
  page->NextMail();
  page->NextMail();
  EXPECT_EQ(page->current, 2);
  EXPECT_FALSE(on(page->NextButton));

  // A single mail: both hidden.
  open(0);
  EXPECT_FALSE(on(page->PrevButton));
  EXPECT_FALSE(on(page->NextButton));
  EXPECT_EQ(page->MessageNumber->text, "Message 1/1");
}

TEST_F(MailPageTest, ViewingAMailMarksTheNewestReadAndASecondLaterClearsTheNotices) {
  SaveGame::ReplyEmail(1);
  open(1);
  EXPECT_EQ(SaveGame::ReadedMail(), 1);
  EXPECT_EQ(SaveGame::FirstEmail(), 0);
  // 30 frames of 0.02 s make 0.6 s, still short of the second, so the reply notice must remain.
  frames(30, 0.02f);
  EXPECT_EQ(SaveGame::ReplyEmail(), 1);
  // Another 25 frames bring the total to 1.1 s, just past the second.
  frames(25, 0.02f);
  EXPECT_EQ(SaveGame::FirstEmail(), 1);
  EXPECT_EQ(SaveGame::ReplyEmail(), 0);
}

TEST_F(MailPageTest, TheOrdersReplyDependsOnItsOutcomeWhileNewestAndIsTheAcceptedOneAfterwards) {
  struct Case {
    int newest, replied;
    const char* reply;  // nullptr: no reply box
  };
  const Case cases[] = {
      {1, 0, nullptr},                      // open order: no reply yet
      {1, -1, "Not my jug.\n\n\n"},         // rejected while newest
      {1, 1, "Thanks, 40 coins!\n\n\n"},    // accepted
      {2, 0, "Thanks, 40 coins!\n\n\n"},    // an older order: always the accepted reply
      {2, -1, "Thanks, 40 coins!\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "newest " << c.newest << " replied " << c.replied);
    // The page opens on the newest mail, so with newest 2 the loop below steps back once to the
    // order at index 1, and with newest 1 it doesn't step at all.
    open(c.newest, c.replied);
    while (page->current > 1) page->PrevMail();
    ASSERT_EQ(page->From->text, "Bob");
    EXPECT_EQ(on(page->ReplyBox), c.reply != nullptr);
    if (c.reply) {
      // The mail's reward of 40 replaces "{0}", and the page adds three newlines after the reply
      // text.
      EXPECT_EQ(page->Reply->text(), c.reply);
    }
  }
  // A plain mail never has a reply.
  open(2, 1);
  EXPECT_FALSE(on(page->ReplyBox));
  // An empty reply text still shows the box, with its three blank lines.
  open(3, 1);
  EXPECT_TRUE(on(page->ReplyBox));
  EXPECT_EQ(page->Reply->text(), "\n\n\n");
}

// Right after a send the page opens on the order with the reply its judged
// score chose and, when the pot earned coins, the payment line with them.
TEST_F(MailPageTest, TheReplyAfterASendIsTheScoresAndShowsThePayment) {
  struct Case {
    float judged;
    int replied, paid;
    const char* reply;
  };
  const Case cases[] = {
      {195, 1, 40, "Thanks, 40 coins!\n\n\n"},
      {170, 1, 40, "Nice, 40 coins.\n\n\n"},
      {145, 1, 40, "Well... 40 coins.\n\n\n"},
      {90, -1, 0, "Not my jug.\n\n\n"},
  };
  Email* order = MailBox::instance->Mails[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.judged);
    order->setSentScore(c.judged);
    SaveGame::MaxMail(1);
    SaveGame::isMailReplied(c.replied);
    page->OpenReply(c.paid);
    EXPECT_EQ(page->current, 1);
    ASSERT_TRUE(on(page->ReplyBox));
    EXPECT_EQ(page->Reply->text(), c.reply);
    EXPECT_EQ(page->paymentShown(), c.paid);
    ASSERT_NE(page->Payment, nullptr);
    EXPECT_EQ(on(page->Payment), c.paid > 0);
    if (c.paid > 0) {
      std::string shown = page->Payment->getComponentInChildren<TextMesh>(true)->text;
      std::replace(shown.begin(), shown.end(), '\n', ' ');  // a narrow font may wrap it
      EXPECT_EQ(shown, "Payment: +40");
    }
  }
  // Opened from the menu, or stepped to another mail, the page shows no payment.
  page->OpenReply(40);
  page->PrevMail();
  EXPECT_FALSE(on(page->Payment));
  page->OpenNormal();
  EXPECT_EQ(page->paymentShown(), 0);
}

TEST_F(MailPageTest, AnOrderSitsBesideItsPhotoAndAPlainMailStartsOneLineLower) {
  open(1);
  EXPECT_TRUE(on(page->BodyWithPicture));
  EXPECT_FALSE(on(page->BodyNoPicture));
  EXPECT_TRUE(on(page->Picture));
  // The body begins with one newline, and paragraphs after the first are indented by three spaces.
  // The plain mail further down begins with two newlines, which is what lowers it by a line.
  EXPECT_EQ(page->BodyWithPicture->text(), "\nMake me a jug for 40 coins.\n   A big one.\n");
  auto mat = page->Picture->getComponent<Renderer>()->sharedMaterial();
  auto photo = std::dynamic_pointer_cast<Texture2D>(mat->getTexture("_MainTex"));
  auto mask = std::dynamic_pointer_cast<Texture2D>(mat->getTexture("_AlphaTex"));
  ASSERT_TRUE(photo && mask);
  // 200 of 255 is about 0.78 and the mask's 90 is about 0.35, far enough apart for a tolerance of
  // 0.01.
  EXPECT_NEAR(photo->getPixel(3, 3).r, 200 / 255.0f, 0.01f);
  EXPECT_NEAR(mask->getPixel(3, 3).r, 90 / 255.0f, 0.01f);
  // Taken now, because the next step hides this block and shows the other one.
  const float orderTop = topOf(*page->BodyWithPicture);

  page->PrevMail();
  EXPECT_FALSE(on(page->BodyWithPicture));
  EXPECT_TRUE(on(page->BodyNoPicture));
  EXPECT_FALSE(on(page->Picture));
  EXPECT_EQ(page->BodyNoPicture->text(), "\n\nWelcome to the workshop.\n");
  // One line is 4.5 units at a size of 1, and the measured drop may differ from it by 5 percent.
  const float line = 45 * page->BodyNoPicture->size * 0.1f;
  EXPECT_NEAR(orderTop - topOf(*page->BodyNoPicture), line, 0.05f * line);
  // The body slider scrolls the shown block, by the laid-out height.
  EXPECT_NEAR(page->BodySlider->maxY,
              std::max(0.0f, page->BodyNoPicture->height() - page->BodyNoPicture->bounds_height() + 1.2f), 1e-4f);
  // The slider must have switched from the order's block to this one when the page stepped back.
  EXPECT_EQ(page->BodySlider->ObjectToSlide(), &page->BodyNoPicture->gameObject());
}

TEST_F(MailPageTest, ReadingTheQuestMailAfterAnAcceptedOrderUnlocksTheQuests) {
  // The quest mail is shown both times; only the saved reply differs, so viewing it without an
  // accepted order must leave the key at 0.
  open(2, 0);
  EXPECT_EQ(Prefs::GetInt(EmailPage::kUnlockQuestsKey), 0);
  open(2, 1);
  EXPECT_EQ(Prefs::GetInt(EmailPage::kUnlockQuestsKey), 1);
}

TEST_F(MailPageTest, TheSheetKeepsADepthScaleOfOne) {
  // The depth of 0.01 must be put back to 1 by the next frame, while width and height stay as set.
  page->MailRoot->transform().setLocalScale({0.2f, 0.25f, 0.01f});
  frames(1);
  EXPECT_EQ(page->MailRoot->transform().localScale(), Vector3(0.2f, 0.25f, 1));
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

// Send a pot / Not now answer an order: only on the newest mail, while it is
// an order still waiting and the collection has a pot to send.
TEST_F(MailPageTest, TheAnswersShowOnlyForAnOpenOrderWithAPotToSend) {
  build(R"({"objects": [{"name": "SaveGame", "components": [{"type": "SaveGame", "MaxDzbaneksNo": 10}]},
                        {"name": "Send"}, {"name": "Not Now"}]})");
  page->SendButton = GameObject::find("Send");
  page->NotNowButton = GameObject::find("Not Now");
  struct Case {
    const char* what;
    int newest, replied, pots;
    bool shown;
  };
  const Case cases[] = {
      {"open order, a pot", 1, 0, 1, true},
      {"open order, nothing to send", 1, 0, 0, false},
      {"answered order", 1, 1, 1, false},
      {"rejected order", 1, -1, 1, false},
      {"a plain mail", 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveGame::instance->SaveIDs.assign(size_t(c.pots), 3);
    open(c.newest, c.replied);
    EXPECT_EQ(on(page->SendButton), c.shown);
    EXPECT_EQ(on(page->NotNowButton), c.shown);
  }
  // The open order again, but an older mail on the page.
  SaveGame::instance->SaveIDs.assign(1, 3);
  open(2, 0);
  page->PrevMail();
  ASSERT_EQ(page->From->text, "Bob");
  EXPECT_FALSE(on(page->SendButton));
}

}  // namespace
}  // namespace glz::test
