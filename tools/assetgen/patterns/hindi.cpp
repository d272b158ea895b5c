// Pattern stamps of the Hindi family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Builds radial and dotted ornaments, mainly by stepping an angle around a centre and placing
// petals or dots with cosine and sine. Shapes of one colour are gathered into a path and filled
// together; rings then go on top of one another from the outside in. Patterns with several rows
// shift the odd ones through the last argument of repeat. hindiPatterns lists the painters for
// callers.
void hindiMandala(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int k = 0; k < 16; ++k) {
      const double a = k * kPi / 8;
      p.petal(cx + 34 * std::cos(a), cy + 34 * std::sin(a), cx + 58 * std::cos(a), cy + 58 * std::sin(a), 7);
    }
    p.fill(kOrange);
    // The flower's radius of 36 covers the inner ends of the outer petals, which start at 34. Its
    // turn of pi / 8 leaves gaps at multiples of pi / 4, where the white dots go.
    flower(p, cx, cy, 8, 36, 11, kMagenta, kGold, kPi / 8);
    p.circle(cx, cy, 12);
    p.stroke(kWhite, 3);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.circle(cx + 22 * std::cos(a), cy + 22 * std::sin(a), 2.5);
    }
    p.fill(kWhite);
  });
}
void hindiRangoli(Pen& p) {
  const Col cs[] = {kMagenta, kOrange, kYellow, kLeaf, kSky};
  p.repeat(128, [&](double x) {
    const double cx = x + 64, cy = 64;
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.petal(cx, cy, cx + 56 * std::cos(a), cy + 56 * std::sin(a), 15);
      // Each petal is filled on its own because the colour changes. Eight petals over five colours
      // give 0 1 2 3 4 0 1 2, so the last and the first still differ.
      p.fill(cs[k % 5]);
    }
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4 + kPi / 8;
      p.petal(cx, cy, cx + 34 * std::cos(a), cy + 34 * std::sin(a), 8);
    }
    p.fill(kWhite);
    p.circle(cx, cy, 10);
    p.fill(kRed);
    for (int k = 0; k < 16; ++k) {
      const double a = k * kPi / 8;
      p.circle(cx + 60 * std::cos(a), cy + 60 * std::sin(a), 2.5);
    }
    p.fill(kWhite);
  });
}
void hindiFeather(Pen& p) {
  p.line(-4, 64, p.w + 4, 64);
  p.stroke(rgb(0x6b7a3c), 3);
  p.repeat(128, [&](double x) {
    for (int k = -7; k <= 7; ++k) {
      // Barbs further from the shaft start up to 14 later and end higher or lower: k = 7 runs from
      // x + 28 to x + 98 and ends 52.5 below the shaft.
      const double bx = x + 14 + std::abs(k) * 2.0;
      p.moveTo(bx, 64);
      p.curveTo(bx + 20, 64 + k * 3.0, bx + 50, 64 + k * 6.5, bx + 70, 64 + k * 7.5);
    }
    p.stroke(alpha(rgb(0x7d9a3a), 0.9), 1.6);
    const double cx = x + 84;
    p.ellipse(cx, 64, 30, 24);
    p.fill(rgb(0x9bb33c));
    p.ellipse(cx, 64, 22, 18);
    p.fill(kGold);
    p.ellipse(cx - 2, 64, 16, 13);
    p.fill(kTurquoise);
    p.ellipse(cx - 4, 64, 10, 9);
    p.fill(kCobalt);
    p.heart(cx - 5, 64, 5);
    p.fill(kIndigo);
  });
}
void hindiKolam(Pen& p) {
  p.sine(32, 16, 64);
  p.stroke(kTerracotta, 3.5);
  // Half a period of phase mirrors the first wave. The two cross at multiples of 32, and the dots
  // at x + 16 sit in the middle of the loops between.
  p.sine(32, 16, 64, kPi);
  p.stroke(kTerracotta, 3.5);
  p.repeat(32, [&](double x) { p.circle(x + 16, 32, 3.5); });
  p.repeat(64, [&](double x) {
    p.circle(x, 10, 3);
    p.circle(x, 54, 3);
  }, 32);
  p.fill(kInk);
}
void hindiBandhani(Pen& p) {
  band(p, kRed, 0, 64);
  for (int row = 0; row < 4; ++row)
    p.repeat(16, [&](double x) {
      const double cx = x + 8, cy = 8 + row * 16;
      p.rect(cx - 3, cy - 3, 6, 6);
      p.fill(kWhite);
      p.circle(cx, cy, 1.2);
      // The cells lie 16 apart, and odd rows shift by 8, half a cell. The ring of yellow dots must
      // follow these rows, or the squares would cover parts of it.
      p.fill(kRed);
    }, (row & 1) * 8);
  p.repeat(64, [&](double x) {
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      p.circle(x + 32 + 14 * std::cos(a), 32 + 14 * std::sin(a), 3.5);
    }
    p.fill(kYellow);
  });
}

}  // namespace

std::vector<PatternArt> hindiPatterns() {
  return {
      {"pattern_hindi_mandala", 2, 256, hindiMandala},
      {"pattern_hindi_rangoli", 2, 256, hindiRangoli},
      {"pattern_hindi_feather", 2, 512, hindiFeather},
      {"pattern_hindi_kolam", 1, 256, hindiKolam},
      {"pattern_hindi_bandhani", 1, 256, hindiBandhani}};
}

}  // namespace glz::assetgen::patterns
