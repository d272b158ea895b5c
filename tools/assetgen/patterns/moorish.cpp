// Pattern stamps of the Moorish family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Builds its stamps from opaque layers, large shapes first, so inner stars, discs and columns
// cover what lies below them. Pen's repeat runs a unit beyond both picture edges, which lets
// shapes centred on a cell border show a half at each end. The table's strips count 64 pixels
// each: the arches need 3, since their columns reach down to y 192.
void moorishArches(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 88;
    for (int k = 0; k < 14; ++k) {
      // The 14 wedges share 1.3 pi, about 16.7 degrees each, from 0.85 pi to 2.15 pi. The arch
      // thus goes past a half circle and curves in again at its feet.
      const double a0 = kPi * 0.85 + k * (kPi * 1.3 / 14), a1 = a0 + kPi * 1.3 / 14;
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, cx, cy, 58, a0, a1);
      cairo_arc_negative(p.cr, cx, cy, 42, a1, a0);
      cairo_close_path(p.cr);
      p.fill(k % 2 ? kCream : kRed);
    }
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, cx, cy, 58, kPi * 0.85, kPi * 2.15);
    p.stroke(kInk, 3);
    p.rect(x + 2, 112, 12, 80);
    p.rect(x + 114, 112, 12, 80);
    p.fillKeep(kCream);
    p.stroke(kInk, 2.5);
  });
  p.line(-4, 12, p.w + 4, 12);
  p.stroke(kGreen, 8);
}
void moorishStartiles(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 32 + row * 64;
      eightStar(p, cx, cy, 28);
      p.fill(kCobalt);
      p.star(cx, cy, 8, 17, 10, 0);
      p.fill(kWhite);
      p.circle(cx, cy, 6);
      p.fill(kGreen);
      // Both rows land on y 64, where four tiles meet: 32 - 32 + 64 for row 0 and 96 - 32 + 0 for
      // row 1.
      p.star(x, cy - 32 + (row ? 0 : 64), 4, 12, 5, 0);
      p.fill(kOchre);
    });
}
void moorishArabesque(Pen& p) {
  p.sine(64, 30, 256);
  p.stroke(kGold, 5);
  p.repeat(128, [&](double x) {
    const bool up = unitIndex(x, 128, 2) == 0;
    // The vine is at y 94 for x = 64, so that curl sits at 34; half a period on, the two heights
    // swap.
    const double px = x + 64, py = up ? 34 : 94, d = up ? -1 : 1;
    p.spiral(px + 14, py - 8 * d, 18, 3, 1.3, up ? 0 : kPi, up);
    p.stroke(kGold, 4);
    p.petal(px - 6, py, px - 34, py - 20 * d, 9);
    p.petal(px - 6, py, px - 30, py + 24 * d, 7);
    p.fill(kTurquoise);
    p.circle(x, 64, 6);
    p.fill(kCobalt);
  });
}
void moorishRosette(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.star(cx, cy, 16, 58, 44, 0);
    p.fill(kCobalt);
    p.star(cx, cy, 8, 40, 24, kPi / 8);
    p.fill(kTurquoise);
    flower(p, cx, cy, 8, 20, 6, kWhite, kOchre, 0);
    p.star(x, 16, 4, 14, 6, 0);
    p.star(x, 112, 4, 14, 6, 0);
    p.fill(kGreen);
  });
}

}  // namespace

std::vector<PatternArt> moorishPatterns() {
  return {
      {"pattern_moorish_arches", 3, 512, moorishArches},
      {"pattern_moorish_startiles", 2, 256, moorishStartiles},
      {"pattern_moorish_arabesque", 2, 512, moorishArabesque},
      {"pattern_moorish_rosette", 2, 256, moorishRosette}};
}

}  // namespace glz::assetgen::patterns
