#pragma once
// The auction price of a pot. It is computed once per auction, when the
// bidding starts, from the pot's shape, handle and decoration and from how
// often pots of the same height and ring widths have been priced before
// (counters in the preferences store, one per tier, saturating at 10).
//
// Every pricing counts: the counters grow by one per auction and are shared
// by every pot whose height or ring falls in the same tier, so repeating a
// shape lowers the repetition bonus until the counters saturate.
#include <functional>
#include <string>
#include <vector>

#include "persistence/pot_record.h"

namespace glz {

class Materialy;

namespace price_keys {
inline constexpr const char* kReset = "RESET_CALCPRICE";  // 1 once the counters were cleared
// "Sell_HeightTier_" + h, h = height tier 0..5.
std::string heightTier(int h);
// "Sell_ScaleTier_" + r + "_" + t, r = ring 0..6, t = width tier of that ring.
std::string scaleTier(int ring, int tier);
}  // namespace price_keys

// Counters stop growing here.
inline constexpr int kPriceCounterMax = 10;
// The blank stamp and the empty strip add nothing to the decoration score.
inline constexpr int kNoPattern = -1;

// The tiers a pot falls into (conversion toward zero, single precision).
int heightTierOf(float height_control);
int scaleTierOf(float ringScaleX);
// ITU-R BT.601 luma of a paint colour, single precision.
float grayscaleOf(const glm::vec4& colour);

// The random numbers one pricing draws, in the order it draws them. The game
// uses the engine's random source; tests script the numbers.
class PriceDice {
public:
  virtual ~PriceDice() = default;
  virtual int Range(int min, int max) = 0;        // [min, max)
  virtual float Range(float min, float max) = 0;  // [min, max]
};

// The engine's random source (glz::Random).
class EngineDice : public PriceDice {
public:
  int Range(int min, int max) override;
  float Range(float min, float max) override;
};

// Catalogue lookup by item id; null when the catalogue has no such item.
using PriceItemLookup = std::function<const Materialy*(int id)>;

// Every step of one pricing, for the log and for tests.
struct PriceBreakdown {
  int r1 = 0;             // the small random part of the base, 1..4
  int base = 0;           // after the handle rule
  int repetition = 0;     // C: height counter plus the seven ring counters, after this pricing
  float roundness = 0;    // S: sum over the rings of |x - z|
  int decoration = 0;     // D: patterns and dark paints
  bool roundBonus = false;
  int jitter = 0;         // the last 0..5 % on top
  int price = 0;
  // The price in the parts the auction page shows; they add up to `price`:
  // shape (the base less the repetition), decoration (D x 1.5), the round
  // pot's bonus (0 without it) and the bidding's jitter.
  int shapeCoins = 0;
  int decorationCoins = 0;
  int bonusCoins = 0;
};

// One paint of the catalogue: the colour its bands wear and its price.
struct PaintSwatch {
  glm::vec4 colour{1.0f};
  int cena = 0;
};

// What the pot's decoration cost in the shop: every catalogue paint whose
// colour one of its bands wears, and every pattern on one of its strips,
// each counted once (a band still on its way to a paint's colour wears no
// paint yet). Patterns the lookup does not know cost nothing.
int DecorationCost(const DzbanekSave& pot, const std::vector<PaintSwatch>& paints, const PriceItemLookup& lookup);

// Prices `pot` (height_control 0..1 from the pot controller) and advances
// the repetition counters in the preferences store.
PriceBreakdown CalcPotPrice(const DzbanekSave& pot, float height_control, const PriceItemLookup& lookup,
                            PriceDice& dice);

}  // namespace glz
