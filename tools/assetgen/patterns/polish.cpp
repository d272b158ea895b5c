// Pattern stamps of the Polish family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Draws plants, rosettes, stripes and hearts as flat colour layers. Stems come first, so blossoms,
// hearts and tulip heads can hide their ends. Side pieces are mirrored with a sign of -1 or 1
// around the middle of the cell. Units are placed by Pen's repeat, except for the stripes, which
// fill the width with a running x, and the table supplies the matching picture sizes.
void polishWycinanki(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64;
    p.line(cx, 186, cx, 44);
    p.stroke(kGreen, 6);
    for (int k = 0; k < 3; ++k) {
      // Tiers sit at y 160, 124 and 88, and their leaves reach 40, 34 and 28 pixels sideways, so
      // the plant narrows towards the top.
      const double y = 160 - k * 36;
      for (int s = -1; s <= 1; s += 2) {
        p.petal(cx, y, cx + s * (40 - k * 6), y - 22, 9);
        p.fill(kGreen);
        p.circle(cx + s * (44 - k * 6), y - 26, 9 - k);
        p.fill(k == 1 ? kYellow : kMagenta);
        p.circle(cx + s * (44 - k * 6), y - 26, 4);
        p.fill(kCobalt);
      }
    }
    tulipHead(p, cx, 58, 1.6, kRed, kOrange);
    p.circle(cx, 50, 6);
    p.fill(kYellow);
    p.heart(cx, 176, 10);
    p.fill(kRed);
    p.star(x, 96, 8, 12, 6, 0);
    p.fill(kCobalt);
  });
}
void polishPeacock(Pen& p) {
  p.repeat(32, [&](double x) {
    const double cx = x + 16, cy = 32;
    for (int k = 0; k < 10; ++k) {
      const double a = k * kPi / 5;
      // Dots reach 13 + 2.2 = 15.2 pixels from the centre, just inside the 16 available, so
      // neighbouring rings do not merge.
      p.circle(cx + 13 * std::cos(a), cy + 13 * std::sin(a), 2.2);
    }
    p.fill(kCobalt);
    p.circle(cx, cy, 8);
    p.fill(kCobalt);
    p.circle(cx, cy, 3.5);
    p.fill(kLeaf);
  });
  rules(p, kCobalt, 4, 3);
}
void polishTulips(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64;
    p.moveTo(cx, 124);
    p.curveTo(cx - 4, 100, cx + 4, 80, cx, 62);
    p.stroke(kGreen, 4);
    p.petal(cx, 118, cx - 30, 80, 9);
    p.petal(cx, 118, cx + 30, 80, 9);
    p.fill(kGreen);
    tulipHead(p, cx, 64, 1.5, kCobalt, kSky);
    p.circle(cx, 56, 4);
    p.fill(kYellow);
    for (int s = -1; s <= 1; s += 2) {
      flower(p, cx + s * 40, 40, 6, 11, 4, kRed, kYellow);
      p.circle(cx + s * 46, 104, 5);
      p.fill(kOchre);
    }
  });
}
void polishLowicz(Pen& p) {
  const Col cs[] = {kOrange, kGreen, kInk, kMagenta, kYellow, kCobalt, kRed, kLeaf};
  const int widths[] = {12, 6, 4, 10, 6, 8, 4, 14};  // 64 pixels, repeated four times
  double x = 0;
  for (int rep = 0; rep < 4; ++rep)
    for (int k = 0; k < 8; ++k) {
      p.rect(x, 0, widths[k], 128);
      // The colours start three places later in each round: orange, magenta, red, then green.
      // Widths therefore repeat every 64 pixels, but the stripes as a whole only over the full
      // 256.
      p.fill(cs[(k + rep * 3) % 8]);
      x += widths[k];
    }
}
void polishFolkhearts(Pen& p) {
  p.repeat(64, [&](double x) {
    p.heart(x + 16, 32, 14);
    p.fill(kRed);
    flower(p, x + 48, 32, 5, 10, 4, kCobalt, kYellow);
    // This leaf and the next mirror each other about y 32, in the gap between heart and flower.
    p.petal(x + 32, 40, x + 38, 52, 3);
    p.petal(x + 32, 24, x + 38, 12, 3);
    p.fill(kGreen);
  });
}

}  // namespace

std::vector<PatternArt> polishPatterns() {
  return {
      {"pattern_polish_wycinanki", 3, 512, polishWycinanki},
      {"pattern_polish_peacock", 1, 256, polishPeacock},
      {"pattern_polish_tulips", 2, 512, polishTulips},
      {"pattern_polish_lowicz", 2, 256, polishLowicz},
      {"pattern_polish_folkhearts", 1, 256, polishFolkhearts}};
}

}  // namespace glz::assetgen::patterns
