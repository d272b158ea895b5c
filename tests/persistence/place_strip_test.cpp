#include <gtest/gtest.h>

#include <climits>

#include "persistence/pot_record.h"

namespace glz {
namespace {

struct PlaceCase {
  int version, p, r, height;
  std::optional<StripPlace> expected;
};

TEST(PlaceStrip, OldRecordsShowOneStripNearerTheRimWithRowsFlipped) {
  const PlaceCase cases[] = {
      {1, 5, 2, 4, StripPlace{5, 2}},
      {1, 0, 0, 1, StripPlace{0, 0}},
      {1, 31, 3, 4, StripPlace{31, 3}},
      {2, 7, 1, 3, StripPlace{7, 1}},    // any version but 0 shows as stored
      {0, 5, 0, 4, StripPlace{4, 3}},
      {0, 5, 3, 4, StripPlace{4, 0}},
      {0, 31, 1, 2, StripPlace{30, 0}},
      {0, 1, 0, 1, StripPlace{0, 0}},
      // Version 0 strip 0 would land above the rim: not shown.
      {0, 0, 0, 4, std::nullopt},
      {0, 0, 2, 4, std::nullopt},
      // Nothing outside the pot's strips or the pattern's rows.
      {0, 33, 0, 4, std::nullopt},
      {1, 32, 0, 4, std::nullopt},
      {1, -1, 0, 4, std::nullopt},
      {1, 3, 4, 4, std::nullopt},
      {0, 3, 4, 4, std::nullopt},
      {1, 3, -1, 4, std::nullopt},
      {1, 3, 0, 0, std::nullopt},
      {0, INT_MIN, INT_MIN, INT_MAX, std::nullopt},
      {0, INT_MAX, INT_MAX, 4, std::nullopt},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(placeStrip(c.version, c.p, c.r, c.height), c.expected)
        << "version " << c.version << " p " << c.p << " r " << c.r << " H " << c.height;
  }
}

}  // namespace
}  // namespace glz
