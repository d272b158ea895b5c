// Float images and their PNG encoding. Pixels are stored top row first, the
// way the picture is seen; values are in [0, 1] (sRGB-encoded colour).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace glz::assetgen {

struct Image {
  int width = 0, height = 0, channels = 0;  // 1 grey, 3 RGB, 4 RGBA
  std::vector<float> px;

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), px(static_cast<size_t>(w) * h * c, 0.f) {}
  float* at(int x, int y) { return &px[(static_cast<size_t>(y) * width + x) * channels]; }
  const float* at(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * channels]; }
  // Wrapping access, for tileable filters.
  const float* wrapped(int x, int y) const;
};

// Runs f(y) for every row y in [0, height), spread over the machine's cores.
// Rows must not depend on each other; the result is the same on any core count.
void forRows(int height, const std::function<void(int y)>& f);

// Fills every pixel from f(u, v) with u, v in [0, 1) at the pixel's left/top
// corner (so periodic functions tile exactly); v grows downward in the picture.
void fillRgb(Image& img, const std::function<glm::dvec3(double u, double v)>& f);

// Tangent-space normal map (x right, y up in the picture, z out) from a
// wrapping height map; `strength` scales the slopes.
Image normalMapFromHeight(const Image& height, double strength);

std::vector<std::uint8_t> encodePng(const Image& img);

}  // namespace glz::assetgen
