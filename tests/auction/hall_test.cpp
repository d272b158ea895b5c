// The people of the auction hall and the price board, on the page prefab:
// the gavel is on the block in exactly the frames a knock sounds (and as
// many times), one paddle goes up for every bid, by somebody else than the
// last bidder; after the sale the board's parts add up to the price paid,
// and the note about the decoration's cost shows exactly when the pot sold
// for less than its paints and patterns cost (the catalogue's black paint
// matched by the colour its picture gives a band).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auction_fixture.h"
#include "decoration/catalogue.h"
#include "economy/auction/auction_hall.h"
#include "economy/auction/price_board.h"
#include "economy/inventory.h"
#include "platform/core/resources.h"
#include "platform/render/texture.h"
#include "platform/text/text_mesh.h"
#include "pot/pot_look.h"
#include "text/text_settings.h"

namespace glz::test {
namespace {

// Reads the hall's state through the auction page, so the tests see the same gavel and paddles
// that the page drives.
class HallTest : public AuctionTest {
protected:
  AuctionHall& hallOf(Sell& page) {
    AuctionHall* hall = page.getComponent<AuctionHall>();
    EXPECT_NE(hall, nullptr) << "the hall is on the page";
    return *hall;
  }
  // Folds the Euler angle into -180 to 180, so a pose just below zero compares correctly with the
  // signed strike and rest angles: 350 becomes -10.
  float gavelAngle(const AuctionHall& hall) const {
    float a = hall.Gavel->transform().localEulerAngles().z;
    return a > 180 ? a - 360 : a;
  }
  // Counts the paddles that are up at this moment; paddlesRaised(), by contrast, is a running
  // total since the auction began.
  int paddlesUp(const AuctionHall& hall) const {
    int n = 0;
    for (size_t i = 0; i < hall.Paddles.size(); ++i) n += hall.paddleUp(int(i));
    return n;
  }
};

// Six auctions run one after another on the same page, three pots by two seeds, so each one also
// checks that EnterAuction clears what the previous one left.
TEST_F(HallTest, TheGavelLandsOnEveryKnockAndOnePaddleGoesUpPerBid) {
  makeCollection(1);
  Sell& page = auctionPage();
  AuctionHall& hall = hallOf(page);
  ASSERT_EQ(hall.Paddles.size(), 5u);
  ASSERT_NE(hall.Gavel, nullptr);

  DzbanekSave handled = wheel.pot;
  handled.ornament_id = 1001;
  DzbanekSave dark = handled;
  dark.save_farby = std::vector<glm::vec4>(kPotBandCount, glm::vec4(0, 0, 0, 1));
  // Cheap (two planned steps) to dear (four or five).
  const struct {
    const char* name;
    DzbanekSave pot;
  } pots[] = {{"bare", wheel.pot}, {"with a handle", handled}, {"with a handle, painted black", dark}};
  for (const auto& p : pots) {
    for (uint64_t seed : {3u, 17u}) {
      SCOPED_TRACE(testing::Message() << p.name << ", seed " << seed);
      // Seeded before the auction is entered, so that every random draw from there on repeats for
      // the same seed.
      Random::seed(seed);
      wheel.pot = p.pot;
      page.EnterAuction();
      EXPECT_EQ(hall.paddlesRaised(), 0);
      EXPECT_EQ(paddlesUp(hall), 0) << "a new auction starts with every paddle down";

      std::vector<int64_t> knockFrames, gavelFrames;
      int bids = 0, rises = 0, lastBidder = -1, bid = page.przebitki_cena;  // the last auction's
      std::vector<bool> wasUp(hall.Paddles.size(), false);
      for (int f = 0; f < 60 * 60 && !page.booked(); ++f) {
        // Both values are sampled before the frame runs; comparing them afterwards pins a knock or
        // an opening bid to the exact frame that made it.
        const bool selling = page.selling;
        const int knocks = page.przebitki_znaczki_no;
        frames(1);
        const int64_t frame = Time::frameCount();
        // Only an increase is a knock: the count falls back to 0 when a higher bid opens a new
        // round.
        if (page.przebitki_znaczki_no > knocks) knockFrames.push_back(frame);
        if (hall.gavelOnBlock()) {
          // Every frame on the block is recorded, so a gavel that lands a frame late or stays down
          // for two frames makes the lists differ.
          gavelFrames.push_back(frame);
          EXPECT_NEAR(gavelAngle(hall), hall.GavelStrike, 0.01f) << "on the block means the strike pose";
        } else {
          EXPECT_GT(gavelAngle(hall), hall.GavelStrike + 1) << "the head stays off the block between knocks";
        }
        // The start of selling counts as a bid by itself, because the opening bid may equal the
        // amount left over from the last auction and would then show no change.
        if ((page.selling && !selling) || page.przebitki_cena != bid) {
          ++bids;
          bid = page.przebitki_cena;
          // The local lastBidder starts at -1 in each auction, so the opening bid may come from
          // any paddle.
          EXPECT_NE(hall.lastBidder(), lastBidder) << "nobody bids against himself";
          lastBidder = hall.lastBidder();
          EXPECT_TRUE(hall.paddleUp(lastBidder)) << "the bidder's paddle is up in the bid's frame";
        }
        for (size_t i = 0; i < wasUp.size(); ++i) {
          const bool up = hall.paddleUp(int(i));
          // Counts changes from down to up, independently of the hall's own total. A bidder whose
          // paddle was still up from an earlier bid would add no rise and fail the comparison with
          // bids.
          rises += up && !wasUp[i];
          wasUp[i] = up;
        }
      }
      ASSERT_TRUE(page.booked());
      // Even the shortest bidding needs three knocks, since the pot sells only on the third knock
      // at the price.
      EXPECT_GE(knockFrames.size(), 3u);
      EXPECT_EQ(gavelFrames, knockFrames) << "the gavel lands exactly on the knocks";
      EXPECT_EQ(hall.strikes(), int(knockFrames.size()));
      EXPECT_GE(bids, 1);
      EXPECT_EQ(hall.paddlesRaised(), bids) << "one paddle per bid";
      EXPECT_EQ(rises, bids);
      frames(90);
      EXPECT_EQ(paddlesUp(hall), 0) << "every paddle comes down again";
      EXPECT_NEAR(gavelAngle(hall), hall.GavelRest, 0.01f);
    }
  }
}

TEST_F(HallTest, TheBoardExplainsThePricePaid) {
  makeCollection(1);
  // A balance other than zero shows that the sale adds the price to the purse rather than
  // replacing it.
  SaveGame::changeKapucha(100);
  Sell& page = auctionPage();
  ASSERT_NE(page.PriceBoard, nullptr);
  AuctionPriceBoard& board = *page.PriceBoard;
  page.EnterAuction();
  for (int f = 0; f < 60 * 60 && !page.booked(); ++f) {
    frames(1);
    // Checked again after the frame, because the board may appear in the very frame that books the
    // sale.
    if (!page.booked()) ASSERT_FALSE(board.gameObject().activeSelf()) << "the board waits for the sale";
  }
  ASSERT_TRUE(page.booked());
  ASSERT_TRUE(board.gameObject().activeSelf());
  const int price = page.sell_price_target;
  const PriceBreakdown& b = page.lastPrice();
  // std::stoi accepts a leading sign, so "+7" reads as 7 and the signed lines can be summed
  // directly.
  auto coins = [](const TextMesh* t) { return std::stoi(t->text); };
  EXPECT_EQ(board.Shape->text, "+" + std::to_string(b.shapeCoins));
  EXPECT_EQ(coins(board.Shape) + coins(board.Decoration) + coins(board.Bonus) + coins(board.Bidding), price);
  EXPECT_EQ(board.Total->text, std::to_string(price));
  EXPECT_EQ(board.Total->text, page.labelText->text) << "the total is the last bid";
  EXPECT_EQ(SaveGame::getKapucha(), 100 + price) << "and what was paid";
  EXPECT_EQ(board.BonusCaption->textID, AuctionPriceBoard::BonusTextFor(b));
  EXPECT_EQ(page.decorationCost(), 0);
  EXPECT_FALSE(board.PaintNote->gameObject().activeSelf()) << "a bare pot cost nothing to decorate";

  // Which caption explains the bonus line.
  PriceBreakdown round, seen, oval;
  // The three captions: the bonus was paid; the pot is round enough at 0.1 but got no bonus; or it
  // is too uneven at 0.35.
  round.roundBonus = true;
  seen.roundness = 0.1f;
  oval.roundness = 0.35f;
  EXPECT_STREQ(AuctionPriceBoard::BonusTextFor(round), AuctionPriceBoard::kBonusText);
  EXPECT_STREQ(AuctionPriceBoard::BonusTextFor(seen), AuctionPriceBoard::kSeenShapeText);
  EXPECT_STREQ(AuctionPriceBoard::BonusTextFor(oval), AuctionPriceBoard::kNotRoundText);

  // A new auction hides the board again.
  page.EnterAuction();
  EXPECT_FALSE(board.gameObject().activeSelf());
}

// Feeds the board directly, without an auction, to pin the boundary: the note needs a price
// strictly below the cost, so 14 against 15 shows it and 15 against 15 does not.
TEST_F(HallTest, TheNoteShowsExactlyWhenThePriceIsBelowTheDecorationsCost) {
  makeCollection(1);
  Sell& page = auctionPage();
  AuctionPriceBoard& board = *page.PriceBoard;
  const struct {
    int price, cost;
    bool note;
  } cases[] = {{13, 15, true}, {14, 15, true}, {15, 15, false}, {16, 15, false}, {0, 0, false}, {40, 0, false},
               {4, 5, true}, {120, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", cost " << c.cost);
    PriceBreakdown b;
    // The whole price goes into the shape part, so that the breakdown still adds up.
    b.price = b.shapeCoins = c.price;
    board.Show(b, c.cost);
    EXPECT_EQ(AuctionPriceBoard::NoteDue(c.price, c.cost), c.note);
    EXPECT_EQ(board.PaintNote->gameObject().activeSelf(), c.note);
    if (c.note) {
      const std::string& text = board.PaintNote->getComponent<TextMesh>()->text;
      EXPECT_NE(text.find(std::to_string(c.cost)), std::string::npos) << text;
      // The cost must have replaced the placeholder in the text, not merely appear beside it.
      EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    }
  }
}

TEST_F(HallTest, APotPaintedWithTheCataloguesBlackSoldForLessShowsTheNote) {
  makeCollection(1);
  GameObject* catalogue = Prefabs::instantiate("catalogue/catalogue");
  ASSERT_NE(catalogue, nullptr);
  auto& inventory = GameObject::create("Inventory").addComponent<Inventory>();
  inventory.Katalog = catalogue->getComponent<Catalogue>();
  frames(1);
  // Pins the item and its cost first, so a change in the catalogue fails here and not in the price
  // comparison below.
  const Materialy* black = inventory.getInventoryItemByID(103);
  ASSERT_TRUE(black && black->isPaint());
  ASSERT_EQ(black->Cena, 15);
  const auto picture = pot_look::picture(black->texturePath(), "test");
  ASSERT_TRUE(picture);
  const Color c = picture->getPixel(0, 0);
  // One band painted black: the price stays well under 15.
  wheel.pot.save_farby = std::vector<glm::vec4>(kPotBandCount, glm::vec4(1.0f));
  (*wheel.pot.save_farby)[4] = {c.r, c.g, c.b, 1};
  Sell& page = auctionPage();
  page.EnterAuction();
  for (int f = 0; f < 60 * 60 && !page.booked(); ++f) frames(1);
  ASSERT_TRUE(page.booked());
  EXPECT_EQ(page.decorationCost(), 15);
  // The note is due only below the cost, so this must hold before the last check means anything.
  ASSERT_LT(page.sell_price_target, 15);
  EXPECT_TRUE(page.PriceBoard->PaintNote->gameObject().activeSelf());
}

}  // namespace
}  // namespace glz::test
