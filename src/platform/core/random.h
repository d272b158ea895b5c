#pragma once
// The one seedable random source of the game. Floats include both ends;
// integers exclude the upper end. The mapping is written out (not std::
// distributions) so that every toolchain draws the same numbers for a seed.
#include <cstdint>

namespace glz {

class Random {
public:
  static void seed(uint64_t seed);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
  static uint32_t next();
};

}  // namespace glz
