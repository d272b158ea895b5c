// Pattern stamps of the Chinese family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints clouds, lattices, coins and waves by laying a motif side by side through repeat. The
// callback gets the left edge x of its unit, adds shapes to the current path and paints them, so a
// later fill covers an earlier one. chineseCurl only adds a spiral and leaves the stroke to its
// caller. chinesePatterns hands the painters out in a table.
void chineseCurl(Pen& p, double x, double y, double r, bool clockwise) {
  p.spiral(x, y, 2, r, 1.5, clockwise ? kPi : 0, clockwise);
}
void chineseClouds(Pen& p) {
  p.repeat(128, [&](double x) {
    chineseCurl(p, x + 42, 72, 20, true);
    p.stroke(kCobalt, 6);
    chineseCurl(p, x + 86, 72, 20, false);
    p.stroke(kCobalt, 6);
    p.moveTo(x + 22, 72);
    // The arch stands one curl radius outside the two curl centres: 42 - 20 = 22 and 86 + 20 =
    // 106.
    p.curveTo(x + 22, 26, x + 106, 26, x + 106, 72);
    p.stroke(kCobalt, 6);
    p.moveTo(x + 64, 98);
    p.curveTo(x + 80, 118, x + 110, 110, x + 128, 100);
    p.stroke(kSky, 5);
    chineseCurl(p, x + 64, 34, 9, true);
    p.stroke(kSky, 4);
  });
}
void chineseLattice(Pen& p) {
  p.repeat(64, [&](double x) {
    p.rect(x + 4, 6, 56, 52);
    p.line(x + 32, 6, x + 32, 24);
    p.line(x + 32, 40, x + 32, 58);
    p.line(x + 4, 32, x + 16, 32);
    p.line(x + 48, 32, x + 60, 32);
    p.rect(x + 16, 24, 32, 16);
    squareStroke(p, kRed, 5);
  });
}
void chineseCoins(Pen& p) {
  p.repeat(32, [&](double x) {
    p.circle(x + 16, 32, 24);
    p.stroke(kGold, 5);
    p.rect(x + 10, 26, 12, 12);
    p.fill(kRed);
  });
}
void chineseShou(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.circle(cx, cy, 50);
    p.fill(kRed);
    p.circle(cx, cy, 44);
    p.stroke(kGold, 3);
    p.rect(cx - 4, cy - 36, 8, 72);
    for (int k = 0; k < 4; ++k) {
      // The bars start at 38, 55, 72 and 89 and alternate between half widths 22 and 30. The bar
      // at 55 reaches 30 to each side and so meets the side posts, which begin at 30.
      const double y = cy - 26 + k * 17, half = k % 2 ? 30 : 22;
      p.rect(cx - half, y, 2 * half, 6);
    }
    p.fill(kGold);
    for (int s = -1; s <= 1; s += 2) {
      p.poly({{cx + s * 30, cy - 20}, {cx + s * 36, cy - 20}, {cx + s * 36, cy + 20}, {cx + s * 30, cy + 20}});
      p.fill(kGold);
    }
    p.circle(x, 64, 8);
    p.fill(kRed);
  });
}
void chineseSeawaves(Pen& p) {
  for (int row = 0; row < 3; ++row) {
    const double y = 24 + row * 44, off = (row & 1) * 32;
    p.repeat(64, [&](double x) {
      for (int k = 0; k < 3; ++k) {
        cairo_new_sub_path(p.cr);
        // Cairo's y axis points down, so the sweep from pi to 2 pi is the upper half of the
        // circle. The radii are 30, 20 and 10 around one centre, and odd rows are shifted by half
        // a unit.
        cairo_arc(p.cr, x + 32, y + 20, 30 - k * 10, kPi, 2 * kPi);
        p.stroke(kCobalt, 4);
      }
    }, off);
  }
}
void chineseThunder(Pen& p) {
  const std::vector<std::pair<double, double>> sp = {{0, 0}, {6, 0}, {6, 6}, {1, 6}, {1, 1}, {5, 1},
                                                     {5, 5}, {2, 5}, {2, 2}, {4, 2}, {4, 4}, {3, 4}};
  p.repeat(64, [&](double x) {
    std::vector<std::pair<double, double>> pts = sp;
    // Odd units are mirrored within the 6 cell width, so a point at 1 moves to 5. The change is
    // made on a copy, because the next unit starts again from the unmirrored points.
    if (unitIndex(x, 64, 2))
      for (auto& q : pts) q.first = 6 - q.first;
    gridLine(p, x + 8, 8, 8, pts);
    squareStroke(p, kCobalt, 4);
  });
}

}  // namespace

std::vector<PatternArt> chinesePatterns() {
  return {
      {"pattern_chinese_clouds", 2, 512, chineseClouds},
      {"pattern_chinese_lattice", 1, 256, chineseLattice},
      {"pattern_chinese_coins", 1, 256, chineseCoins},
      {"pattern_chinese_shou", 2, 256, chineseShou},
      {"pattern_chinese_seawaves", 2, 512, chineseSeawaves},
      {"pattern_chinese_thunder", 1, 256, chineseThunder}};
}

}  // namespace glz::assetgen::patterns
