// The order preview on a pot controller: loading the order, live scores and
// stars, activation and the Send rules, sending with its payment, the
// progress clip and the outcome, height snapping, and the frame's movement.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "mail/order_fixture.h"
#include "mail/order_score.h"
#include "persistence/pot_xml.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "mail/email.h"
#include "mail/mail_box.h"
#include "services/achievements.h"

namespace glz::test {
namespace {

// A pot meant to be rejected: its height is 0.4 below the order's 0.6, which alone costs 20 shape
// points, and the bands and strips differ too. The handle stays the order's, so a low shape score
// comes from the shape itself.
DzbanekSave farPot() {
  DzbanekSave pot = samplePot();
  pot.height = 0.2f;
  for (auto& s : pot.Skale) s = {2.0f, 1, 2.0f};
  pot.save_farby->assign(32, glm::vec4(0, 0, 0, 1));
  pot.save_wzorkow.assign(32, PasekWzorkow{410, 0});
  return pot;
}

TEST_F(MailOrderTest, AnIdenticalPotScoresFullMarksAndLightsEveryStar) {
  openOrder();
  // Loads the ordered pot, so it has to run before any comparison.
  preview->UpdatePhoto();
  ASSERT_TRUE(preview->ordered);
  EXPECT_EQ(*preview->ordered, samplePot());
  EXPECT_EQ(Prefs::GetString(Email::kMailSaveKey), toXml(samplePot()));

  putOnWheel(samplePot());
  // Outside shaping the handle counts too, so the 100 below also shows that the handle came
  // through the save and load intact.
  picker->ActivateMode(ToolMode::Malowanie);
  preview->UpdatePodobienswo();
  EXPECT_EQ(preview->shape_podobienstwo, 100);
  EXPECT_NEAR(preview->paint_podobienstwo, 100, 0.5f);  // colours pass through 8-bit bands
  EXPECT_EQ(shown(preview->GwiazdkiKsztaltu), 5);
  EXPECT_EQ(shown(preview->GwiazdkiZnaczkow), 5);
  EXPECT_TRUE(picker->getSave()->history_updated);
}

// A height 0.3 too large costs 0.3 x 50 = 15 points, and 85 lies in the four-star range from 80 to
// below 90. Changing the tool mode alone then drops the same pot to 0, because handle 1003 is
// compared with the order's 1001, and the stars already lit must go out again.
TEST_F(MailOrderTest, StarsFollowTheScoresAndAnotherHandleCountsOnlyWhileShaping) {
  openOrder();
  preview->UpdatePhoto();
  DzbanekSave pot = samplePot();
  pot.height += 0.3f;  // shape 85
  pot.ornament_id = 1003;
  putOnWheel(pot);
  picker->ActivateMode(ToolMode::Gniecenie);
  EXPECT_EQ(preview->UpdateShapeScore(), 85);
  EXPECT_EQ(shown(preview->GwiazdkiKsztaltu), 4);
  picker->ActivateMode(ToolMode::Malowanie);
  EXPECT_EQ(preview->UpdateShapeScore(), 0);
  EXPECT_EQ(shown(preview->GwiazdkiKsztaltu), 0);
  // Other patterns on every strip and black bands: nothing matches.
  putOnWheel(farPot());
  preview->UpdatePaintPodobienstwo();
  EXPECT_NEAR(preview->paint_podobienstwo, 0, 1e-3f);
  EXPECT_EQ(shown(preview->GwiazdkiZnaczkow), 0);
}

TEST_F(MailOrderTest, ActivationAndSendRules) {
  struct Case {
    const char* what;
    int mail;      // 0 plain, 1 order expecting an answer, 2 order with one try
    int replied;
    bool unread, sentThisVisit;
    bool activate, activateSend, send;
  };
  // Replied is 0 for no answer yet, 1 for accepted and -1 for rejected. The last three columns
  // differ on purpose: a pot sent in this visit can still be shown but not sent again, and a
  // rejected one-try order can be looked at through ActivateOrder but not through
  // ActivateSendOrder.
  const Case cases[] = {
      {"plain mail", 0, 0, false, false, false, false, false},
      {"open order", 1, 0, false, false, true, true, true},
      {"rejected, may try again", 1, -1, false, false, true, true, true},
      {"accepted", 1, 1, false, false, false, false, false},
      {"open order, newest mail unread", 1, 0, true, false, false, false, false},
      {"sent during this visit", 1, -1, false, true, true, true, false},
      {"one try, open", 2, 0, false, false, true, true, true},
      {"one try, rejected", 2, -1, false, false, true, false, false},
  };
  // The cases share one preview and one save, and openOrder resets neither the reply nor
  // order_sent, so each pass sets both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openOrder(c.mail);
    // A read position below the newest one makes the newest mail unread: newest 1, read 0.
    if (c.unread) SaveGame::ReadedMail(c.mail - 1);  // the order arrived and was not opened yet
    SaveGame::isMailReplied(c.replied);
    preview->order_sent = c.sentThisVisit;
    preview->ActivateOrder();
    EXPECT_EQ(preview->activated, c.activate);
    // Runs on the state ActivateOrder left behind. In the last case activated was true just
    // before, so ActivateSendOrder must also withdraw an activation, not merely refuse to make
    // one.
    preview->ActivateSendOrder();
    EXPECT_EQ(preview->activated, c.activateSend);
    EXPECT_EQ(preview->shouldBeActive(), c.send);
  }
}

TEST_F(MailOrderTest, AnAcceptedOrderPaysItsRewardOnceAndEndsWithTheAcceptedReply) {
  openOrder();
  // Starting from 7 coins shows that the reward is added to the purse: 7 + 50 = 57.
  SaveGame::changeKapucha(7);
  preview->UpdatePhoto();
  putOnWheel(samplePot());
  picker->ActivateMode(ToolMode::Malowanie);
  const int id = storeAndSelect();
  ASSERT_GE(id, 0);
  int started = 0, ended = 0;
  // The connections are declared after the counters they capture by reference, so they are
  // destroyed first.
  Connection<> a(preview->onSendOrder, [&] { ++started; });
  Connection<> b(preview->onOrderSent, [&] { ++ended; });

  // No frame runs between the send and the checks below, so the payment, the reply and the removal
  // of the pot must happen within the call and not wait for the progress clip.
  preview->SendOrder();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(preview->sending);
  EXPECT_GT(preview->policzone_podobienstwo, order::kAcceptAbove);
  EXPECT_EQ(SaveGame::getKapucha(), 57);
  EXPECT_EQ(SaveGame::ReplyEmail(), 1);
  EXPECT_EQ(SaveGame::SentDzbaneksNo(), 1);
  EXPECT_EQ(SaveGame::isMailReplied(), 1) << "stored with the payment";
  EXPECT_FALSE(Prefs::HasKey("Dzban" + std::to_string(id))) << "the pot left the collection";
  EXPECT_TRUE(preview->ProgressBarBox->activeSelf());

  // The bar runs; the clip's end settles the visit.
  run(1.0f);
  EXPECT_GT(preview->Progress, 0.2f);
  EXPECT_LT(preview->Progress, 1.0f);
  run(2.0f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(preview->order_sent);
  EXPECT_FALSE(preview->sending);
  EXPECT_FALSE(preview->activated);
  EXPECT_FALSE(preview->ProgressBarBox->activeSelf());
  EXPECT_EQ(SaveGame::isMailReplied(), 1);
  EXPECT_FALSE(preview->shouldBeActive());

  // A second send of the same order pays nothing and keeps the pot.
  putOnWheel(samplePot());
  const int second = storeAndSelect();
  // With the mark of this visit cleared by hand, the stored acceptance is what must stop a second
  // payment. SendOrder has to refuse by itself here, as nothing asks shouldBeActive first.
  preview->order_sent = false;
  preview->SendOrder();
  EXPECT_EQ(SaveGame::getKapucha(), 57);
  EXPECT_TRUE(Prefs::HasKey("Dzban" + std::to_string(second)));
  EXPECT_FALSE(preview->sending);
}

// A rejection stores -1 and leaves the purse at 0, and the order stays open. The visit's own mark
// blocks another try until ClearOrderSent. Both sends count in SentDzbaneksNo, so it ends at 2,
// while the reward of 50 is paid for the second alone.
TEST_F(MailOrderTest, ARejectedOrderPaysNothingAndMayBeSentAgain) {
  openOrder();
  preview->UpdatePhoto();
  putOnWheel(farPot());
  picker->ActivateMode(ToolMode::Malowanie);
  storeAndSelect();
  preview->SendOrder();
  EXPECT_LE(preview->policzone_podobienstwo, order::kAcceptAbove);
  EXPECT_EQ(SaveGame::getKapucha(), 0);
  EXPECT_EQ(SaveGame::isMailReplied(), -1);
  run(3.0f);
  EXPECT_EQ(SaveGame::isMailReplied(), -1);
  EXPECT_FALSE(preview->shouldBeActive()) << "not twice in one visit";
  preview->ClearOrderSent();
  EXPECT_TRUE(preview->shouldBeActive());

  putOnWheel(samplePot());
  storeAndSelect();
  preview->SendOrder();
  EXPECT_EQ(SaveGame::getKapucha(), 50);
  EXPECT_EQ(SaveGame::SentDzbaneksNo(), 2);
  run(3.0f);
  EXPECT_EQ(SaveGame::isMailReplied(), 1);
}

TEST_F(MailOrderTest, AShapeOrderJudgesTheShapeTwiceShowsThatScoreAndRepliesByIt) {
  openOrder();
  Email* jug = MailBox::instance->Mails[1];
  DzbanekSave pot = samplePot();
  // Seven rings, each 0.4 wider, make 2.8 units, and 2.8 x 12.5 = 35 points are lost.
  for (auto& ring : pot.Skale) ring.x += 0.4f;  // shape 65, decoration still the order's
  putOnWheel(pot);
  picker->ActivateMode(ToolMode::Malowanie);
  TextMesh* caption = preview->ScoreCaption ? preview->ScoreCaption->getComponent<TextMesh>() : nullptr;
  ASSERT_NE(caption, nullptr);

  // Judged on both halves the pot would pass (65 + 100) ...
  preview->UpdatePhoto();
  EXPECT_EQ(preview->shape_podobienstwo, 65);
  // The caption rounds the judged score up, while the acceptance check uses the unrounded value.
  EXPECT_EQ(caption->text, "Both: " + std::to_string(int(std::ceil(preview->judgedScore()))) + "/200");
  EXPECT_GT(preview->judgedScore(), order::kAcceptAbove);

  // ... but this customer only looks at the shape: 130, and the frame says so.
  jug->Judges = "shape";
  preview->UpdatePhoto();
  EXPECT_FLOAT_EQ(preview->judgedScore(), 130);
  EXPECT_EQ(caption->text, "Shape only: 130/200");
  storeAndSelect();
  preview->SendOrder();
  EXPECT_FLOAT_EQ(preview->policzone_podobienstwo, 130);
  EXPECT_EQ(SaveGame::getKapucha(), 0);
  EXPECT_EQ(SaveGame::isMailReplied(), -1);
  EXPECT_EQ(jug->sentScore(), 130);
  run(3.0f);

  // A shape of 73 passes, grudgingly (146), and the reply says so.
  pot = samplePot();
  // Seven rings at 0.3 make 2.1 units and cost 26.25 points. The remaining 73.75 is cut to 73, and
  // 2 x 73 = 146 falls in the grudging band, whose text is T_JUG_POS_FAIR with the reward put in
  // for {0}.
  for (auto& ring : pot.Skale) ring.x += 0.3f;
  putOnWheel(pot);
  storeAndSelect();
  // The attempt at 130 belongs to the same visit, so its mark has to go before the order can be
  // sent again.
  preview->ClearOrderSent();
  preview->SendOrder();
  EXPECT_EQ(preview->shape_podobienstwo, 73);
  EXPECT_EQ(SaveGame::getKapucha(), 50) << "pays the reward for 146 of 200";
  EXPECT_EQ(jug->sentScore(), 146);
  EXPECT_EQ(jug->getOdpowiedz(), "Well, it holds water. 50 coins.");
}

// Ten stars are the five for shape and the five for decoration, both full for an identical pot.
// The loop accepts other reports beside the expected one.
TEST_F(MailOrderTest, TenStarsReportTheAchievement) {
  openOrder();
  preview->UpdatePhoto();
  putOnWheel(samplePot());
  picker->ActivateMode(ToolMode::Malowanie);
  preview->UpdatePodobienswo();
  storeAndSelect();
  preview->SendOrder();
  bool reported = false;
  for (auto& r : GameCenterObject::instance->reports()) reported |= r.ID == achievements::kTenStarOrder;
  EXPECT_TRUE(reported);
}

TEST_F(MailOrderTest, AnUnreadableOrderedPotIsNeverSentTo) {
  writeTable({{"T_PLAIN", "Ann\nHello\nWelcome."}, {"T_JUG", "Bob\nA jug\nBody."}});
  const auto dir = root.path() / "_emails" / "English" / "mail 02 Jug";
  // The stream is a temporary, so the file is closed and complete when this statement ends. The
  // resource cache is cleared afterwards so that the broken pot, whose height is not a number, is
  // read in place of a cached one.
  std::ofstream(dir / "dzbanek.xml") << "<DzbanekSave><height>tall</height></DzbanekSave>";
  Resources::clearCache();
  openOrder();
  preview->UpdatePhoto();
  EXPECT_FALSE(preview->ordered);
  EXPECT_TRUE(log->contains("cannot be read"));
  putOnWheel(samplePot());
  const int id = storeAndSelect();
  // With no ordered pot there is nothing to judge against. The send must stop before it touches
  // anything: the pot stays in the collection and the count of sent pots stays 0.
  preview->SendOrder();
  EXPECT_FALSE(preview->sending);
  EXPECT_TRUE(Prefs::HasKey("Dzban" + std::to_string(id)));
  EXPECT_EQ(SaveGame::SentDzbaneksNo(), 0);
}

TEST_F(MailOrderTest, LiveScoresWhileShapingAndAfterEachDecorationChange) {
  openOrder();
  preview->UpdatePhoto();
  putOnWheel(samplePot());
  preview->ActivateOrder();
  ASSERT_TRUE(preview->activated);
  SaveGame::setCreateState(1);
  picker->ActivateMode(ToolMode::Gniecenie);
  // 0.7 x 12.5 = 8.75 points are lost, and 91.25 is cut to 91. While shaping, a plain frame is
  // enough to refresh the score.
  picker->setScale(3, {0.5f, 1, 0.5f});  // 0.7 narrower: 91
  frames(1, 0.02f);
  EXPECT_EQ(preview->shape_podobienstwo, 91);

  SaveGame::setCreateState(2);
  picker->ActivateMode(ToolMode::Malowanie);
  // While decorating, a frame compares again only if this flag is false, and then sets it. Setting
  // it by hand holds the old 91 even though the ring is put back to its ordered width of 1.2,
  // which would score 100.
  picker->getSave()->history_updated = true;
  picker->setScale(3, {1.2f, 1, 1.2f});
  frames(1, 0.02f);
  EXPECT_EQ(preview->shape_podobienstwo, 91) << "no new comparison while the decoration is unchanged";
  picker->getSave()->history_updated = false;
  frames(1, 0.02f);
  EXPECT_EQ(preview->shape_podobienstwo, 100);
  EXPECT_TRUE(picker->getSave()->history_updated);
}

// One call closes 0.5 % of the gap: 0.1 x 0.005 = 0.0005, well above the tolerance of 0.00001. The
// second pot is 0.4 too low and scores 80, which must leave the target alone, so the limit for the
// pull lies above 80 and no higher than 95.
TEST_F(MailOrderTest, FiringPullsTheHeightTowardAMatchingOrder) {
  openOrder();
  preview->UpdatePhoto();
  DzbanekSave pot = samplePot();
  pot.height -= 0.1f;  // shape 95
  putOnWheel(pot);
  picker->ActivateMode(ToolMode::Gniecenie);
  const float before = picker->heightTarget();
  preview->HeightFix();
  EXPECT_NEAR(picker->heightTarget(), before + 0.1f * 0.005f, 1e-5f);
  pot.height -= 0.3f;  // shape 80: no pull
  putOnWheel(pot);
  const float far = picker->heightTarget();
  preview->HeightFix();
  EXPECT_FLOAT_EQ(picker->heightTarget(), far);
}

TEST_F(MailOrderTest, TheFrameSlidesAwayFollowsADragAndZoomsByPinch) {
  openOrder();
  preview->UpdatePhoto();
  Transform& frame = preview->PhotoFrame->transform();
  // Inactive: it slides off to the left of the screen.
  run(2.0f);
  // A viewport x of -0.5 lies half a screen width beyond the left edge. The tolerance allows for
  // the frame easing toward its place.
  EXPECT_NEAR(frame.localPosition().x, preview->viewportLocal(-0.5f, 0.5f).x, 0.05f);

  preview->ActivateOrder();
  preview->target = preview->viewportLocal(0.3f, 0.5f);
  run(2.0f);
  const Vector3 rest = frame.localPosition();
  EXPECT_NEAR(rest.x, preview->target.x, 0.05f);

  // A drag from the frame moves it with the finger.
  Input::reset();
  // Pointer positions come from the camera's screen points, so the input has to use the camera's
  // pixel size.
  Input::setScreenSize(camera->pixelWidth(), camera->pixelHeight());
  auto in = Input::attach(*world);
  const Vector3 s = camera->worldToScreenPoint(frame.position());
  Input::pointerDown(0, {s.x, s.y});
  frames(1, 0.02f);
  EXPECT_TRUE(preview->grab());
  // The move is relative to the point where the frame was grabbed. A few frames let the frame
  // catch up before its shift is measured, to within 3 pixels.
  Input::pointerMove(0, {s.x + 40, s.y - 30});
  frames(3, 0.02f);
  const Vector3 moved = camera->worldToScreenPoint(frame.position());
  EXPECT_NEAR(moved.x - s.x, 40, 3);
  EXPECT_NEAR(moved.y - s.y, -30, 3);
  Input::pointerUp(0, {s.x + 40, s.y - 30});
  frames(2, 0.02f);
  EXPECT_FALSE(preview->grab());

  // A pinch on the frame zooms it, clamped to twice its size.
  const float design = frame.localScale().x;
  const Vector3 c = camera->worldToScreenPoint(frame.position());
  Input::pointerDown(0, {c.x, c.y});
  Input::pointerDown(1, {c.x + 10, c.y});
  frames(1, 0.02f);
  // The fingers start 10 pixels apart and end at 410, a spread 41 times as wide, so the zoom must
  // run into its limit. photo_scale reaches 1 at once and stands for twice the design size; the
  // frame's own scale needs the following seconds to get there.
  for (int i = 1; i <= 10; ++i) {
    Input::pointerMove(1, {c.x + 10 + 40.0f * i, c.y});
    frames(1, 0.02f);
  }
  EXPECT_FLOAT_EQ(preview->photo_scale, 1.0f);
  run(3.0f);
  EXPECT_NEAR(frame.localScale().x, 2.0f * design, 0.02f);
  Input::pointerUp(0, {c.x, c.y});
  Input::pointerUp(1, {c.x, c.y});
  frames(2, 0.02f);
  in = {};
  // Input state is static and would otherwise carry over into the next test.
  Input::reset();
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

// The workshop's menu prefab holds the interface camera's holder, so the
// scene names it and the frame hangs itself there as it wakes.
using OrderFrameHolder = MailTest;

// The frame keeps its local position, not its world position: (0, 0, -10) under a holder at (3,
// 200, 10) ends up at (3, 200, 0). A holder inside the frame would make a loop of parents, so the
// preview then stays at the root, where it was placed, and logs the reason.
TEST_F(OrderFrameHolder, TheFrameHangsUnderItsHolderKeepingItsPlacementButNeverUnderItself) {
  build(R"({"objects": [
    {"id": "holder", "name": "Holder", "position": [3, 200, 10]},
    {"prefab": "mail/order_preview", "name": "Frame", "position": [0, 0, -10],
     "fields": {"OrderPreview": {"Holder": {"ref": "holder"}}}}]})");
  Transform& frame = GameObject::find("Frame")->transform();
  EXPECT_EQ(frame.parent(), &GameObject::find("Holder")->transform());
  EXPECT_EQ(frame.localPosition(), Vector3(0, 0, -10));
  EXPECT_EQ(frame.position(), Vector3(3, 200, 0));
  world->destroyImmediate(&frame.gameObject());

  build(R"({"objects": [
    {"id": "frame", "prefab": "mail/order_preview", "name": "Looped", "position": [1, 2, 3],
     "fields": {"OrderPreview": {"Holder": {"ref": "frame/Photo Frame"}}}}]})");
  Transform& looped = GameObject::find("Looped")->transform();
  EXPECT_EQ(looped.parent(), nullptr);
  EXPECT_EQ(looped.localPosition(), Vector3(1, 2, 3));
  EXPECT_TRUE(log->contains("OrderPreview: the holder 'Photo Frame' is the preview or inside it"));
}

}  // namespace
}  // namespace glz::test
