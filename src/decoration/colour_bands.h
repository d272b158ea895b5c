#pragma once
// The colour texture's band layout, written the same way by the workshop's
// pot controller and by the studio's pot loader, so a stored pot's bands are
// the same pixels in both: band i (0 at the base) is rows 2i and 2i + 1,
// columns 0..7. The texture lies on a band quad drawn over the clay, so a
// band covers the clay by its alpha; an unpainted band is clear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "persistence/pot_record.h"
#include "platform/render/texture.h"

namespace glz {

inline constexpr int kBandColumns = 8;
// What an unpainted band holds: nothing laid over the clay.
inline constexpr Color kUnpaintedBand{1, 1, 1, 0};

// Band `band` in `color`; outside 0..31 nothing. The texture is not applied.
inline void setBandColor(Texture2D& texture, int band, const Color& color) {
  if (band < 0 || band >= kPotBandCount) return;
  const int columns = std::min(kBandColumns, texture.width());
  for (int row = 2 * band; row <= 2 * band + 1 && row < texture.height(); ++row)
    for (int x = 0; x < columns; ++x) texture.setPixel(x, row, color);
}

// A record's stored bands, band 0 first; bands its list does not reach keep
// what they hold. The texture is not applied.
inline void setBandColors(Texture2D& texture, const std::vector<glm::vec4>& bands) {
  const int n = std::min<int>(kPotBandCount, int(bands.size()));
  for (int i = 0; i < n; ++i) {
    const glm::vec4& c = bands[size_t(i)];
    setBandColor(texture, i, Color(c.r, c.g, c.b, c.a));
  }
}

// Every pixel in `color`, row by row; applied without new mipmaps.
inline void fillColourTexture(Texture2D& texture, const Color& color) {
  const Color32 c = Color32::from(color);
  uint8_t* p = texture.data();
  for (size_t i = 0; i + 3 < texture.byteSize(); i += 4) {
    p[i] = c.r;
    p[i + 1] = c.g;
    p[i + 2] = c.b;
    p[i + 3] = c.a;
  }
  texture.apply(false);
}

}  // namespace glz
