#include "persistence/pot_record.h"

namespace glz {

std::vector<PasekWzorkow> emptyStrips() {
  return std::vector<PasekWzorkow>(kPotStripCount, PasekWzorkow{-1, 0});
}

std::optional<StripPlace> placeStrip(int version, int p, int r, int patternHeight) {
  if (patternHeight <= 0) return std::nullopt;
  // 64-bit: p and r come from a stored text and may be extreme.
  long long strip = p;
  long long row = r;
  if (version == 0) {
    strip = static_cast<long long>(p) - 1;
    row = static_cast<long long>(patternHeight) - 1 - r;
  }
  if (strip < 0 || strip >= kPotStripCount || row < 0 || row >= patternHeight) return std::nullopt;
  return StripPlace{static_cast<int>(strip), static_cast<int>(row)};
}

}  // namespace glz
