// Pattern stamps of the Neanderthal family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints hand stencils, dots, scratches, deer and spirals in earth colours and ink. Hands and deer
// are drawn around their own origin inside a save and restore, so moving, turning and scaling them
// does not leak into later drawing. The hand sets no colour or operator of its own and depends on
// its caller for both. Seeds taken from the cell index give repeated cells the same random marks.
void handShape(Pen& p, double x, double y, double s, double rot) {
  p.save();
  cairo_translate(p.cr, x, y);
  cairo_rotate(p.cr, rot);
  cairo_scale(p.cr, s, s);
  p.ellipse(0, 8, 15, 17);
  cairo_fill(p.cr);
  const double fingers[5][3] = {{-22, -2, -1.1}, {-9, -14, -0.25}, {0, -16, 0}, {9, -14, 0.2}, {16, -10, 0.45}};
  const double lens[5] = {16, 20, 23, 21, 16};
  for (int k = 0; k < 5; ++k) {
    const double a = fingers[k][2];
    const double fx = fingers[k][0] * 0.6, fy = fingers[k][1] * 0.6 + 4;
    p.line(fx, fy, fx + lens[k] * std::sin(a), fy - lens[k] * std::cos(a));
  }
  // Set under the scaling, so fingers thicken with the hand: at s = 1.45 they are about 12.3
  // pixels wide. The pen's round caps shape the fingertips.
  cairo_set_line_width(p.cr, 8.5);
  cairo_stroke(p.cr);
  p.restore();
}
void neanderthalHands(Pen& p) {
  p.repeat(128, [&](double x) {
    const int i = unitIndex(x, 128, 4);
    Rng rng(0x4A0Du + std::uint64_t(i));
    const double cx = x + 64, cy = 66;
    for (int k = 0; k < 900; ++k) {
      // The square root spreads the dots evenly over the disc; a plain random radius would crowd
      // them at the centre.
      const double a = rng.range(0, 2 * kPi), r = 58 * std::sqrt(rng.unit());
      p.circle(cx + r * std::cos(a), cy + r * std::sin(a) * 0.95, rng.range(1.5, 4.5));
      // Opacity falls from 0.5 at the centre to about 0.03 at r = 58. Dividing by 62 keeps it
      // above zero.
      p.fill(alpha(kOchreRed, 0.5 * (1 - r / 62)));
    }
    // The hand is cut out of the spray as a transparent hole. OVER must come back before the next
    // cell, or its dots would erase instead of paint. The spray reaches at most 62.5 pixels from
    // its centre, so it cannot fill a neighbour's hand.
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    handShape(p, cx, cy + 4, 1.45, (i - 1.5) * 0.25);
    cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
  });
}
void neanderthalOchredots(Pen& p) {
  Rng rng(0x0C4Eu);
  for (int i = 0; i < 16; ++i) {
    // Odd dots sit around y 22 and even ones around y 42; 16 steps of 16 pixels span the 256
    // width.
    const double x = i * 16 + rng.range(3, 13), y = (i & 1 ? 22 : 42) + rng.range(-6, 6), r = rng.range(5, 8.5);
    const double a = rng.range(0.55, 0.9);
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.ellipse(x + dx, y, r, r * rng.range(0.8, 1.0), rng.range(0, kPi));
      p.fill(alpha(kOchreRed, a));
    }
  }
}
void neanderthalScratches(Pen& p) {
  p.repeat(64, [&](double x) {
    Rng rng(0x5C7u + std::uint64_t(unitIndex(x, 64, 4)));
    for (int k = 0; k < 5; ++k) {
      const double bx = x + 8 + k * 8 + rng.range(-1.5, 1.5);
      p.line(bx, 10 + rng.range(0, 4), bx + 6, 54 - rng.range(0, 4));
    }
    p.line(x + 4, 40, x + 50, 22);
    // All scratches are stroked as one path, so crossings do not turn darker.
    p.stroke(alpha(kInk, 0.85), 3);
  });
}
void deerShape(Pen& p, double x, double y, double s) {
  p.save();
  cairo_translate(p.cr, x, y);
  cairo_scale(p.cr, s, s);
  p.ellipse(0, 0, 44, 17);
  p.petal(30, -6, 60, -34, 8);
  p.ellipse(64, -38, 12, 7, -0.3);
  p.fill(alpha(kOchreRed, 0.9));
  // Hind feet lean back and front feet forward by 4 units. Hooves end at y 46, which puts the
  // larger deer's at 78 + 46 = 124 in a picture 128 high.
  for (double lx : {-30.0, -20.0, 24.0, 34.0}) p.line(lx, 10, lx + (lx < 0 ? -4 : 4), 46);
  p.line(-42, -4, -54, -14);
  p.stroke(kInk, 4);
  p.moveTo(60, -44);
  p.lineTo(50, -70);
  p.moveTo(54, -58);
  p.lineTo(40, -66);
  p.moveTo(64, -44);
  p.lineTo(74, -70);
  p.moveTo(70, -60);
  p.lineTo(84, -66);
  p.stroke(kInk, 3);
  p.restore();
}
void neanderthalDeer(Pen& p) {
  p.repeat(256, [&](double x) {
    deerShape(p, x + 80, 78, 1.0);
    deerShape(p, x + 196, 86, 0.7);
  });
}
void neanderthalSpirals(Pen& p) {
  p.repeat(64, [&](double x) {
    // Neighbouring spirals turn opposite ways, so the design repeats after two cells, 128 pixels.
    p.spiral(x + 32, 32, 2, 24, 2.5, 0, unitIndex(x, 64, 2) == 0);
    p.stroke(alpha(kInk, 0.9), 4);
  });
}

}  // namespace

std::vector<PatternArt> neanderthalPatterns() {
  return {
      {"pattern_neanderthal_hands", 2, 512, neanderthalHands},
      {"pattern_neanderthal_ochredots", 1, 256, neanderthalOchredots},
      {"pattern_neanderthal_scratches", 1, 256, neanderthalScratches},
      {"pattern_neanderthal_deer", 2, 512, neanderthalDeer},
      {"pattern_neanderthal_spirals", 1, 256, neanderthalSpirals}};
}

}  // namespace glz::assetgen::patterns
