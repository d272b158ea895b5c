// The workshop as the game loads it, with the mailbox and the order frame,
// played by a scripted finger: the first two mails are read on the mail page,
// the third brings an order (a tall, slim vase); the pot on the wheel is
// pulled up and its neck pressed in until it is close to the order, stored,
// and sent from the collection. The customer pays and the reply shows at
// once; back in the menu the next mail arrives, and the order mail keeps the
// accepted reply. Writes playthrough_mail.png (the
// mail page at the end) under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fmt/format.h>

#include "controls/buttons/button.h"
#include "economy/collection/collection_page.h"
#include "mail/email.h"
#include "mail/email_page.h"
#include "mail/mail_box.h"
#include "mail/order_preview.h"
#include "mail/order_score.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "support/workshop_playthrough.h"
#include "text/text_justify.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

class MailPlaythrough : public WorkshopPlaythrough {
protected:
  // Taps a page's button; the press must act (by default: switch the page).
  void press(GameObject& button, const char* what, const std::function<bool()>& acted = {}) {
    tapOn(button);
    EXPECT_TRUE(acted ? acted() : menuSwitches()) << what << " did nothing";
    settle();
  }
  EmailPage* mailPage() const { return menu->EmailBox->gameObject().getComponentInChildren<EmailPage>(true); }
  // The main menu's mailbox button, else the page's Exit.
  void openMailbox() {
    GameObject* button = nullptr;
    std::vector<Button*> buttons;
    menu->MainMenuPage->gameObject().getComponentsInChildren(buttons);
    for (Button* b : buttons)
      if (b->ButtonID == Buttons::EmailBox) button = &b->gameObject();
    ASSERT_NE(button, nullptr) << "the main menu has a mailbox button";
    press(*button, "MainMenu/EmailBox");
    EXPECT_EQ(menu->menu_state, MenuState::EmailBox);
  }
  void backToMainMenu() {
    press(*mailPage()->ExitButton, "EmailBox/MainMenu");
    EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  }
  // A drag on the pot (world points, the scene camera) over `s` seconds.
  std::string drag(Vector3 from, Vector3 to, float s) {
    Camera* cam = Camera::main();
    const Vector3 a = cam->worldToScreenPoint(from), b = cam->worldToScreenPoint(to);
    const float t = Time::time() + 0.1f;
    return fmt::format("drag {:.3f} {:.3f} {:.0f} {:.0f} {:.0f} {:.0f}\n", t, t + s, a.x, kH - a.y, b.x, kH - b.y);
  }
};

TEST_F(MailPlaythrough, FirstMailsThenAnOrderMadeSentPaidAndAnswered) {
  Prefs::SetString(TextManager::kSelectedLanguageKey, playthroughLanguage());
  ASSERT_NO_FATAL_FAILURE(loadWorkshop());
  ASSERT_NE(MailBox::instance, nullptr) << "the scene carries the mailbox";
  // The order frame rides under the GUI camera's holder, 10 in front of the camera.
  ASSERT_NE(OrderPreview::instance, nullptr) << "the scene carries the order frame";
  Transform& frame = OrderPreview::instance->transform();
  EXPECT_EQ(frame.parent(), &menu->GUICameraHandler->transform());
  EXPECT_EQ(frame.localPosition(), Vector3(0, 0, -10));
  settle();
  seconds(1.0f);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_EQ(SaveGame::MaxMail(), 0) << "the first mail waits to be read";
  EXPECT_TRUE(MailBox::isNewMailSignalled());

  // Reading the first two mails brings the third: an order.
  const char* expected[] = {"Grandma Stasia", "Grandma Stasia", "Mrs Daisy Fern"};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    openMailbox();
    EmailPage* page = mailPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->current, m);
    EXPECT_EQ(page->From->text, expected[m]);
    seconds(1.2f);  // the first-visit helper
    backToMainMenu();
    EXPECT_EQ(SaveGame::MaxMail(), std::min(m + 1, 2));
  }
  Email* order = MailBox::instance->getCurrentMail();
  ASSERT_TRUE(order && order->isPhoto);
  EXPECT_EQ(order->identifier(), "mail 03 Vase");
  EXPECT_FALSE(MailBox::isNewMailSignalled());

  // Create: the order frame comes along; shaping starts.
  GameObject* create = nullptr;
  std::vector<Button*> buttons;
  menu->MainMenuPage->gameObject().getComponentsInChildren(buttons);
  for (Button* b : buttons)
    if (b->ButtonID == Buttons::Create) create = &b->gameObject();
  ASSERT_NE(create, nullptr);
  Picker* picker = Picker::instance;
  press(*create, "MainMenu/Create");
  OrderPreview* preview = OrderPreview::instance;
  EXPECT_TRUE(preview->activated);
  ASSERT_TRUE(preview->ordered);
  seconds(0.5f);
  const int before = preview->shape_podobienstwo;

  // Pull the pot up along the axis, stroke after stroke, then press each ring
  // in, the longer the press the narrower the ring.
  std::string strokes;
  for (int i = 0; i < 7; ++i) {
    const float top = picker->controlPoints().back()->position().y;
    const float base = picker->controlPoints().front()->position().y;
    play(drag({0.15f, base + 0.3f, 0}, {0.15f, top + 0.2f, 0}, 0.3f));
  }
  // ring, seconds of the press
  const std::pair<int, float> presses[] = {{5, 1.0f}, {4, 1.0f}, {6, 0.85f}, {3, 0.7f}, {0, 0.65f}, {2, 0.4f}, {1, 0.3f}};
  for (const auto& [ring, hold] : presses) {
    const Vector3 at = picker->controlPoints()[size_t(ring)]->position();
    play(drag({1.3f, at.y, 0}, {0.4f, at.y, 0}, hold));
  }
  seconds(1.0f);
  const int shaped = preview->shape_podobienstwo;
  EXPECT_GT(shaped, before) << "closer to the vase";
  EXPECT_GT(shaped, 70) << "the vase's customer judges the shape alone";
  int stars = 0;
  for (GameObject* star : preview->GwiazdkiKsztaltu) stars += star->activeSelf();
  EXPECT_EQ(stars, order::starsFor(float(shaped), order::kShapeStars));
  RenderSystem::renderFrame();
  EXPECT_TRUE(Graphics::writeScreenshot(GLZ_BINARY_DIR "/playthrough_order_frame.png"));

  // The pot goes into the collection the short way (the kiln and the photo
  // studio on the way are the first-session playthrough's); Send is offered.
  SaveGame::instance->SaveDzbanek();
  menu->SwitchToCollection();
  settle();
  seconds(1.5f);
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  CollectionPage* collection = menu->CollectionPage->getComponent<CollectionPage>();
  ASSERT_NE(collection, nullptr);
  ASSERT_NE(collection->SendOrderButton, nullptr);
  EXPECT_TRUE(preview->shouldBeActive());
  EXPECT_TRUE(collection->SendOrderButton->activeSelf()) << "Send is offered";

  tapOn(*collection->SendOrderButton);
  EXPECT_TRUE(preview->sending);
  EXPECT_GT(preview->policzone_podobienstwo, 140.0f) << "shape " << preview->shape_podobienstwo << " decoration " << preview->paint_podobienstwo << " shaped " << shaped << " h " << picker->heightControl();
  EXPECT_EQ(SaveGame::getKapucha(), 30) << "the vase's reward";
  seconds(3.0f);  // the bar, then the customer's reply at once
  settle();
  seconds(0.5f);
  ASSERT_EQ(menu->menu_state, MenuState::EmailBox);
  EmailPage* reply = mailPage();
  EXPECT_EQ(reply->current, 2);
  ASSERT_TRUE(reply->ReplyBox->activeSelf());
  EXPECT_EQ(reply->Reply->text(), order->getOdpowiedz() + "\n\n\n");
  EXPECT_EQ(reply->paymentShown(), 30);
  seconds(1.2f);
  backToMainMenu();
  EXPECT_EQ(SaveGame::isMailReplied(), 0) << "the accepted order let the next mail come";
  EXPECT_EQ(SaveGame::MaxMail(), 3);
  EXPECT_TRUE(MailBox::isNewMailSignalled());

  // The mailbox: the new mail, and before it the vase order with its thanks.
  openMailbox();
  EmailPage* page = mailPage();
  EXPECT_EQ(page->current, 3);
  EXPECT_EQ(page->From->text, "Barnaby Gavel, Auctioneer");
  press(*page->PrevButton, "EmailBox/PrevMail", [&] { return page->current != 3; });
  EXPECT_EQ(page->current, 2);
  ASSERT_TRUE(page->ReplyBox->activeSelf());
  EXPECT_EQ(page->Reply->text(), order->getOdpowiedz() + "\n\n\n");
  EXPECT_NE(page->Reply->text().find("30 coins"), std::string::npos);
  RenderSystem::renderFrame();
  EXPECT_TRUE(Graphics::writeScreenshot(GLZ_BINARY_DIR "/playthrough_mail.png"));

}

}  // namespace
}  // namespace glz::test
