/*
 * Builds the file in memory by appending bytes, a 44-byte header and then the samples, with
 * numbers split low byte first by shifting so the host's byte order has no effect.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>

namespace glz::assetgen {

std::vector<std::uint8_t> encodeWav(const std::vector<double>& b, int rate) {
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
  };
  const std::uint32_t bytes = std::uint32_t(b.size() * 2);
  out.reserve(44 + bytes);
  tag("RIFF");
  // The size of what follows this field: the 44 header bytes less the 8 up to its end.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(std::uint32_t(rate));
  u32(std::uint32_t(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  for (double x : b) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767))));
  return out;
}

}  // namespace glz::assetgen
