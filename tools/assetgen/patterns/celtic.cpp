// Pattern stamps of the Celtic family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Draws interlaced, spiral and key motifs as vector paths that continue from one repeat to the
// next. celticPlait gets its outlines from celticStrand, which samples twistY in steps of 2, and
// the other painters build a motif inside a repeat callback. They are private to this file and
// reach callers through the table that celticPatterns returns. Within a painter, the order of
// strokes and fills decides what lies on top.
double twistY(double x, int strand) { return 64 + (strand ? -1 : 1) * 34 * std::sin(2 * kPi * x / 128); }
void celticStrand(Pen& p, int strand, double x0, double x1) {
  for (double x = x0; x <= x1; x += 2) {
    if (x == x0) p.moveTo(x, twistY(x, strand));
    else p.lineTo(x, twistY(x, strand));
  }
}
void celticPlait(Pen& p) {
  for (int s = 0; s < 2; ++s) {
    celticStrand(p, s, -8, p.w + 8);
    // Ink 20 wide under green 12 wide leaves a dark edge of 4 on both sides. Strand 1 is painted
    // second, so it covers strand 0 at the crossings until the patches below.
    p.stroke(kInk, 20);
    celticStrand(p, s, -8, p.w + 8);
    p.stroke(kGreen, 12);
  }
  // Over and under: at every other crossing the first strand passes on top.
  p.repeat(128, [&](double x) {
    // The strands cross where the sine is zero, at multiples of 64. The patch is centred on
    // multiples of 128, so the crossing at 64 keeps strand 1 on top.
    celticStrand(p, 0, x - 22, x + 22);
    p.stroke(kInk, 20);
    celticStrand(p, 0, x - 24, x + 24);
    p.stroke(kGreen, 12);
  });
  rules(p, kInk, 4, 4);
}
void celticTriskele(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    p.circle(cx, cy, 54);
    p.stroke(kInk, 5);
    for (int k = 0; k < 3; ++k) {
      const double a = k * 2 * kPi / 3 - kPi / 2;
      p.spiral(cx + 22 * std::cos(a), cy + 22 * std::sin(a), 1, 22, 1.6, a + kPi);
      p.stroke(kGreen, 6);
    }
    p.circle(cx, cy, 5);
    p.fill(kInk);
  });
}
void celticKey(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 8}, {x + 12, 8}, {x + 28, 56}, {x + 40, 56}}, false);
    squareStroke(p, kGreen, 6);
    p.poly({{x + 14, 30}, {x + 20, 30}, {x + 23, 40}}, false);
    squareStroke(p, kInk, 3);
  });
  rules(p, kInk, 4, 2);
}
void celticTwist(Pen& p) {
  p.repeat(32, [&](double x) {
    p.petal(x, 56, x + 36, 8, 9);
    p.fillKeep(kLeaf);
    p.stroke(kInk, 3);
  });
  rules(p, kInk, 3, 2);
}

}  // namespace

std::vector<PatternArt> celticPatterns() {
  return {
      {"pattern_celtic_plait", 2, 256, celticPlait},
      {"pattern_celtic_triskele", 2, 256, celticTriskele},
      {"pattern_celtic_key", 1, 256, celticKey},
      {"pattern_celtic_twist", 1, 256, celticTwist}};
}

}  // namespace glz::assetgen::patterns
