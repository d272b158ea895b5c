// The price of a pot, with the random numbers scripted: base and handle,
// the one-coin repetition step, pattern strips (the blank stamp and empty
// strips add nothing, prices are capped and spread over the pattern's
// height), dark paints (exactly 0.95 grey is not dark), the round-pot bonus
// of a fresh shape and the 5 % jitter rounded half to even; the counters in
// the store, their one-time reset, saturation at 10 and damaged values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

#include "decoration/materialy.h"
#include "economy/auction/price.h"
#include "platform/store/prefs.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// Hands out the scripted numbers in order and checks each against its range;
// a number asked for but not scripted fails the test.
struct ScriptedDice : PriceDice {
  std::deque<int> ints;
  std::deque<float> floats;
  int Range(int lo, int hi) override {
    EXPECT_FALSE(ints.empty()) << "an integer in [" << lo << ", " << hi << ") was not scripted";
    if (ints.empty()) return lo;
    const int v = ints.front();
    ints.pop_front();
    EXPECT_TRUE(v >= lo && v < hi) << v << " outside [" << lo << ", " << hi << ")";
    return v;
  }
  float Range(float lo, float hi) override {
    EXPECT_FALSE(floats.empty()) << "a float in [" << lo << ", " << hi << "] was not scripted";
    if (floats.empty()) return lo;
    const float v = floats.front();
    floats.pop_front();
    EXPECT_TRUE(v >= lo && v <= hi) << v << " outside [" << lo << ", " << hi << "]";
    return v;
  }
};

DzbanekSave roundPot() {
  DzbanekSave p;
  p.Skale.assign(kPotControlPointCount, glm::vec3(1.0f));
  return p;
}

// Every ring 0.05 wider one way than the other: S = 0.35, just not round.
DzbanekSave ovalPot() {
  DzbanekSave p;
  p.Skale.assign(kPotControlPointCount, glm::vec3(1.0f, 1.0f, 1.05f));
  return p;
}

DzbanekSave painted(DzbanekSave p, const glm::vec4& colour) {
  p.save_farby = std::vector<glm::vec4>(kPotBandCount, colour);
  return p;
}

// The exact paint whose grey is 0.95 in single precision (white with a
// little less green), found rather than typed so that it is exact here.
glm::vec4 greyOf095() {
  for (float g = 0.9148f; g < 0.9149f; g = std::nextafter(g, 1.0f))
    if (grayscaleOf({1, g, 1, 1}) == 0.95f) return {1, g, 1, 1};
  ADD_FAILURE() << "no paint of grey 0.95";
  return {};
}

class PriceTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }

  const Materialy* pattern(int id, int cena, int height) {
    auto& m = GameObject::create("Pattern").addComponent<Materialy>();
    m.id = id;
    m.Cena = cena;
    m.Height = height;
    items[id] = &m;
    return &m;
  }
  PriceItemLookup lookup() {
    return [this](int id) -> const Materialy* {
      auto it = items.find(id);
      return it == items.end() ? nullptr : it->second;
    };
  }
  PriceBreakdown price(const DzbanekSave& pot, std::deque<int> ints, std::deque<float> floats, float height = 0.5f) {
    ScriptedDice dice;
    dice.ints = std::move(ints);
    dice.floats = std::move(floats);
    PriceBreakdown b = CalcPotPrice(pot, height, lookup(), dice);
    EXPECT_TRUE(dice.ints.empty() && dice.floats.empty()) << "scripted numbers left over";
    return b;
  }

  std::map<int, const Materialy*> items;
};

TEST_F(PriceTest, PotsOfAFreshStore) {
  pattern(500, 200, 3);   // 0.1 x 200 over 3 strips: ceil(6.67) = 7
  pattern(501, 2500, 1);  // capped at 1000: 0.1 x 1000 = 100
  DzbanekSave patterned = ovalPot();
  patterned.save_wzorkow[0].material_id = kEmptyPatternId;
  patterned.save_wzorkow[1].material_id = kNoPattern;
  patterned.save_wzorkow[2].material_id = 500;
  patterned.save_wzorkow[9].material_id = 999;  // not in the catalogue: nothing, and no number drawn
  patterned.save_wzorkow[31].material_id = 501;
  DzbanekSave handled = roundPot();
  handled.ornament_id = 1001;
  const glm::vec4 grey = greyOf095();
  const glm::vec4 darker{1, std::nextafter(grey.g, 0.0f), 1, 1};

  struct Case {
    const char* name;
    DzbanekSave pot;
    std::deque<int> ints;
    std::deque<float> floats;
    int decoration;
    bool bonus;
    int price;
  };
  const Case cases[] = {
      // A bare round pot: (5 + r1 - 1) x 1.5, truncated; 12 is the only one the jitter can raise.
      {"bare round, r1 1", roundPot(), {1}, {0.0f}, 0, true, 7},
      {"bare round, r1 2", roundPot(), {2}, {1.0f}, 0, true, 9},
      {"bare round, r1 3, jitter 0.5 rounds to even", roundPot(), {3}, {1.0f}, 0, true, 10},
      {"bare round, r1 4", roundPot(), {4}, {0.0f}, 0, true, 12},
      {"bare round, r1 4, full jitter", roundPot(), {4}, {1.0f}, 0, true, 13},
      {"white paints are bare", painted(roundPot(), {1, 1, 1, 1}), {4}, {1.0f}, 0, true, 13},
      // S = 0.35: no bonus; 5 to 8, the jitter never reaches a coin.
      {"oval, r1 1", ovalPot(), {1}, {1.0f}, 0, false, 5},
      {"oval, r1 4", ovalPot(), {4}, {1.0f}, 0, false, 8},
      // Handle: 20..49 + r1 + 5 - 1, then the bonus: 36 x 1.5 = 54, + round(1.35).
      {"round with a handle", handled, {2, 30}, {0.5f}, 0, true, 55},
      // Patterns: D = 7 + 100, + 107 x 1.5 = 160.
      {"patterns", patterned, {1}, {0.1f, 0.1f, 0.0f}, 107, false, 165},
      {"patterns, cheapest draw", patterned, {1}, {0.07f, 0.07f, 0.0f}, 5 + 70, false, 5 + 112},
      // Paints: every dark band is a point; grey 0.95 exactly is not dark.
      {"32 black bands", painted(ovalPot(), {0, 0, 0, 1}), {1}, {0.0f}, 32, false, 53},
      {"32 bands of grey 0.95", painted(ovalPot(), grey), {1}, {0.0f}, 0, false, 5},
      {"32 bands a step darker", painted(ovalPot(), darker), {1}, {0.0f}, 32, false, 53},
      {"black and round", painted(roundPot(), {0, 0, 0, 1}), {1}, {0.0f}, 32, true, 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    const PriceBreakdown b = price(c.pot, c.ints, c.floats);
    EXPECT_EQ(b.repetition, 8);  // a fresh store: every counter at 1
    EXPECT_EQ(b.decoration, c.decoration);
    EXPECT_EQ(b.roundBonus, c.bonus);
    EXPECT_EQ(b.price, c.price);
    // The parts the auction page shows add up to the price.
    EXPECT_EQ(b.decorationCoins, int(float(c.decoration) * 1.5f));
    EXPECT_EQ(b.bonusCoins > 0, c.bonus);
    EXPECT_EQ(b.shapeCoins + b.decorationCoins + b.bonusCoins + b.jitter, b.price);
  }
}

TEST_F(PriceTest, WhatTheDecorationCostInTheShop) {
  pattern(500, 40, 2);
  pattern(501, 25, 1);
  const glm::vec4 black{0, 0, 0, 1}, ochre{0.8f, 0.55f, 0.2f, 1};
  const std::vector<PaintSwatch> paints = {{black, 15}, {ochre, 20}};
  auto bands = [](std::initializer_list<glm::vec4> worn) {
    std::vector<glm::vec4> b(kPotBandCount, glm::vec4(1.0f));
    size_t i = 0;
    for (const glm::vec4& c : worn) b[i++] = c;
    return b;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<glm::vec4>> farby;
    std::vector<int> patterns;
    int cost;
  };
  const Case cases[] = {
      {"a bare pot", std::nullopt, {}, 0},
      {"white bands", bands({}), {}, 0},
      {"one black band", bands({black}), {}, 15},
      {"a paint is paid once however many bands wear it", bands({black, black, black}), {}, 15},
      {"two paints", bands({black, ochre}), {}, 35},
      {"a byte off the paint still wears it", bands({{1.0f / 255, 0, 0, 1}}), {}, 15},
      {"a band half way to black wears no paint yet", bands({{0.5f, 0.5f, 0.5f, 1}}), {}, 0},
      {"patterns once each; blank, empty and unknown ones cost nothing", std::nullopt,
       {500, 500, 501, kEmptyPatternId, kNoPattern, 999}, 65},
      {"paint and patterns", bands({ochre}), {501}, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DzbanekSave pot = roundPot();
    pot.save_farby = c.farby;
    for (size_t i = 0; i < c.patterns.size(); ++i) pot.save_wzorkow[i].material_id = c.patterns[i];
    EXPECT_EQ(DecorationCost(pot, paints, lookup()), c.cost);
  }
}

TEST_F(PriceTest, RepeatingAShapeCountsUpToTenAndLosesTheRoundBonus) {
  const DzbanekSave pot = roundPot();  // height tier 2, every ring in width tier 1
  const PriceBreakdown first = price(pot, {4}, {0.0f});
  EXPECT_EQ(first.repetition, 8);
  EXPECT_TRUE(first.roundBonus);
  EXPECT_EQ(first.price, 12);
  EXPECT_EQ(Prefs::GetInt(price_keys::kReset), 1);

  const PriceBreakdown second = price(pot, {4}, {0.0f});
  EXPECT_EQ(second.repetition, 16);
  EXPECT_FALSE(second.roundBonus);
  EXPECT_EQ(second.price, 8);

  for (int n = 3; n <= 11; ++n) {
    const PriceBreakdown b = price(pot, {4}, {0.0f});
    EXPECT_EQ(b.repetition, 8 * std::min(n, kPriceCounterMax)) << "pricing " << n;
    EXPECT_EQ(b.price, 8) << "the step is one coin however high the counters";
  }
  EXPECT_EQ(Prefs::GetInt(price_keys::heightTier(2)), 10);
  for (int r = 0; r < kPotControlPointCount; ++r) EXPECT_EQ(Prefs::GetInt(price_keys::scaleTier(r, 1)), 10);

  // Another shape shares only the tiers it falls into: a taller pot with
  // the same rings starts its height counter afresh.
  const PriceBreakdown taller = price(pot, {4}, {0.0f}, 0.9f);
  EXPECT_EQ(taller.repetition, 1 + 7 * 10);
  EXPECT_EQ(Prefs::GetInt(price_keys::heightTier(4)), 1);
}

TEST_F(PriceTest, TheFirstPricingClearsOldCountersOnceAndDamagedCountersStayInRange) {
  DzbanekSave pot = roundPot();
  pot.Skale[0] = glm::vec3(2.3f);  // ring 0 in width tier 3
  Prefs::SetInt(price_keys::heightTier(0), 9);
  Prefs::SetInt(price_keys::heightTier(2), 7);
  Prefs::SetInt(price_keys::scaleTier(0, 3), 5);
  Prefs::SetInt(price_keys::scaleTier(1, 1), 5);
  EXPECT_EQ(price(pot, {1}, {0.0f}).repetition, 8);
  EXPECT_EQ(Prefs::GetInt(price_keys::heightTier(0)), 0) << "every tier up to the pot's is cleared";

  // Cleared once only: later counts build on what is stored.
  Prefs::SetInt(price_keys::heightTier(2), 7);
  EXPECT_EQ(price(pot, {1}, {0.0f}).repetition, 8 + 7 * 2);

  // A damaged counter: negative values count from 0, huge ones are 10.
  Prefs::SetInt(price_keys::heightTier(2), -5);
  Prefs::SetInt(price_keys::scaleTier(0, 3), INT_MAX);
  const PriceBreakdown b = price(pot, {1}, {0.0f});
  EXPECT_EQ(b.repetition, 0 + 10 + 6 * 3);
  EXPECT_EQ(Prefs::GetInt(price_keys::heightTier(2)), 0);
  EXPECT_EQ(Prefs::GetInt(price_keys::scaleTier(0, 3)), 10);
}

TEST_F(PriceTest, TiersAndTheEnginesDice) {
  EXPECT_EQ(heightTierOf(0.0f), 0);
  EXPECT_EQ(heightTierOf(0.399f), 1);
  EXPECT_EQ(heightTierOf(1.0f), 5);
  EXPECT_EQ(scaleTierOf(0.2f), 0);
  EXPECT_EQ(scaleTierOf(0.6f), 1);  // 0.6 / 3 x 5 = 1 in single precision
  EXPECT_EQ(scaleTierOf(2.3f), 3);
  EXPECT_EQ(scaleTierOf(std::nanf("")), 0);
  EXPECT_EQ(price_keys::heightTier(3), "Sell_HeightTier_3");
  EXPECT_EQ(price_keys::scaleTier(6, 2), "Sell_ScaleTier_6_2");

  // With the engine's random source a bare round pot of a fresh shape sells
  // for 7, 9, 10, 12 or 13; an oval one for 5 to 8.
  EngineDice dice;
  std::map<int, int> seen;
  for (int i = 0; i < 400; ++i) {
    Prefs::DeleteAll();
    const int p = CalcPotPrice(i % 2 ? roundPot() : ovalPot(), 0.5f, {}, dice).price;
    ++seen[p];
    if (i % 2) {
      EXPECT_TRUE(p == 7 || p == 9 || p == 10 || p == 12 || p == 13) << p;
    } else {
      EXPECT_TRUE(p >= 5 && p <= 8) << p;
    }
  }
  for (int p : {5, 6, 7, 8, 9, 10, 12, 13}) EXPECT_GT(seen[p], 0) << p << " never came out";
}

}  // namespace
}  // namespace glz::test
