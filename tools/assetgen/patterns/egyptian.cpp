// Pattern stamps of the Egyptian family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints rows of plants, signs and eyes, where each motif is built from back to front. Stems and
// large shapes come first, and smaller details or collars then hide their joins. fillKeep leaves
// the path in place so that the following stroke outlines the same shape, whereas fill ends it.
// Most of the work happens in repeat callbacks that measure from the unit's left edge, and
// egyptianPatterns lists the painters for callers.
void egyptianLotus(Pen& p) {
  p.line(-4, 118, p.w + 4, 118);
  p.stroke(kGold, 6);
  p.repeat(128, [&](double x) {
    const double cx = x + 36;
    p.petal(cx, 112, cx - 26, 40, 9);
    p.petal(cx, 112, cx + 26, 40, 9);
    p.fill(kGreen);
    p.petal(cx, 112, cx, 22, 13);
    p.fillKeep(kLapis);
    p.stroke(kInk, 2);
    p.petal(cx, 112, cx - 13, 36, 7);
    p.petal(cx, 112, cx + 13, 36, 7);
    p.fill(kRed);
    const double bx = x + 100;
    p.moveTo(bx, 116);
    p.lineTo(bx, 70);
    p.stroke(kGreen, 4);
    // The bud starts at 76, below the stem's end at 70, and is painted later, so it hides the tip
    // of the stem.
    p.petal(bx, 76, bx, 40, 10);
    p.fillKeep(kLapis);
    p.stroke(kInk, 2);
    p.moveTo(cx + 4, 116);
    p.curveTo(cx + 20, 96, bx - 20, 96, bx, 110);
    p.stroke(kGreen, 3);
  });
}
void egyptianPapyrus(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.moveTo(cx, 122);
    p.lineTo(cx, 58);
    p.stroke(kGreen, 5);
    p.moveTo(cx, 62);
    p.lineTo(cx - 22, 16);
    cairo_curve_to(p.cr, cx - 10, 6, cx + 10, 6, cx + 22, 16);
    p.lineTo(cx, 62);
    p.fillKeep(kLeaf);
    p.stroke(kInk, 2.5);
    for (int k = -2; k <= 2; ++k) p.line(cx, 60, cx + k * 8, 14);
    p.stroke(kInk, 1.5);
    // The collar spans 60 to 70 and covers the place where the five ribs and the fan run together
    // on the stem.
    p.poly({{cx - 10, 60}, {cx + 10, 60}, {cx + 6, 70}, {cx - 6, 70}});
    p.fill(kGold);
  });
  rules(p, kLapis, 5, 2.5);
}
void egyptianAnkh(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.ellipse(cx, 34, 11, 16);
    p.stroke(kInk, 11);
    p.ellipse(cx, 34, 11, 16);
    // Gold 6 over ink 11 leaves an outline of 2.5 on both sides of the loop. The loop's centre
    // line ends at 34 + 16 = 50, the top of the crossbar, which is painted over it.
    p.stroke(kGold, 6);
    p.rect(cx - 20, 50, 40, 9);
    p.poly({{cx - 4, 50}, {cx + 4, 50}, {cx + 8, 118}, {cx - 8, 118}});
    p.fillKeep(kGold);
    p.stroke(kInk, 2.5);
    p.rect(x - 3, 10, 6, 108);
    p.fill(kLapis);
  });
}
void egyptianEye(Pen& p) {
  p.repeat(256, [&](double x) {
    const double cx = x + 128;
    p.moveTo(cx - 64, 62);
    p.curveTo(cx - 30, 28, cx + 40, 28, cx + 72, 60);
    p.curveTo(cx + 40, 84, cx - 30, 86, cx - 64, 62);
    p.fillKeep(kWhite);
    p.stroke(kInk, 6);
    p.circle(cx, 58, 17);
    p.fill(kInk);
    p.moveTo(cx - 66, 30);
    p.curveTo(cx - 30, 8, cx + 40, 8, cx + 80, 30);
    p.stroke(kLapis, 10);
    p.moveTo(cx + 72, 60);
    p.lineTo(cx + 104, 60);
    p.stroke(kInk, 6);
    p.moveTo(cx - 10, 80);
    p.lineTo(cx - 24, 118);
    p.stroke(kInk, 6);
    p.moveTo(cx + 18, 80);
    p.curveTo(cx + 24, 104, cx + 50, 116, cx + 56, 100);
    // The curl begins at radius 8 and angle 0 around (cx + 48, 100), which is the point (cx + 56,
    // 100) where the curve above stops. One stroke then covers both.
    p.spiral(cx + 48, 100, 8, 1, 1, 0, false);
    p.stroke(kInk, 5);
  });
}
void egyptianKhekher(Pen& p) {
  const Col cs[] = {kLapis, kRed, kGreen, kGold};
  p.repeat(32, [&](double x) {
    const int i = unitIndex(x, 32, 8);
    p.moveTo(x + 6, 120);
    p.lineTo(x + 6, 30);
    cairo_curve_to(p.cr, x + 6, 8, x + 26, 8, x + 26, 30);
    p.lineTo(x + 26, 120);
    // The colour order closes after 4 * 32 = 128, so the picture width has to be a multiple of 128
    // for the seam to match. The path is open at the bottom: the fill closes it, but the stroke
    // draws no line there.
    p.fillKeep(cs[i % 4]);
    p.stroke(kInk, 2.5);
    p.circle(x + 16, 36, 6);
    p.fill(kInk);
    p.rect(x + 10, 60, 12, 5);
    p.fill(kGold);
  });
  rules(p, kInk, 4, 2);
}

}  // namespace

std::vector<PatternArt> egyptianPatterns() {
  return {
      {"pattern_egyptian_lotus", 2, 512, egyptianLotus},
      {"pattern_egyptian_papyrus", 2, 256, egyptianPapyrus},
      {"pattern_egyptian_ankh", 2, 256, egyptianAnkh},
      {"pattern_egyptian_eye", 2, 512, egyptianEye},
      {"pattern_egyptian_khekher", 2, 256, egyptianKhekher}};
}

}  // namespace glz::assetgen::patterns
