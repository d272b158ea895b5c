// Pattern stamps of the Modern family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints chips, geometric shapes, waves, brush marks and mirrored pixel figures. The random stamps
// start from fixed seeds, so the order of the draws is part of the picture: an added or moved draw
// changes what follows it. Seams are closed by copies one picture width to either side, by Pen's
// repeat, or by periods and cells that divide the width. The table at the end gives the sizes
// these layouts rely on.
void modernTerrazzo(Pen& p) {
  const Col cs[] = {kTerracotta, rgb(0x8aa58a), kInk, kOchre, kPink, rgb(0x9aa7b8)};
  Rng rng(0x7E22u);
  for (int k = 0; k < 90; ++k) {
    const double x = rng.range(0, p.w), y = rng.range(6, p.h - 6), r = rng.range(3, 11);
    const int n = 4 + int(rng.unit() * 3);
    std::vector<double> ang, rad;
    for (int i = 0; i < n; ++i) {
      // The jitter stays below one sector, so the angles keep rising and the outline does not
      // cross itself. With n = 4, corner 0 lies between 0 and 54 degrees and corner 1 between 90
      // and 144.
      ang.push_back((i + rng.range(0, 0.6)) * 2 * kPi / n);
      rad.push_back(r * rng.range(0.6, 1.0));
    }
    const Col c = cs[int(rng.unit() * 6) % 6];
    // The random values are taken before this loop, so the three copies match and a chip cut by
    // one edge goes on at the other.
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < n; ++i) pts.push_back({x + dx + rad[i] * std::cos(ang[i]), y + rad[i] * std::sin(ang[i])});
      p.poly(pts);
      p.fill(c);
    }
  }
}
void modernMemphis(Pen& p) {
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    p.moveTo(x + 6, 30);
    for (int k = 1; k <= 8; ++k) p.lineTo(x + 6 + k * 6, k & 1 ? 20 : 30);
    p.stroke(kInk, 3.5);
    p.poly({{x + 70, 46}, {x + 96, 14}, {x + 110, 52}});
    p.stroke(kMagenta, 4);
    p.circle(x + 30, 90, 15);
    p.fill(i & 1 ? kYellow : kTurquoise);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) p.circle(x + 80 + a * 8, 82 + b * 8, 2);
    p.fill(kInk);
    p.moveTo(x + 56, 118);
    // The second curve leaves in the direction in which this one arrives, up and to the right at
    // 45 degrees, so the squiggle has no kink at their joint.
    p.curveTo(x + 70, 100, x + 84, 124, x + 100, 108);
    p.curveTo(x + 110, 98, x + 118, 110, x + 124, 100);
    p.stroke(kCobalt, 4);
    p.rect(x + 52, 62, 12, 12);
    p.fill(kPink);
  });
}
void modernBauhaus(Pen& p) {
  const Col cs[] = {kRed, kYellow, kCobalt, kInk};
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    for (int row = 0; row < 2; ++row) {
      const double y = row * 64;
      // Columns 0 to 7 give kinds 0, 3, 1, 4, 2, 0, 3, 1, and eight columns of 64 fill the 512
      // width.
      const int kind = (i * 3 + row * 5) % 5;
      const Col c = cs[(i + row * 2) % 4];
      switch (kind) {
        case 0: p.circle(x + 32, y + 32, 26); break;
        case 1:
          cairo_new_sub_path(p.cr);
          cairo_arc(p.cr, x + 32, y + 58, 28, kPi, 2 * kPi);
          break;
        case 2: p.rect(x + 8, y + 8, 48, 48); break;
        case 3: p.poly({{x + 6, y + 58}, {x + 32, y + 6}, {x + 58, y + 58}}); break;
        default:
          cairo_new_sub_path(p.cr);
          cairo_move_to(p.cr, x + 6, y + 6);
          // The arc is joined to the corner set by the move above, which makes a quarter disc
          // instead of a bare arc segment.
          cairo_arc(p.cr, x + 6, y + 6, 52, 0, kPi / 2);
          cairo_close_path(p.cr);
      }
      p.fill(c);
    }
  });
}
void modernOpart(Pen& p) {
  for (int k = 0; k < 13; ++k) {
    const double y0 = 4 + k * 10;
    for (int x = -4; x <= p.w + 4; x += 2) {
      // Waves swell towards the middle: at height 128 the line at y0 = 64 swings by 7 pixels, the
      // one at y0 = 4 by about 0.7.
      const double bulge = std::sin(kPi * (y0 / p.h));
      const double y = y0 + 7 * bulge * std::sin(2 * kPi * x / 128 + k * 0.45);
      if (x == -4) p.moveTo(x, y);
      else p.lineTo(x, y);
    }
    p.stroke(kInk, 3.5);
  }
}
void modernStrokes(Pen& p) {
  const Col cs[] = {kInk, kCobalt, kTerracotta};
  Rng rng(0x57E0u);
  for (int k = 0; k < 9; ++k) {
    const double x = k * p.w / 9.0 + rng.range(0, 20), y = rng.range(20, 44), len = rng.range(36, 62);
    const double a = rng.range(-0.25, 0.25), wdt = rng.range(12, 18);
    const Col c = cs[k % 3];
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.line(x + dx, y, x + dx + len * std::cos(a), y + len * std::sin(a));
      p.stroke(alpha(c, 0.85), wdt);
      for (int b = -2; b <= 2; ++b) {
        const double o = b * wdt * 0.18;
        p.line(x + dx + len * 0.5, y + o, x + dx + len * std::cos(a) + 6, y + len * std::sin(a) + o);
      }
      // The hairs share one path and one stroke, so their half-transparent colour does not build
      // up where they touch.
      p.stroke(alpha(c, 0.5), 1.5);
    }
  }
}
void modernPixels(Pen& p) {
  const Col cs[] = {kMagenta, kTurquoise, kYellow, kCobalt};
  for (int s = 0; s < 4; ++s) {
    Rng rng(0x81C5u + std::uint64_t(s));
    bool cell[8][4];
    for (auto& row : cell)
      for (bool& c : row) c = rng.unit() < 0.55;
    for (int y = 0; y < 8; ++y)
      for (int c = 0; c < 4; ++c)
        if (cell[y][c]) {
          // Only four columns are random; column c is mirrored to 7 - c. Eight columns of 7 pixels
          // plus a 4-pixel margin on both sides make the 64-pixel cell.
          p.rect(s * 64 + 4 + c * 7, y * 8, 7, 8);
          p.rect(s * 64 + 4 + (7 - c) * 7, y * 8, 7, 8);
        }
    p.fill(cs[s]);
  }
}

}  // namespace

std::vector<PatternArt> modernPatterns() {
  return {
      {"pattern_modern_terrazzo", 2, 512, modernTerrazzo},
      {"pattern_modern_memphis", 2, 512, modernMemphis},
      {"pattern_modern_bauhaus", 2, 512, modernBauhaus},
      {"pattern_modern_opart", 2, 256, modernOpart},
      {"pattern_modern_strokes", 1, 512, modernStrokes},
      {"pattern_modern_pixels", 1, 256, modernPixels}};
}

}  // namespace glz::assetgen::patterns
