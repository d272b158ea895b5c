// The bidding: planned steps by price band, every bid between 5 and the
// price and never falling, rounds of one or two knocks while the bid is below
// the price, the third knock only at the price, knocks louder through a
// round, and the music ducked a little with every higher bid.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "auction_fixture.h"

namespace glz::test {
namespace {

class BiddingTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Audio::ensureOpen();
    GameObject& o = GameObject::create("Auction");
    knock = &o.addComponent<AudioSource>();
    knock->clip = std::make_shared<AudioClip>();  // a clip, so that the knock plays
    sell = &o.addComponent<Sell>();
  }

  struct Event {
    int bid;
    int knocks;
    float volume;  // of the knock, when this event was one
  };
  // Runs the bidding for `price` event by event until it sells.
  std::vector<Event> bid(int price) {
    sell->sell_price_target = price;
    sell->selling = true;
    sell->bkg_volume_target = 1;
    sell->przebitki_znaczki_max = 1;
    sell->BeginBidding();
    std::vector<Event> events;
    events.push_back({sell->przebitki_cena, 0, 0});
    for (int guard = 0; sell->selling && guard < 1000; ++guard) {
      knock->volume = 0;
      sell->BiddingEvent();
      events.push_back({sell->przebitki_cena, sell->przebitki_znaczki_no, knock->volume});
    }
    EXPECT_FALSE(sell->selling) << "the bidding ends";
    return events;
  }

  AudioSource* knock = nullptr;
  Sell* sell = nullptr;
};

TEST_F(BiddingTest, PlannedStepsByPriceBand) {
  const struct {
    int price;
    std::set<int> steps;
  } bands[] = {{5, {2}}, {29, {2}}, {30, {4, 5}}, {199, {4, 5}}, {200, {7, 8, 9, 10, 11}}, {4000, {7, 8, 9, 10, 11}}};
  for (const auto& band : bands) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Sell::PlanSteps(band.price));
    EXPECT_EQ(seen, band.steps) << "price " << band.price;
  }
  sell->sell_price_target = 480;
  sell->BeginBidding();
  EXPECT_EQ(sell->przebitki_krok, 480 / sell->przebitki_no);
  EXPECT_EQ(sell->przebitka_time, 0.1f);
  EXPECT_EQ(sell->przebitki_znaczki_no, 0);
}

TEST_F(BiddingTest, BidsRiseWithinFiveAndThePriceAndOnlyTheLastRoundHasAThirdKnock) {
  for (int price : {5, 7, 12, 29, 30, 77, 199, 200, 513, 1500}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Random::seed(seed);
      SCOPED_TRACE(testing::Message() << "price " << price << ", seed " << seed);
      const std::vector<Event> events = bid(price);
      int rises = 0, knocksInRound = 0, maxKnocksBelowPrice = 0;
      for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        ASSERT_GE(e.bid, Sell::kMinBid);
        ASSERT_LE(e.bid, price);
        if (i == 0) continue;
        ASSERT_GE(e.bid, events[i - 1].bid) << "bids never fall";
        if (e.bid != events[i - 1].bid || e.knocks == 0) {
          // A higher bid opens a round; only a complete round below the price gets one.
          ASSERT_LT(events[i - 1].bid, price);
          ASSERT_EQ(e.knocks, 0);
          ASSERT_GE(knocksInRound, 1);
          ++rises;
          knocksInRound = 0;
          continue;
        }
        ++knocksInRound;
        ASSERT_EQ(e.knocks, knocksInRound);
        ASSERT_FLOAT_EQ(e.volume, 0.2f * float(e.knocks + 1)) << "0.4, 0.6, 0.8";
        if (e.bid < price) maxKnocksBelowPrice = std::max(maxKnocksBelowPrice, e.knocks);
        if (e.knocks == Sell::kKnocksToSell) {
          ASSERT_EQ(e.bid, price) << "the third knock comes only at the price";
        }
      }
      EXPECT_EQ(events[1].knocks, 1) << "the first event knocks the opening bid";
      EXPECT_EQ(events.back().bid, price);
      EXPECT_EQ(events.back().knocks, Sell::kKnocksToSell);
      EXPECT_LE(maxKnocksBelowPrice, 2);
      // The step is price / N, each rise within a quarter step of it (the
      // last one cut at the price), so the rises come close to the plan.
      EXPECT_LE(rises, 2 * sell->przebitki_no + 1);
      EXPECT_FLOAT_EQ(sell->bkg_volume_target, std::max(1.0f - 0.04f * float(rises), 0.5f));
    }
  }
}

TEST_F(BiddingTest, EventsComeAfterATenthOfASecondThenEveryOneToTwoSeconds) {
  sell->sell_price_target = 250;
  sell->selling = true;
  sell->BeginBidding();
  std::vector<float> at;
  int knocks = 0;
  float t = 0;
  const float dt = 1.0f / 60;
  for (int f = 0; f < 60 * 120 && sell->selling; ++f) {
    const int before = sell->przebitki_znaczki_no, bid = sell->przebitki_cena;
    frames(1, dt);
    t += dt;
    if (sell->przebitki_znaczki_no != before || sell->przebitki_cena != bid) at.push_back(t);
    knocks += sell->przebitki_znaczki_no > before;
  }
  ASSERT_FALSE(sell->selling);
  ASSERT_GE(at.size(), 4u);
  EXPECT_NEAR(at[0], 0.1f, dt + 1e-4f) << "a knock on the opening bid";
  // The wait is drawn before the event it follows changes the upper bound:
  // the two waits after the opening knock are 0.1 to 1 s, the rest 1 to 2 s.
  EXPECT_LE(at[1] - at[0], 1.0f + 2 * dt);
  EXPECT_LE(at[2] - at[1], 1.0f + 2 * dt);
  for (size_t i = 3; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 1.0f - 2 * dt) << i;
    EXPECT_LE(at[i] - at[i - 1], 2.0f + 2 * dt) << i;
  }
}

}  // namespace
}  // namespace glz::test
