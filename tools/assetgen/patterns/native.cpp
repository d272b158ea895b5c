// Pattern stamps of the Native American family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Draws motifs in cells placed by Pen's repeat, and relies on its left-to-right order where a
// shape on a cell border must cover the art of the cell before it. Within a cell the painting
// order matters too: the arrow's head hides the end of its shaft, and smaller diamonds lie on
// larger ones. The table pairs the draw functions with the picture sizes.
void nativeArrows(Pen& p) {
  p.repeat(128, [&](double x) {
    p.line(x + 10, 32, x + 100, 32);
    p.stroke(kInk, 4);
    p.poly({{x + 96, 20}, {x + 120, 32}, {x + 96, 44}});
    p.fill(kTerracotta);
    for (int k = 0; k < 3; ++k) {
      p.line(x + 12 + k * 8, 32, x + 4 + k * 8, 18);
      p.line(x + 12 + k * 8, 32, x + 4 + k * 8, 46);
    }
    p.stroke(kTurquoise, 3);
  });
}
void nativeFeathers(Pen& p) {
  const Col tips[] = {kTerracotta, kInk, kTurquoise};
  p.repeat(32, [&](double x) {
    const double cx = x + 16;
    // The sides bow out by three quarters of the bulge, 8.25 pixels, so a feather is about 16.5
    // wide and stays clear of its neighbours in the 32-pixel cell.
    p.petal(cx, 124, cx, 8, 11);
    p.fillKeep(kCream);
    p.stroke(kInk, 2);
    p.save();
    p.rect(x, 0, 32, 34);
    // Clipping uses up the rectangle's path, so the petal is added again to colour just its top 34
    // rows. A clip can only shrink, and the restore below is what lifts it for the quill and the
    // next feather.
    cairo_clip(p.cr);
    p.petal(cx, 124, cx, 8, 11);
    p.fill(tips[unitIndex(x, 32, 3)]);
    p.restore();
    p.line(cx, 124, cx, 14);
    p.stroke(kInk, 2);
  });
}
void nativeMountains(Pen& p) {
  p.repeat(64, [&](double x) {
    steppedTriangle(p, x + 32, 58, 8, 60, 4);
    p.fill(kTurquoise);
    // Left open, since closing it would draw a straight line back along the foot of the zigzag.
    p.poly({{x + 18, 50}, {x + 25, 40}, {x + 32, 50}, {x + 39, 40}, {x + 46, 50}}, false);
    p.stroke(kCream, 3);
    p.poly({{x - 8, 6}, {x + 8, 6}, {x, 18}});
    p.fill(kTerracotta);
  });
  p.line(-4, 60, p.w + 4, 60);
  p.stroke(kInk, 4);
}
void nativeZia(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int d = 0; d < 4; ++d) {
      const double a = d * kPi / 2;
      const double ca = std::cos(a), sa = std::sin(a);
      for (int k = 0; k < 4; ++k) {
        // Rays lie at -13.5, -4.5, 4.5 and 13.5 pixels from the axis, the inner two longer. The
        // sums below turn that layout by a.
        const double off = (k - 1.5) * 9, len = (k == 0 || k == 3) ? 30 : 40;
        p.line(cx + ca * 26 - sa * off, cy + sa * 26 + ca * off, cx + ca * (26 + len) - sa * off,
               cy + sa * (26 + len) + ca * off);
      }
    }
    squareStroke(p, kTerracotta, 5);
    p.circle(cx, cy, 20);
    p.fillKeep(kTerracotta);
    p.stroke(kInk, 3);
    // Filled last to cover ray tips: they reach 26 + 40 = 66 pixels from a centre only 64 away
    // from the cell border.
    p.poly({{x, 50}, {x + 12, 64}, {x, 78}, {x - 12, 64}});
    p.fill(kTurquoise);
  });
}
void steppedDiamond(Pen& p, double cx, double cy, double r, double step) {
  std::vector<std::pair<double, double>> pts;
  // At least one step is kept when r is below step, and step must not be zero. The callers pass
  // multiples of step; a remainder would leave slanted joins between the quarters.
  const int n = std::max(1, int(r / step));
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < n; ++k) {
      const double a = k * step, b = (k + 1) * step;
      std::pair<double, double> p0, p1;
      switch (q) {
        // With r = 18 and step = 6 this quarter runs (0, -18), (0, -12), (6, -12), (6, -6), (12,
        // -6), (12, 0) around the centre; the other cases are its quarter turns.
        case 0: p0 = {cx + a, cy - r + a}; p1 = {cx + a, cy - r + b}; break;
        case 1: p0 = {cx + r - a, cy + a}; p1 = {cx + r - b, cy + a}; break;
        case 2: p0 = {cx - a, cy + r - a}; p1 = {cx - a, cy + r - b}; break;
        default: p0 = {cx - r + a, cy - a}; p1 = {cx - r + b, cy - a}; break;
      }
      pts.push_back(p0);
      pts.push_back(p1);
    }
  p.poly(pts);
}
void nativeDazzler(Pen& p) {
  const Col cs[] = {kRed, kInk, kCream, kTurquoise, kOchre};
  p.repeat(128, [&](double x) {
    for (int k = 0; k < 5; ++k) {
      steppedDiamond(p, x + 64, 64, 60 - k * 12, 6);
      p.fill(cs[k]);
    }
    steppedDiamond(p, x, 64, 18, 6);
    p.fill(kInk);
  });
}

}  // namespace

std::vector<PatternArt> nativePatterns() {
  return {
      {"pattern_native_arrows", 1, 512, nativeArrows},
      {"pattern_native_feathers", 2, 256, nativeFeathers},
      {"pattern_native_mountains", 1, 256, nativeMountains},
      {"pattern_native_zia", 2, 256, nativeZia},
      {"pattern_native_dazzler", 2, 256, nativeDazzler}};
}

}  // namespace glz::assetgen::patterns
