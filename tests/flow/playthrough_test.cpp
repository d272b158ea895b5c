// A new player's first session, played with a finger from a fresh data
// folder: read the first two mails, make a vase for the order that arrives,
// fire it (nothing bought yet: it is finished as it comes out of the kiln),
// take its photo in the studio, send it to the customer, read the next mail,
// read the customer's reply that opens at once, buy a paint with the reward, make a second pot, fire it, paint a band,
// finish it, photograph it and sell it at auction. The store is checked after
// every step: coins, slots, mails and counters. Screenshots flow_*.png are
// left under the build folder.
#include <gtest/gtest.h>

#include "controls/buttons/wlatujacy_button.h"
#include "controls/confirm_dialog.h"
#include "economy/coin_display.h"
#include "economy/coin_gain.h"
#include "platform/text/text_mesh.h"

#include <filesystem>

#include "economy/auction/sell.h"
#include "economy/collection/collection_page.h"
#include "economy/inventory.h"
#include "economy/shop_page.h"
#include "flow/flow_fixture.h"
#include "mail/email.h"
#include "mail/email_page.h"
#include "mail/order_score.h"
#include "platform/render/particle_system.h"
#include "text/text_justify.h"
#include "text/text_settings.h"
#include "mail/mail_box.h"
#include "mail/order_preview.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/render/image.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/pages/brush_selector_page.h"
#include "shell/pages/mainmenu_page.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {
namespace {

class FirstSession : public FlowTest {
protected:
  MainmenuPage* mainPage() const { return menu->MainMenuPage->getComponent<MainmenuPage>(); }
  bool createShown() const { return mainPage()->CreateButton && mainPage()->CreateButton->activeSelf(); }
  int slots() const { return int(SaveGame::instance->SaveIDs.size()); }
  // What the mail button's badge shows: "" while it is hidden.
  std::string badge() const {
    GameObject* b = mainPage()->MailBadge;
    return b && b->activeInHierarchy() ? mainPage()->MailBadgeCount->text : "";
  }

  void readNewestMail() {
    press(Buttons::EmailBox);
    ASSERT_EQ(menu->menu_state, MenuState::EmailBox);
    seconds(1.2f);
    press(Buttons::MainMenu);
    ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
    seconds(0.5f);
  }
  // A drawer says what it does: shut, its tab shows what it holds; open, the
  // tab is a labelled cancel and the action carries its caption. The cancel
  // shuts it again without acting. Leaves a screenshot of it open.
  void checkDrawer(Buttons id, const char* actionText, const std::string& shotName) {
    WlatujacyButton* drawer = nullptr;
    for (auto& o : World::current()->objects())
      if (auto* d = o->getComponent<WlatujacyButton>(); d && d->ButtonId == id && o->activeInHierarchy()) drawer = d;
    ASSERT_TRUE(drawer && drawer->ClosedLook && drawer->OpenLook);
    EXPECT_TRUE(drawer->ClosedLook->activeSelf());
    EXPECT_FALSE(drawer->OpenLook->activeSelf());
    tapOn(*drawer->colliders[0]);
    seconds(0.8f);
    ASSERT_TRUE(drawer->isOpen());
    EXPECT_FALSE(drawer->ClosedLook->activeSelf());
    EXPECT_TRUE(drawer->OpenLook->activeSelf());
    // Each caption is filled from the table (the mesh holds the shaped text).
    auto captionOf = [](GameObject& o) {
      TextSettings* t = o.getComponentInChildren<TextSettings>(true);
      return t && !t->textMesh->text.empty() ? t->textID : std::string();
    };
    EXPECT_EQ(captionOf(*drawer->OpenLook), "ID_DRAWER_CANCEL");
    EXPECT_EQ(captionOf(*drawer->colliders[2]), actionText);
    shot(shotName);
    const MenuState before = menu->menu_state;
    tapOn(*drawer->colliders[0]);
    seconds(0.8f);
    EXPECT_FALSE(drawer->isOpen()) << "the cancel shuts the drawer";
    EXPECT_TRUE(drawer->ClosedLook->activeSelf());
    EXPECT_FALSE(menu->menu_is_being_switched);
    EXPECT_EQ(menu->menu_state, before) << "and does nothing else";
  }
  // The collection's newest pot: its record and its 256 x 256 thumbnail.
  void expectPhotographedPot(int id) {
    EXPECT_TRUE(Prefs::HasKey(pot_keys::collectionKey(id)));
    const auto thumb = DataFolder::path() / ("Dzban" + std::to_string(id) + ".png");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readFileBytes(thumb.string(), bytes)) << thumb;
    Image image;
    ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 256);
    ASSERT_EQ(menu->menu_state, MenuState::Collection);
    auto* link = menu->CollectionPage->gameObject().getComponentInChildren<CollectionSelectorPort>(true);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->SelectionId(), id) << "the new pot is the one shown";
  }
};

TEST_F(FirstSession, FromTheFirstMailToASoldPot) {
  Prefs::SetString(TextManager::kSelectedLanguageKey, playthroughLanguage());
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  ASSERT_NE(MailBox::instance, nullptr);
  ASSERT_NE(OrderPreview::instance, nullptr);

  // A fresh game: nothing but the mail, and the mail blinking.
  EXPECT_FALSE(createShown()) << "Create waits for the first mail";
  EXPECT_TRUE(MailBox::isNewMailSignalled());
  seconds(0.5f);
  EXPECT_EQ(badge(), "1") << "the first mail waits";
  EXPECT_EQ(SaveGame::getKapucha(), 0);
  EXPECT_EQ(slots(), 0);
  shot("1_fresh_main_menu");

  // The welcome mail, then the first-pot mail, then the vase order they bring.
  readNewestMail();
  EXPECT_TRUE(createShown()) << "Create after the first mail";
  EXPECT_EQ(SaveGame::MaxMail(), 1);
  readNewestMail();
  EXPECT_EQ(SaveGame::MaxMail(), 2);
  ASSERT_TRUE(MailBox::instance->getCurrentMail() && MailBox::instance->getCurrentMail()->isPhoto);
  readNewestMail();
  EXPECT_EQ(SaveGame::ReadedMail(), 2);
  EXPECT_FALSE(MailBox::isNewMailSignalled());
  EXPECT_EQ(badge(), "") << "everything read";

  // Create: the wheel, the order frame; the pot pulled into a vase.
  press(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  EXPECT_EQ(SaveGame::getCreateState(), 1);
  EXPECT_TRUE(OrderPreview::instance->activated);
  EXPECT_EQ(Picker::instance->toolMode(), ToolMode::Gniecenie);
  shapeVase();
  EXPECT_GE(OrderPreview::instance->shape_podobienstwo, 60);
  shot("2_shaping");
  checkDrawer(Buttons::Burn, "ID_DRAWER_FIRE", "2b_fire_drawer");

  // The kiln; with nothing bought the pot is finished as it comes out.
  press(Buttons::Burn);
  ASSERT_EQ(menu->menu_state, MenuState::Burn);
  EXPECT_FALSE(OrderPreview::instance->activated);
  seconds(2.0f);
  shot("3_kiln");
  waitForKiln();
  EXPECT_EQ(menu->next_menu_state, MenuState::PhotoPage) << "nothing bought yet: finished as it was fired";
  takeObligatoryPhoto();
  ASSERT_EQ(slots(), 1);
  const int vase = SaveGame::instance->SaveIDs.back();
  expectPhotographedPot(vase);
  EXPECT_EQ(SaveGame::TotalDzbaneksNo(), 1);
  shot("4_collection");

  // Send it to the customer: paid, the collection empty, the next mail in.
  CollectionPage* collection = menu->CollectionPage->getComponent<CollectionPage>();
  ASSERT_TRUE(collection->SendOrderButton && collection->SendOrderButton->activeSelf()) << "Send is offered";
  Email* order = MailBox::instance->getCurrentMail();
  press(Buttons::SellOrdered);
  EXPECT_TRUE(OrderPreview::instance->sending);
  EXPECT_EQ(SaveGame::getKapucha(), 30) << "the vase's reward";
  // The payment shows: "+30" over the counter, which counts up to it, and
  // coins leap out of the counter's coin.
  CoinDisplay* coins = GameObject::find("Coin Display")->getComponent<CoinDisplay>();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->gainShown(), 30);
  ASSERT_NE(coins->Burst, nullptr);
  EXPECT_EQ(coins->Burst->particleCount(), coins->BurstCoins);
  seconds(0.3f);
  shot("4b_payment");
  seconds(1.0f);
  EXPECT_EQ(coins->shown(), 30);
  EXPECT_EQ(coins->Burst->particleCount(), 0) << "the burst is over";

  // The customer answers at once: the order with the reply its score chose and the payment.
  seconds(3.0f);
  settle();
  seconds(0.5f);
  ASSERT_EQ(menu->menu_state, MenuState::EmailBox) << "the reply shows after the send";
  EmailPage* mail = menu->EmailBox->gameObject().getComponentInChildren<EmailPage>(true);
  ASSERT_TRUE(mail && order);
  EXPECT_EQ(mail->current, 2) << "the vase order";
  ASSERT_TRUE(mail->ReplyBox->activeInHierarchy());
  const float judged = float(order->sentScore());
  EXPECT_GT(judged, order::kAcceptAbove);
  EXPECT_EQ(mail->Reply->text(), order->replyFor(order::replyBandFor(judged)) + "\n\n\n");
  EXPECT_EQ(mail->paymentShown(), 30) << "the coins the send added";
  EXPECT_TRUE(mail->Payment->activeInHierarchy());
  shot("4c_reply");
  seconds(1.2f);
  press(Buttons::MainMenu);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  seconds(0.5f);
  EXPECT_EQ(slots(), 0);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(vase)));
  EXPECT_EQ(SaveGame::MaxMail(), 3) << "the auction mail arrived";
  EXPECT_EQ(badge(), "1") << "the reply was seen; the new mail is counted";
  shot("4d_badge");
  readNewestMail();
  EXPECT_EQ(badge(), "");
  EXPECT_EQ(SaveGame::ReadedMail(), 3);

  // The shop: the cheapest paint for 15 of the 30 coins.
  press(Buttons::Shop);
  ASSERT_EQ(menu->menu_state, MenuState::Shop);
  seconds(1.0f);
  ShopPage* shop = menu->ShopPage->gameObject().getComponentInChildren<ShopPage>();
  ASSERT_TRUE(shop && shop->SelektorKategori && shop->SelektorItemsow);
  MenuSelectorItem* paints = nullptr;
  for (MenuSelectorItem* entry : shop->SelektorKategori->itemsy_selectora)
    if (entry->category == ShopCategory::Farby) paints = entry;
  ASSERT_NE(paints, nullptr) << "the shop lists paints";
  tapOn(paints->gameObject());
  seconds(0.5f);
  const int paint = 103;  // black, the cheapest
  tapEntry(*shop->SelektorItemsow, paint);
  seconds(0.5f);
  Inventory* inventory = Inventory::instance;
  ASSERT_TRUE(inventory->getItemToBuy() && inventory->getItemToBuy()->material);
  EXPECT_EQ(inventory->getItemToBuy()->material->id, paint);
  shot("5_shop");
  // Bought, the paint flies up into the paints' tab; the paints left, dearer
  // than the 15 coins now left, stay readable.
  ASSERT_NE(shop->BuyButton, nullptr);
  const Vector3 tab = paints->transform().position();
  tapOn(*shop->BuyButton);
  EXPECT_EQ(SaveGame::getKapucha(), 15);
  EXPECT_EQ(SaveGame::FarbyNo(), 1);
  EXPECT_EQ(Prefs::GetInt(SaveGame::itemKupionyKey(paint)), 1);
  ASSERT_TRUE(shop->flying());
  EXPECT_NEAR(shop->flightTarget().x, tab.x, 0.01f);
  EXPECT_NEAR(shop->flightTarget().y, tab.y, 0.01f);
  seconds(0.15f);
  shot("5c_purchase_flight");
  seconds(shop->FlightSeconds);
  EXPECT_FALSE(shop->flying());
  EXPECT_FALSE(shop->Flyer->activeSelf());
  EXPECT_NEAR(shop->Flyer->transform().position().x, tab.x, 0.01f) << "it ends in the tab";
  EXPECT_NEAR(shop->Flyer->transform().position().y, tab.y, 0.01f);
  seconds(1.0f);
  for (MenuSelectorItem* left : shop->SelektorItemsow->itemsy_selectora) {
    ASSERT_TRUE(left->material);
    EXPECT_NE(left->material->id, paint) << "the bought paint left the goods";
    EXPECT_GE(left->disabled_blend, 0.6f - 1e-3f) << left->material->id << " stays readable";
  }
  shot("5d_after_purchase");
  press(Buttons::MainMenu);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);

  // A second pot: shaped, fired, and this time painted. Starting over asks first.
  press(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  press(Buttons::Reset);
  ASSERT_TRUE(ConfirmDialog::isOpen());
  shot("5b_confirm_reset");
  tapOn(*GameObject::find("Cancel"));
  EXPECT_FALSE(ConfirmDialog::isOpen());
  shapeVase();
  press(Buttons::Burn);
  waitForKiln();
  ASSERT_EQ(menu->menu_state, MenuState::Painting);
  EXPECT_EQ(SaveGame::getCreateState(), 2);
  EXPECT_EQ(Picker::instance->toolMode(), ToolMode::Malowanie);

  press(Buttons::ColorsSelector);
  ASSERT_EQ(menu->menu_state, MenuState::ItemsSelector);
  EXPECT_EQ(Picker::instance->paintMode(), MalowanieMode::Farby);
  BrushSelectorPage* selector = menu->ItemsSelector->gameObject().getComponentInChildren<BrushSelectorPage>();
  ASSERT_TRUE(selector && selector->BrushSelector);
  seconds(2.0f);  // the strip slides in
  tapEntry(*selector->BrushSelector, paint);  // the bought paint is in the painting page's strip
  ASSERT_TRUE(Picker::instance->selectedItem() && Picker::instance->selectedItem()->id == paint);
  Picker* picker = Picker::instance;
  const Vector3 belly = picker->controlPoints()[3]->position();
  hold({0, belly.y, -0.2f}, 3.0f);
  ASSERT_FALSE(picker->getSave()->historia_farby.empty()) << "a stroke was laid";
  shot("6_painting");
  press(Buttons::Create);  // Done
  ASSERT_EQ(menu->menu_state, MenuState::Painting);
  EXPECT_EQ(picker->paintMode(), MalowanieMode::None);

  checkDrawer(Buttons::Ready, "ID_DRAWER_FINISH", "6b_finish_drawer");
  press(Buttons::Ready);
  takeObligatoryPhoto();
  ASSERT_EQ(slots(), 1);
  const int painted = SaveGame::instance->SaveIDs.back();
  EXPECT_NE(painted, vase);
  expectPhotographedPot(painted);
  EXPECT_EQ(SaveGame::TotalDzbaneksNo(), 2);

  // The auction: sold, the coins booked, the collection empty again.
  press(Buttons::Auction);
  ASSERT_EQ(menu->menu_state, MenuState::Auction);
  Sell* sell = menu->SellPage->getComponent<Sell>();
  ASSERT_NE(sell, nullptr);
  for (int i = 0; i < 30 * 90 && !sell->booked(); ++i) frames(1, kDt);
  ASSERT_TRUE(sell->booked());
  seconds(1.0f);
  shot("7_sold");
  const int price = sell->sell_price_target;
  EXPECT_GT(price, 0);
  EXPECT_EQ(SaveGame::getKapucha(), 15 + price);
  EXPECT_EQ(std::stoi(sell->labelText->text), price) << "paid exactly the price shown";
  coins = GameObject::find("Coin Display")->getComponent<CoinDisplay>();  // the workshop was loaded again after the studio
  EXPECT_EQ(coins->gainShown(), price) << "the sale is counted as \"+" << price << "\"";
  // The auction shows it over its own counter; the top counter keeps out of the hall.
  CoinGain* saleGain = menu->SellPage->gameObject().getComponentInChildren<CoinGain>();
  ASSERT_NE(saleGain, nullptr);
  EXPECT_EQ(saleGain->shown(), price);
  EXPECT_FALSE(coins->Body->activeSelf());
  press(Buttons::SellDone);
  seconds(1.0f);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_EQ(slots(), 0);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(painted)));
  EXPECT_EQ(SaveGame::MaxMail(), 4) << "the sale let the next mail come";
  shot("8_main_menu");
}

}  // namespace
}  // namespace glz::test
