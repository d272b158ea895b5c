// Pattern stamps of the Greek family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Paints border ornaments whose units join into running lines. Some painters collect shapes from
// the whole width and stroke or fill them once, while others paint inside the repeat callback and
// add rules or a base line afterwards. The meander takes its path from meanderPath, and
// greekPatterns returns the painters as a table.
void greekMeander(Pen& p) {
  p.repeat(128, [&](double x) { meanderPath(p, x, 16); });
  squareStroke(p, kInk, 10);
  // The hooks have their feet at 7 cells of 16, so this line at 112 ties them together.
  p.line(-4, 7 * 16, p.w + 4, 7 * 16);
  p.line(-4, 3, p.w + 4, 3);
  squareStroke(p, kInk, 8);
}
void greekWave(Pen& p) {
  p.repeat(64, [&](double x) {
    p.moveTo(x, 54);
    p.curveTo(x + 22, 54, x + 26, 12, x + 42, 14);
    // The arc starts at the top of its circle, (x + 42, 30 - 16), exactly where the curve ends.
    // The spiral then takes over at the angle where the arc stops, 5 closer to the centre.
    cairo_arc(p.cr, x + 42, 30, 16, -kPi / 2, kPi * 0.6);
    p.spiral(x + 42, 30, 11, 3, 0.8, kPi * 0.6, true);
    p.stroke(kInk, 6);
  });
  p.line(-4, 58, p.w + 4, 58);
  p.stroke(kInk, 5);
}
void greekPalmette(Pen& p) {
  p.repeat(128, [&](double x) {
    const double cx = x + 36, by = 100;
    for (int k = -3; k <= 3; ++k) {
      const double a = -kPi / 2 + k * 0.36;
      // The fan opens around straight up in steps of 0.36 radians. Lengths fall from 62 in the
      // middle to 44 at k = 3 or -3.
      const double len = 62 - std::abs(k) * 6;
      p.petal(cx, by, cx + len * std::cos(a), by + len * std::sin(a), 6);
    }
    p.fill(kInk);
    p.spiral(cx - 14, by + 6, 1, 9, 1.2, 0, false);
    p.spiral(cx + 14, by + 6, 1, 9, 1.2, kPi, true);
    p.stroke(kInk, 3.5);
    const double lx = x + 100;
    p.petal(lx, 30, lx, 100, 10);
    p.petal(lx, 30, lx - 18, 84, 6);
    p.petal(lx, 30, lx + 18, 84, 6);
    p.fill(kOchreRed);
    p.moveTo(cx + 16, by + 8);
    p.curveTo(cx + 40, by + 20, lx - 30, 20, lx - 4, 30);
    p.stroke(kInk, 3);
  });
  rules(p, kInk, 4, 2);
}
void greekEggdart(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.ellipse(cx, 32, 22, 25);
    p.stroke(kInk, 4);
    p.ellipse(cx, 32, 14, 18);
    p.fill(kOchreRed);
    p.moveTo(x, 6);
    p.lineTo(x, 46);
    p.stroke(kInk, 4);
    // The head covers 42 to 56 and so hides the shaft's end at 46.
    p.poly({{x - 6, 42}, {x + 6, 42}, {x, 56}});
    p.fill(kInk);
  });
  rules(p, kInk, 4, 2);
}
void greekLaurel(Pen& p) {
  p.line(-4, 32, p.w + 4, 32);
  p.stroke(kGreen, 4);
  p.repeat(32, [&](double x) {
    p.petal(x, 32, x + 24, 12, 6);
    p.petal(x + 8, 32, x + 32, 52, 6);
    p.fill(kGreen);
  });
  // Berries sit at every second leaf unit. They are gathered into one path and filled last, on top
  // of stem and leaves.
  p.repeat(64, [&](double x) { p.circle(x + 40, 32, 4); });
  p.fill(kOchreRed);
}

}  // namespace

std::vector<PatternArt> greekPatterns() {
  return {
      {"pattern_greek_meander", 2, 256, greekMeander},
      {"pattern_greek_wave", 1, 256, greekWave},
      {"pattern_greek_palmette", 2, 512, greekPalmette},
      {"pattern_greek_eggdart", 1, 256, greekEggdart},
      {"pattern_greek_laurel", 1, 512, greekLaurel}};
}

}  // namespace glz::assetgen::patterns
