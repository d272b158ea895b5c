// Pattern stamps of the Indian family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints drop shapes, flowers and sprigs over repeated units. paisleyShape adds a closed outline
// without painting it, so indianPaisley can fill and stroke it at one size and reuse it smaller
// inside. Flowers come from the shared helper, which paints at once, so the stems and leaves they
// should cover have to be drawn earlier. indianPatterns exposes the painters.
void paisleyShape(Pen& p, double x, double y, double s) {
  p.moveTo(x, y + 30 * s);
  p.curveTo(x - 40 * s, y + 30 * s, x - 40 * s, y - 30 * s, x, y - 34 * s);
  p.curveTo(x + 22 * s, y - 36 * s, x + 40 * s, y - 46 * s, x + 36 * s, y - 62 * s);
  p.curveTo(x + 62 * s, y - 36 * s, x + 46 * s, y + 30 * s, x, y + 30 * s);
  // Closing the path gives the stroke a join at the lowest point, where the last curve returns to
  // the first, instead of two line ends.
  cairo_close_path(p.cr);
}
void indianPaisley(Pen& p) {
  p.repeat(128, [&](double x) {
    paisleyShape(p, x + 54, 80, 1.0);
    p.fillKeep(kOrange);
    p.stroke(kRed, 4);
    paisleyShape(p, x + 52, 84, 0.6);
    p.stroke(kGreen, 3);
    p.circle(x + 50, 86, 8);
    p.fill(kRed);
    for (int k = 0; k < 9; ++k) {
      // Nine beads start straight below the centre and go round by the left: 8 * 0.38 = 3.04
      // radians brings the last one almost to the top.
      const double a = kPi * 0.5 + k * 0.38;
      p.circle(x + 54 + 44 * std::cos(a), 80 + 38 * std::sin(a) * 0.9, 2.8);
    }
    p.fill(kGold);
  });
}
void indianRosettes(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      flower(p, x + 32, 34 + row * 60, 8, 24, 7, row ? kRed : kMagenta, kGold);
      for (int k = 0; k < 8; ++k) {
        // Starting at pi / 8 puts the dots midway between the petals, at radius 26, just beyond
        // the petal tips at 24.
        const double a = kPi / 8 + k * kPi / 4;
        p.circle(x + 32 + 26 * std::cos(a), 34 + row * 60 + 26 * std::sin(a), 2.5);
      }
      p.fill(kGreen);
    }, row * 32);
}
void indianVine(Pen& p) {
  p.sine(32, 12, 128);
  p.stroke(kGreen, 4);
  p.repeat(128, [&](double x) {
    p.petal(x + 32, 20, x + 52, 6, 6);
    p.petal(x + 96, 44, x + 116, 58, 6);
    p.fill(kLeaf);
    // Flowers sit at x and x + 64, where a wave of period 128 crosses its centre line at 32.
    flower(p, x, 32, 5, 12, 5, kRed, kGold);
    flower(p, x + 64, 32, 5, 12, 5, kOrange, kRed);
  });
}
void indianButi(Pen& p) {
  p.repeat(64, [&](double x) {
    // Sprigs alternate between heights 40 and 24, so the width must hold an even number of units
    // for the seam to keep the alternation.
    const double cx = x + 32, y = unitIndex(x, 64, 2) ? 24 : 40;
    p.moveTo(cx, y + 18);
    p.lineTo(cx, y);
    p.stroke(kGreen, 3);
    p.petal(cx, y + 12, cx - 12, y + 4, 4);
    p.petal(cx, y + 12, cx + 12, y + 4, 4);
    p.fill(kGreen);
    for (int k = -1; k <= 1; ++k) p.petal(cx, y, cx + k * 9, y - 16, 5);
    p.fill(kRed);
  });
  rules(p, kOrange, 3, 2);
}

}  // namespace

std::vector<PatternArt> indianPatterns() {
  return {
      {"pattern_indian_paisley", 2, 512, indianPaisley},
      {"pattern_indian_rosettes", 2, 256, indianRosettes},
      {"pattern_indian_vine", 1, 512, indianVine},
      {"pattern_indian_buti", 1, 256, indianButi}};
}

}  // namespace glz::assetgen::patterns
