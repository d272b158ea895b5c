// Pattern stamps of the Kids family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints simple figures in bright colours, one per unit or staggered in rows. Several painters ask
// unitIndex for the unit's number and choose colour, size or height from it, so a copy beyond the
// edge looks like its counterpart inside. Figures are layered from back to front, with highlights,
// eyes and clouds last. kidsPatterns collects the painters for callers.
void kidsHearts(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 2);
    p.heart(x + 16, i ? 26 : 38, 12);
    p.fill(i ? kRed : kPink);
  });
}
void kidsStars(Pen& p) {
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 2);
    p.star(x + 16, 32, 5, i ? 15 : 11, i ? 6.5 : 4.8);
    p.fill(i ? kYellow : kOrange);
  });
}
void kidsFish(Pen& p) {
  const Col cs[] = {kOrange, kSky, kLeaf, kMagenta};
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    // Four fish of 128 close the cycle after 512. Odd ones swim 14 above the middle and even ones
    // 14 below it, and the tail takes the next colour in the list, so for i = 3 it wraps to the
    // first.
    const double cx = x + 60, cy = 64 + (i & 1 ? -14 : 14);
    p.poly({{cx + 30, cy}, {cx + 52, cy - 18}, {cx + 52, cy + 18}});
    p.fill(cs[(i + 1) % 4]);
    // The body reaches cx + 36 and covers the root of the tail at cx + 30.
    p.ellipse(cx, cy, 36, 22);
    p.fill(cs[i]);
    for (int k = 0; k < 3; ++k) {
      // The three arcs wait in one path for a single stroke. Without a new sub-path, cairo would
      // draw a line from the end of one arc to the start of the next.
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, cx + 4 + k * 9, cy, 14, -0.9, 0.9);
    }
    p.stroke(alpha(kWhite, 0.8), 3);
    p.circle(cx - 20, cy - 5, 6);
    p.fill(kWhite);
    p.circle(cx - 21, cy - 5, 3);
    p.fill(kInk);
    p.circle(x + 18, cy - 30, 5);
    p.circle(x + 10, cy - 44, 3);
    p.stroke(kSky, 2);
  });
}
void kidsDaisies(Pen& p) {
  for (int row = 0; row < 2; ++row)
    p.repeat(64, [&](double x) {
      const double cx = x + 32, cy = 36 + row * 58;
      for (int k = 0; k < 10; ++k) {
        const double a = k * kPi / 5;
        // The last argument turns the ellipse by the same angle, so its long axis points away from
        // the centre. A petal then spans 14 - 10 = 4 to 14 + 10 = 24, and the yellow disc of
        // radius 8 hides the inner ends.
        p.ellipse(cx + 14 * std::cos(a), cy + 14 * std::sin(a), 10, 5, a);
      }
      p.fillKeep(kWhite);
      p.stroke(rgb(0xb9b2a4), 1.5);
      p.circle(cx, cy, 8);
      p.fill(kYellow);
    }, row * 32);
}
void kidsRainbow(Pen& p) {
  const Col cs[] = {kRed, kOrange, kYellow, kLeaf, kSky, kCobalt, kPurple};
  p.repeat(256, [&](double x) {
    const double cx = x + 128;
    for (int k = 0; k < 7; ++k) {
      cairo_new_sub_path(p.cr);
      // The radius shrinks by 11, the same as the stroke width, so the bands touch without
      // overlapping: the first covers 102.5 to 113.5 and the second 91.5 to 102.5.
      cairo_arc(p.cr, cx, 178, 108 - k * 11, kPi, 2 * kPi);
      p.stroke(cs[k], 11);
    }
    for (double s : {-1.0, 1.0}) {
      // The clouds reach from 64 to 120 on either side of the middle and are painted last, over
      // the feet of the outer bands.
      const double bx = cx + s * 92;
      p.circle(bx - 14, 176, 14);
      p.circle(bx + 14, 176, 14);
      p.circle(bx, 166, 16);
      p.fill(kWhite);
    }
  });
}
void kidsBalloons(Pen& p) {
  const Col cs[] = {kRed, kYellow, kSky, kMagenta, kLeaf, kOrange, kCobalt, kPink};
  p.repeat(64, [&](double x) {
    const int i = unitIndex(x, 64, 8);
    // Heights cycle through 30, 42 and 54. Eight units end on 42 and the next picture starts on
    // 30, so neighbours differ at the seam too.
    const double cx = x + 32, cy = 30 + (i % 3) * 12;
    p.moveTo(cx, cy + 24);
    p.curveTo(cx - 8, cy + 44, cx + 8, cy + 60, cx - 2, 124);
    p.stroke(kInk, 1.5);
    p.ellipse(cx, cy, 18, 23);
    p.fill(cs[i]);
    // The knot runs from 21 to 26 below the centre. It overlaps both the balloon's lower edge at
    // 23 and the start of the string at 24, which joins them.
    p.poly({{cx - 4, cy + 26}, {cx + 4, cy + 26}, {cx, cy + 21}});
    p.fill(cs[i]);
    p.ellipse(cx - 7, cy - 9, 4, 7, 0.5);
    p.fill(alpha(kWhite, 0.6));
  });
}

}  // namespace

std::vector<PatternArt> kidsPatterns() {
  return {
      {"pattern_kids_hearts", 1, 256, kidsHearts},
      {"pattern_kids_stars", 1, 256, kidsStars},
      {"pattern_kids_fish", 2, 512, kidsFish},
      {"pattern_kids_daisies", 2, 256, kidsDaisies},
      {"pattern_kids_rainbow", 3, 512, kidsRainbow},
      {"pattern_kids_balloons", 2, 512, kidsBalloons}};
}

}  // namespace glz::assetgen::patterns
