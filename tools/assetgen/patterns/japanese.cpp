// Pattern stamps of the Japanese family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Covers pictures with scales, line lattices, blossoms and arrow shapes. Most painters use repeat,
// but japaneseAsanoha walks its own grid and japaneseSakura places blossom at scattered points.
// Where a motif can cross the left or right edge, copies outside the picture supply the missing
// part. Painting order matters most in japaneseSeigaiha and blossom. japanesePatterns returns the
// table of painters.
void japaneseSeigaiha(Pen& p) {
  for (int row = -1; row <= p.h / 16 + 2; ++row) {
    const double y = row * 16.0, off = (row & 1) * 32;
    p.repeat(64, [&](double x) {
      const double cx = x + 32;
      for (int k = 0; k < 5; ++k) {
        // These are whole discs, with radii from 32 down to 6. Lower rows are painted later and
        // cover the bottom of those above, which leaves the scale shape, so the rows must run
        // downwards. Extra rows are needed below the picture because a disc centred there still
        // reaches up into it.
        p.circle(cx, y, 32 - k * 6.5);
        p.fill(k % 2 ? kCream : kIndigo);
      }
    }, off);
  }
}
void japaneseAsanoha(Pen& p) {
  // Seven triangle sides span 256 exactly, so the lattice meets itself at the seam of a picture of
  // that width. th is the height of an equilateral triangle with side s.
  const double s = 256.0 / 7, th = s * std::sqrt(3.0) / 2;
  for (int row = -1; row * th < p.h + th; ++row)
    for (int i = -2; i * s < p.w + 2 * s; ++i) {
      const double xo = i * s + (row & 1) * s / 2, y0 = row * th, y1 = y0 + th;
      // Upward triangle and downward triangle of this cell, with lines to their centres.
      const double ax = xo, bx = xo + s, cx = xo + s / 2;
      // The centre is the mean of the three corners. Two of them lie on y1, so it sits two thirds
      // of the way down from the tip.
      const double gx = (ax + bx + cx) / 3, gy = (2 * y1 + y0) / 3;
      p.poly({{ax, y1}, {bx, y1}, {cx, y0}});
      p.line(ax, y1, gx, gy);
      p.line(bx, y1, gx, gy);
      p.line(cx, y0, gx, gy);
      const double dx = xo + s / 2 + s / 2, hx = (cx + dx + bx) / 3, hy = (2 * y0 + y1) / 3;
      p.line(cx, y0, hx, hy);
      p.line(xo + 1.5 * s, y0, hx, hy);
      p.line(bx, y1, hx, hy);
    }
  p.stroke(kIndigo, 2.5);
}
void blossom(Pen& p, double x, double y, double r, double rot) {
  for (int k = 0; k < 5; ++k) {
    const double a = rot + k * 2 * kPi / 5;
    p.petal(x, y, x + r * std::cos(a), y + r * std::sin(a), r * 0.42);
  }
  p.fill(kPink);
  for (int k = 0; k < 5; ++k) {
    const double a = rot + k * 2 * kPi / 5;
    p.circle(x + r * 0.95 * std::cos(a), y + r * 0.95 * std::sin(a), r * 0.14);
  }
  // Small circles at the petal tips are erased to transparent, which makes the notches; earlier
  // paint beneath them goes too. OVER has to be set again before the next fill, or that would
  // erase as well.
  cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(p.cr);
  cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
  p.circle(x, y, r * 0.22);
  p.fill(kWhite);
  for (int k = 0; k < 5; ++k) {
    const double a = rot + kPi / 5 + k * 2 * kPi / 5;
    p.circle(x + r * 0.35 * std::cos(a), y + r * 0.35 * std::sin(a), r * 0.06);
  }
  p.fill(kMagenta);
}
void japaneseSakura(Pen& p) {
  Rng rng(0x5A4u);
  for (auto [x, y] : scatter(14, p.w, 24, p.h - 24, 0x5A40u)) {
    // Size and turn are drawn once per blossom, outside the loop over dx, so the copies at both
    // edges match.
    const double r = rng.range(16, 26), rot = rng.range(0, 2 * kPi);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) blossom(p, x + dx, y, r, rot);
  }
  for (auto [x, y] : scatter(7, p.w, 10, p.h - 10, 0x5A41u))
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.petal(x + dx, y, x + dx + 9, y + 5, 4);
      p.fill(kPink);
    }
}
void japaneseShippo(Pen& p) {
  // The radius, about 45.3, equals the distance between diagonal neighbours such as (0, 0) and
  // (32, 32), so each circle passes through their centres.
  const double r = 32 * std::sqrt(2.0);
  p.repeat(64, [&](double x) {
    p.circle(x, 0, r);
    p.circle(x, 64, r);
    p.circle(x + 32, 32, r);
  });
  p.stroke(kIndigo, 3);
}
void japaneseKikko(Pen& p) {
  // A regular hexagon of radius r measures r * sqrt(3) between opposite sides, here exactly sp:
  // 24.6 * 1.732 = 42.7. Six units fill 256, an even number, so the two colours also alternate
  // across the seam.
  const double sp = 256.0 / 6, r = sp / std::sqrt(3.0);
  p.repeat(sp, [&](double x) {
    p.star(x + sp / 2, 32, 6, r, 0, kPi / 6 + kPi / 2);
    p.stroke(kIndigo, 3);
    p.star(x + sp / 2, 32, 6, r * 0.55, 0, kPi / 6 + kPi / 2);
    p.fill(unitIndex(x, sp, 2) ? kRed : kIndigo);
  });
}
void japaneseYagasuri(Pen& p) {
  p.repeat(32, [&](double x) {
    const bool odd = unitIndex(x, 32, 2);
    for (int k = -1; k < 3; ++k) {
      const double y = k * 32 + (odd ? 16 : 0);
      p.poly({{x, y}, {x + 16, y + 14}, {x + 32, y}, {x + 32, y + 18}, {x + 16, y + 32}, {x, y + 18}});
      // Colours alternate down a column, and the exclusive or swaps them in odd columns, which
      // also sit 16 lower. For k = -1, k & 1 is 1, so the alternation holds above the picture too.
      p.fill(((k & 1) ^ odd) ? kIndigo : kMagenta);
    }
  });
}

}  // namespace

std::vector<PatternArt> japanesePatterns() {
  return {
      {"pattern_japanese_seigaiha", 2, 256, japaneseSeigaiha},
      {"pattern_japanese_asanoha", 1, 256, japaneseAsanoha},
      {"pattern_japanese_sakura", 2, 512, japaneseSakura},
      {"pattern_japanese_shippo", 1, 256, japaneseShippo},
      {"pattern_japanese_kikko", 1, 256, japaneseKikko},
      {"pattern_japanese_yagasuri", 1, 256, japaneseYagasuri}};
}

}  // namespace glz::assetgen::patterns
