#pragma once
// The mean colour of a rectangle of a frame read back from the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glz::test {

struct ScreenRegion {
  float r = 0, g = 0, b = 0;  // mean, 0..1
  float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Mean colour of [x0, x1) x [y0, y1) of a width x height RGBA frame, origin
// bottom-left, clipped to the frame; black when nothing of it is inside.
inline ScreenRegion meanRegion(const std::vector<uint8_t>& rgba, int width, int height, int x0, int y0, int x1,
                               int y1) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  if (!n) return {};
  return {float(r / n / 255), float(g / n / 255), float(b / n / 255)};
}

}  // namespace glz::test
