// A new player's first session, played with a finger from a fresh data
// folder: read the first two mails, make a vase for the order that arrives,
// fire it (nothing bought yet: it is finished as it comes out of the kiln),
// take its photo in the studio, send it to the customer, read the next mail,
// buy a paint with the reward, make a second pot, fire it, paint a band,
// finish it, photograph it and sell it at auction. The store is checked after
// every step: coins, slots, mails and counters. Screenshots flow_*.png are
// left under the build folder.
#include <gtest/gtest.h>

#include "controls/confirm_dialog.h"
#include "economy/coin_display.h"
#include "platform/text/text_mesh.h"

#include <filesystem>

#include "economy/auction/sell.h"
#include "economy/collection/collection_page.h"
#include "economy/inventory.h"
#include "economy/shop_page.h"
#include "flow/flow_fixture.h"
#include "mail/email.h"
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

  void readNewestMail() {
    press(Buttons::EmailBox);
    ASSERT_EQ(menu->menu_state, MenuState::EmailBox);
    seconds(1.2f);
    press(Buttons::MainMenu);
    ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
    seconds(0.5f);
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

  // Create: the wheel, the order frame; the pot pulled into a vase.
  press(Buttons::Create);
  ASSERT_EQ(menu->menu_state, MenuState::Modeling);
  EXPECT_EQ(SaveGame::getCreateState(), 1);
  EXPECT_TRUE(OrderPreview::instance->activated);
  EXPECT_EQ(Picker::instance->toolMode(), ToolMode::Gniecenie);
  shapeVase();
  EXPECT_GE(OrderPreview::instance->shape_podobienstwo, 60);
  shot("2_shaping");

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
  press(Buttons::SellOrdered);
  EXPECT_TRUE(OrderPreview::instance->sending);
  EXPECT_EQ(SaveGame::getKapucha(), 30) << "the vase's reward";
  // The payment shows: "+30" over the counter, which counts up to it.
  CoinDisplay* coins = GameObject::find("Coin Display")->getComponent<CoinDisplay>();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->gainShown(), 30);
  seconds(0.3f);
  shot("4b_payment");
  seconds(1.0f);
  EXPECT_EQ(coins->shown(), 30);
  seconds(3.0f);
  settle();
  seconds(0.5f);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_EQ(slots(), 0);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(vase)));
  EXPECT_EQ(SaveGame::MaxMail(), 3) << "the auction mail arrived";
  readNewestMail();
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
  press(Buttons::Buy);
  EXPECT_EQ(SaveGame::getKapucha(), 15);
  EXPECT_EQ(SaveGame::FarbyNo(), 1);
  EXPECT_EQ(Prefs::GetInt(SaveGame::itemKupionyKey(paint)), 1);
  seconds(1.0f);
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
  tapEntry(*selector->BrushSelector, paint);
  ASSERT_TRUE(Picker::instance->selectedItem() && Picker::instance->selectedItem()->id == paint);
  Picker* picker = Picker::instance;
  const Vector3 belly = picker->controlPoints()[3]->position();
  hold({0, belly.y, -0.2f}, 3.0f);
  ASSERT_FALSE(picker->getSave()->historia_farby.empty()) << "a stroke was laid";
  shot("6_painting");
  press(Buttons::Create);  // Done
  ASSERT_EQ(menu->menu_state, MenuState::Painting);
  EXPECT_EQ(picker->paintMode(), MalowanieMode::None);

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
  EXPECT_EQ(coins->gainShown(), price) << "the sale shows \"+" << price << "\"";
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
