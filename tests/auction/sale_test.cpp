// The auction hall as the player sees it: the page prefab over a collection
// of two pots, from EnterAuction to the booked sale — the two-second wait,
// the bid label and marks, the music ducked, the Back button hidden until the
// sale, coins, the deleted slot, the sold counter, the reports and the
// roll-up — and the guards: a second EnterAuction prices once, the sale is
// booked once, the big-sale achievement from 500, no facade, no slot.
#include <gtest/gtest.h>

#include <cmath>

#include "auction_fixture.h"
#include "economy/inventory.h"
#include "platform/render/particle_system.h"
#include "platform/text/text_mesh.h"

namespace glz::test {
namespace {

using SaleTest = AuctionTest;

TEST_F(SaleTest, APotIsAuctionedSoldAndBookedOnce) {
  makeCollection(2);
  SaveGame::changeKapucha(100);
  Sell& page = auctionPage();
  ASSERT_EQ(page.Przebitki.size(), 3u);
  ASSERT_TRUE(page.labelText && page.AktualnaKasa && page.BackButton && page.SoldText && page.SoldFX1 && page.SoldFX2);
  AudioSource* cheer = page.SoldText->getComponent<AudioSource>();
  ASSERT_TRUE(cheer && cheer->clip) << "the crowd's cheer is on SoldText";
  ASSERT_TRUE(page.getComponent<AudioSource>()->clip) << "the knock is on the page";

  page.gameObject().broadcastMessage("EnterAuction", false);
  EXPECT_FALSE(page.BackButton->activeSelf());
  EXPECT_FALSE(page.SoldText->activeSelf());
  EXPECT_EQ(page.labelText->text, "0");
  EXPECT_EQ(page.AktualnaKasa->text, "100");
  EXPECT_EQ(marksShown(), 0);

  const float entered = Time::time();
  while (!page.selling && Time::time() - entered < 3) frames(1);
  ASSERT_TRUE(page.selling);
  EXPECT_NEAR(Time::time() - entered, Sell::kStartDelay, 0.05f);
  const int price = page.sell_price_target;
  EXPECT_EQ(price, page.lastPrice().price);
  EXPECT_EQ(page.lastPrice().repetition, 8);  // the first pricing of this shape
  EXPECT_GE(price, 5);

  int shown = 0, knocks = 0;
  for (int f = 0; f < 60 * 60 && page.selling; ++f) {
    const int knocksBefore = page.przebitki_znaczki_no;
    frames(1);
    const int label = std::stoi(page.labelText->text);
    EXPECT_GE(label, shown) << "the bid label only rises";
    EXPECT_LE(label, price);
    shown = label;
    // The marks show the knocks as they stood when the frame began.
    EXPECT_EQ(marksShown(), page.selling ? knocksBefore : 3);
    knocks = std::max(knocks, page.przebitki_znaczki_no);
    EXPECT_FALSE(page.BackButton->activeSelf()) << "no way out before the sale is booked";
    EXPECT_FLOAT_EQ(music->volume, page.bkg_volume) << "the auction sets the music's volume";
    ASSERT_EQ(SaveGame::getKapucha(), 100);
  }
  ASSERT_FALSE(page.selling);
  EXPECT_EQ(shown, price) << "the label caught up with the price";
  EXPECT_EQ(marksShown(), 3);
  EXPECT_TRUE(page.SoldFX1->isPlaying());
  EXPECT_LT(page.bkg_volume, 1.0f) << "ducked by the rising bids";
  EXPECT_GE(page.bkg_volume, 0.5f);

  // One second after the third knock the sale is booked.
  frames(55);
  EXPECT_FALSE(page.SoldText->activeSelf());
  EXPECT_EQ(SaveGame::getKapucha(), 100);
  frames(10);
  EXPECT_TRUE(page.booked());
  EXPECT_TRUE(page.SoldText->activeSelf());
  EXPECT_TRUE(cheer->isPlaying());
  EXPECT_TRUE(page.BackButton->activeSelf());
  EXPECT_TRUE(page.SoldFX2->isPlaying());
  EXPECT_EQ(SaveGame::getKapucha(), 100 + price);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(1))) << "the pot on the wheel left the collection";
  EXPECT_TRUE(Prefs::HasKey(pot_keys::collectionKey(0)));
  EXPECT_EQ(save->SaveIDs, std::vector<int>{0});
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 1);
  EXPECT_EQ(score(achievements::kCoinsTotal), 100 + price);
  EXPECT_EQ(score(achievements::kMaxPrice), price);

  // The coins roll up to the new balance and stop there.
  int rolled = 100;
  for (int f = 0; f < 240; ++f) {
    frames(1);
    const int v = std::stoi(page.AktualnaKasa->text);
    EXPECT_GE(v, rolled);
    EXPECT_LE(v, 100 + price);
    rolled = v;
  }
  EXPECT_EQ(rolled, 100 + price);

  // The Back button's handler silences the cheer; nothing is booked again.
  page.gameObject().broadcastMessage("StopSoldSound");
  EXPECT_FALSE(cheer->isPlaying());
  page.SellDzbanek();
  page.AuctionFinish2();
  EXPECT_EQ(SaveGame::getKapucha(), 100 + price);
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 1);
}

TEST_F(SaleTest, ASecondEnterAuctionWhileWaitingPricesThePotOnce) {
  makeCollection(1);
  Sell& page = auctionPage();
  page.EnterAuction();
  frames(60);
  page.EnterAuction();  // the Auction button pressed again while the page arrives
  frames(3 * 60);
  ASSERT_TRUE(page.selling || page.booked() || page.przebitki_znaczki_no > 0);
  EXPECT_EQ(Prefs::GetInt("Sell_HeightTier_0"), 1) << "one pricing, not two";
  EXPECT_EQ(page.lastPrice().repetition, 8);
}

TEST_F(SaleTest, TheSaleBooksTheChosenCollectionEntryAndReportsABigSaleFrom500) {
  makeCollection(3);
  GameObject& inv = GameObject::create("Inventory");
  auto& inventory = inv.addComponent<Inventory>();
  auto& entry = GameObject::create("Entry").addComponent<MenuSelectorItem>();
  Sell& page = auctionPage();
  const struct {
    int slot, price, bigSales;
  } sales[] = {{0, 499, 0}, {2, 500, 1}};
  for (const auto& s : sales) {
    entry.save_id = s.slot;
    inventory.item_in_collection = &entry;
    page.EnterAuction();
    page.sell_price_target = s.price;
    page.SellDzbanek();
    EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(s.slot)));
    EXPECT_EQ(reported(achievements::kBigSale), s.bigSales) << s.price;
    EXPECT_EQ(score(achievements::kMaxPrice), s.price);
  }
  EXPECT_EQ(save->SaveIDs, std::vector<int>{1});
  EXPECT_EQ(SaveGame::getKapucha(), 999);
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 2);
}

TEST_F(SaleTest, WithoutAFacadeOrASlotTheSaleIsStillPaidAndNothingElseIsLost) {
  makeCollection(2);
  GameObject::destroy(&facade->gameObject());
  frames(1);
  Sell& page = auctionPage();
  wheel.pot.save_id = 7;  // the pot on the wheel is not one of the collection's
  page.EnterAuction();
  page.sell_price_target = 40;
  page.SellDzbanek();
  EXPECT_EQ(SaveGame::getKapucha(), 40);
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 1);
  EXPECT_EQ(save->SaveIDs, (std::vector<int>{0, 1})) << "no stored pot is deleted on a guess";
  EXPECT_TRUE(log->contains("Sell: the sold pot names no collection slot"));
}

}  // namespace
}  // namespace glz::test
