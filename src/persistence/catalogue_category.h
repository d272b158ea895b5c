#pragma once
// The categories of the catalogue: clays, paints, handle shapes and the
// pattern families. The numbers are stored (the selected pattern category,
// scene data), so they never change; new families take new numbers.
//
// Header only, so that services reporting per-category achievements can name
// a category without linking the decoration library.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/reflect.h"

namespace glz {

enum class ShopCategory : int32_t {
  None = 0,
  Glinki = 1,  // clays
  Farby = 2,   // paints
  WzorkiBasic = 3,
  WzorkiAfrican = 4,
  WzorkiAztec = 5,
  WzorkiCeltic = 6,
  WzorkiChinese = 7,
  WzorkiEgyptian = 8,
  WzorkiGreek = 9,
  WzorkiIndian = 10,
  WzorkiJapanese = 11,
  WzorkiMedival = 12,
  WzorkiMoorish = 13,
  WzorkiKids = 14,
  WzorkiNativeAmerican = 15,
  WzorkiNeanderthal = 16,
  Ornaments = 17,  // handle shapes
  All = 18,        // every ordinary pattern category at once (pattern selector)
  Dummy = 19,      // the caption entry above the paint, handle and clay lists
  WzorkiPolish = 20,
  WzorkiIslamic = 21,
  WzorkiHindi = 22,
  WzorkiBasicII = 23,
  WzorkiGradient = 24,
  WzorkiModern = 25,
  WzorkiPro = 26,
};

inline constexpr int kShopCategoryCount = 27;

// Names as the code spells them, indexed by value.
inline constexpr std::string_view kShopCategoryNames[kShopCategoryCount] = {
    "None",          "Glinki",         "Farby",        "WzorkiBasic",       "WzorkiAfrican",
    "WzorkiAztec",   "WzorkiCeltic",   "WzorkiChinese", "WzorkiEgyptian",   "WzorkiGreek",
    "WzorkiIndian",  "WzorkiJapanese", "WzorkiMedival", "WzorkiMoorish",    "WzorkiKids",
    "WzorkiNativeAmerican", "WzorkiNeanderthal", "Ornaments", "All",         "Dummy",
    "WzorkiPolish",  "WzorkiIslamic",  "WzorkiHindi",   "WzorkiBasicII",    "WzorkiGradient",
    "WzorkiModern",  "WzorkiPro"};

inline constexpr bool isKnownShopCategory(int value) { return value >= 0 && value < kShopCategoryCount; }

inline constexpr std::string_view shopCategoryName(ShopCategory c) {
  const int v = int(c);
  return isKnownShopCategory(v) ? kShopCategoryNames[v] : std::string_view("?");
}

inline std::optional<ShopCategory> shopCategoryFromName(std::string_view name) {
  for (int v = 0; v < kShopCategoryCount; ++v)
    if (kShopCategoryNames[v] == name) return ShopCategory(v);
  return std::nullopt;
}

// A pattern family (one of the Wzorki… values).
inline constexpr bool isPatternFamily(ShopCategory c) {
  switch (c) {
    case ShopCategory::None:
    case ShopCategory::Glinki:
    case ShopCategory::Farby:
    case ShopCategory::Ornaments:
    case ShopCategory::All:
    case ShopCategory::Dummy:
      return false;
    default:
      return isKnownShopCategory(int(c));
  }
}

// A category an item can belong to: a family, clays, paints, handle shapes,
// or the general pattern category (All).
inline constexpr bool isItemCategory(ShopCategory c) {
  return isPatternFamily(c) || c == ShopCategory::Glinki || c == ShopCategory::Farby ||
         c == ShopCategory::Ornaments || c == ShopCategory::All;
}

// Scene data may give a category by number or by name ("WzorkiGreek").
template <>
struct FieldTraits<ShopCategory> {
  static void load(ShopCategory& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      const int n = j.get<int>();
      if (!isKnownShopCategory(n)) ctx.fail("unknown category number " + j.dump());
      v = ShopCategory(n);
    } else if (j.is_string()) {
      auto c = shopCategoryFromName(j.get<std::string>());
      if (!c) ctx.fail("unknown category " + j.dump());
      v = *c;
    } else {
      ctx.fail("expected a category name or number, got " + j.dump());
    }
  }
};

}  // namespace glz
