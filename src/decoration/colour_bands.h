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

// Band `band` (rows 2 band and 2 band + 1, columns 0..7) in `c`; outside
// 0..31 nothing. The texture is not applied.
inline void setBandColor(Texture2D& texture, int band, Color32 c) {
  if (band < 0 || band >= kPotBandCount) return;
  const int columns = std::min(kBandColumns, texture.width());
  const uint8_t alpha = texture.format() == TextureFormat::RGB24 ? 255 : c.a;
  for (int row = 2 * band; row <= 2 * band + 1 && row < texture.height(); ++row) {
    uint8_t* line = texture.data() + size_t(row) * size_t(texture.width()) * 4;
    for (int x = 0; x < columns; ++x) {
      line[x * 4] = c.r;
      line[x * 4 + 1] = c.g;
      line[x * 4 + 2] = c.b;
      line[x * 4 + 3] = alpha;
    }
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
