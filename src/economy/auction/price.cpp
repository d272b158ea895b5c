#include "economy/auction/price.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "decoration/materialy.h"
#include "platform/core/random.h"
#include "platform/store/prefs.h"

namespace glz {

namespace price_keys {
std::string heightTier(int h) { return fmt::format("Sell_HeightTier_{}", h); }
std::string scaleTier(int ring, int tier) { return fmt::format("Sell_ScaleTier_{}_{}", ring, tier); }
}  // namespace price_keys

namespace {

// Conversion toward zero that a damaged record (NaN, huge scales) cannot
// push out of the int range.
int truncTier(float v) {
  if (!std::isfinite(v)) return 0;
  return int(std::clamp(v, -1.0e6f, 1.0e6f));
}

// A stored counter plus one, kept to 0..10 (a damaged value cannot overflow).
int bumpCounter(const std::string& key) {
  const int64_t n = std::clamp<int64_t>(int64_t(Prefs::GetInt(key, 0)) + 1, 0, kPriceCounterMax);
  Prefs::SetInt(key, int(n));
  return int(n);
}

constexpr float kGreyLimit = 0.95f;  // paints darker than this count as decoration
constexpr int kCenaCap = 1000;       // very expensive patterns count as this much

}  // namespace

int heightTierOf(float height_control) { return truncTier(height_control * 5.0f); }
int scaleTierOf(float ringScaleX) { return truncTier(ringScaleX / 3.0f * 5.0f); }
float grayscaleOf(const glm::vec4& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

int EngineDice::Range(int min, int max) { return Random::Range(min, max); }
float EngineDice::Range(float min, float max) { return Random::Range(min, max); }

PriceBreakdown CalcPotPrice(const DzbanekSave& pot, float height_control, const PriceItemLookup& lookup,
                            PriceDice& dice) {
  PriceBreakdown b;
  const int rings = std::min<int>(int(pot.Skale.size()), kPotControlPointCount);
  const int h = heightTierOf(height_control);

  // Counters left over from before the pricing existed are cleared once.
  if (Prefs::GetInt(price_keys::kReset, 0) == 0) {
    Prefs::SetInt(price_keys::kReset, 1);
    for (int i = 0; i <= h; ++i) Prefs::SetInt(price_keys::heightTier(i), 0);
    for (int r = 0; r < rings; ++r) Prefs::SetInt(price_keys::scaleTier(r, scaleTierOf(pot.Skale[size_t(r)].x)), 0);
  }

  // Base: a few coins, many more with a handle.
  b.r1 = dice.Range(1, 5);
  int P = 5 + b.r1;
  if (pot.ornament_id != kPlainOrnamentId) P = dice.Range(20, 50) + b.r1 + 5;
  b.base = P;

  // Repetition of the height and of every ring's width.
  int C = bumpCounter(price_keys::heightTier(h));
  float S = 0;
  for (int r = 0; r < rings; ++r) {
    const glm::vec3& s = pot.Skale[size_t(r)];
    const float d = std::fabs(s.x - s.z);
    if (std::isfinite(d)) S += d;
    else S = 1.0e6f;  // a damaged ring is not round
  }
  for (int r = 0; r < rings; ++r) C += bumpCounter(price_keys::scaleTier(r, scaleTierOf(pot.Skale[size_t(r)].x)));
  b.repetition = C;
  b.roundness = S;
  P = int(float(P) - float(C) / 160.0f);

  // Decoration: every pattern strip by its price and height, every dark paint.
  int D = 0;
  for (int k = 0; k < kPotStripCount; ++k) {
    if (k < int(pot.save_wzorkow.size())) {
      const int id = pot.save_wzorkow[size_t(k)].material_id;
      if (id != kNoPattern && id != kEmptyPatternId && lookup)
        if (const Materialy* item = lookup(id)) {
          const int height = std::max(item->Height, 1);
          const int cena = std::clamp(item->Cena, 0, kCenaCap);
          D += int(std::ceil((1.0f / float(height)) * (dice.Range(0.07f, 0.12f) * float(cena))));
        }
    }
    if (pot.save_farby && k < int(pot.save_farby->size()) && grayscaleOf((*pot.save_farby)[size_t(k)]) < kGreyLimit)
      D += 1;
  }
  b.decoration = D;
  b.shapeCoins = P;
  b.decorationCoins = int(float(D) * 1.5f);
  P += b.decorationCoins;

  // A round pot of a fresh shape.
  if (S < 0.3f && C <= 9) {
    b.roundBonus = true;
    const int before = P;
    P = int(float(P) * 1.5f);
    b.bonusCoins = P - before;
  }

  // Up to 5 % on top (ties round to even).
  b.jitter = int(std::nearbyint(float(P) * 0.05f * dice.Range(0.0f, 1.0f)));
  P += b.jitter;
  b.price = P;
  return b;
}

int DecorationCost(const DzbanekSave& pot, const std::vector<PaintSwatch>& paints, const PriceItemLookup& lookup) {
  constexpr float kSameColour = 1.5f / 255.0f;  // a band that reached the paint, less the byte's rounding
  int cost = 0;
  std::vector<bool> paintWorn(paints.size(), false);
  if (pot.save_farby)
    for (const glm::vec4& band : *pot.save_farby)
      for (size_t i = 0; i < paints.size(); ++i) {
        if (paintWorn[i]) continue;
        const glm::vec4 d = glm::abs(band - paints[i].colour);
        if (std::max({d.r, d.g, d.b}) <= kSameColour) {
          paintWorn[i] = true;
          cost += std::max(paints[i].cena, 0);
        }
      }
  std::vector<int> patterns;
  for (const PasekWzorkow& strip : pot.save_wzorkow) {
    const int id = strip.material_id;
    if (id == kNoPattern || id == kEmptyPatternId || !lookup) continue;
    if (std::find(patterns.begin(), patterns.end(), id) != patterns.end()) continue;
    patterns.push_back(id);
    if (const Materialy* item = lookup(id)) cost += std::max(item->Cena, 0);
  }
  return cost;
}

}  // namespace glz
