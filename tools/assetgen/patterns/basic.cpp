// Pattern stamps of the Basic family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// All circles gather in one path and are filled once after the repeat, which works because they
// share a colour.
void basicDots(Pen& p) {
  p.repeat(32, [&](double x) { p.circle(x + 16, 32, 9); });
  p.fill(kInk);
}
void basicLines(Pen& p) {
  p.line(-4, 20, p.w + 4, 20);
  p.stroke(kInk, 8);
  p.line(-4, 42, p.w + 4, 42);
  p.stroke(kInk, 3.5);
}
void basicZigzag(Pen& p) {
  std::vector<std::pair<double, double>> pts;
  // Starts at x = -64 and runs past the right edge, so the ends of the line stay out of view. With
  // p.w = 256, i goes from -2 to 10.
  for (int i = -2; i * 32 <= p.w + 64; ++i) pts.push_back({i * 32.0, (i & 1) ? 50.0 : 14.0});
  p.poly(pts, false);
  p.stroke(kInk, 7);
}
void basicWaves(Pen& p) {
  p.sine(32, 15, 128);
  p.stroke(kCobalt, 7);
}
void basicChecks(Pen& p) {
  p.repeat(64, [&](double x) {
    p.rect(x, 0, 32, 32);
    p.rect(x + 32, 32, 32, 32);
  });
  p.fill(kInk);
}
void basicScallops(Pen& p) {
  for (int row = 0; row < 2; ++row) {
    // The second row is shifted by 32, half a cell, so its arcs sit under the joints of the first.
    const double y = 36 + row * 56, off = row * 32;
    p.repeat(64, [&](double x) {
      // Without a new sub-path, cairo would join the previous point to the start of the arc with a
      // line.
      cairo_new_sub_path(p.cr);
      cairo_arc_negative(p.cr, x + 32, y, 30, kPi, 0);
      p.circle(x + 32, y + 14, 5);
    }, off);
    p.stroke(row ? kOchreRed : kInk, 6);
  }
}

}  // namespace

std::vector<PatternArt> basicPatterns() {
  return {
      {"pattern_basic_dots", 1, 256, basicDots},
      {"pattern_basic_lines", 1, 128, basicLines},
      {"pattern_basic_zigzag", 1, 256, basicZigzag},
      {"pattern_basic_waves", 1, 256, basicWaves},
      {"pattern_basic_checks", 1, 256, basicChecks},
      {"pattern_basic_scallops", 2, 256, basicScallops}};
}

}  // namespace glz::assetgen::patterns
