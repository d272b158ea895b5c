// Pattern stamps of the Basic II family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

void basic2Doublezigzag(Pen& p) {
  for (int r = 0; r < 2; ++r) {
    std::vector<std::pair<double, double>> pts;
    // The rows span y = 18 to 52 and 78 to 112, so their strokes stay apart.
    for (int i = -2; i * 32 <= p.w + 64; ++i) pts.push_back({i * 32.0, 18 + r * 60 + ((i & 1) ? 34 : 0)});
    p.poly(pts, false);
    p.stroke(r ? kOchreRed : kInk, 7);
  }
}
void basic2Teeth(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 0}, {x + 32, 0}, {x + 16, 24}});
    // Shifted by half a tooth, so lower tips at x + 32 point between upper tips at x + 16 and x +
    // 48.
    p.poly({{x + 16, 64}, {x + 48, 64}, {x + 32, 40}});
  });
  p.fill(kInk);
}
void basic2Rings(Pen& p) {
  p.repeat(32, [&](double x) {
    p.circle(x + 16, 32, 11);
    // Stroked inside the repeat because the width differs between rings.
    p.stroke(kInk, unitIndex(x, 32, 2) ? 6 : 3);
  });
}
void basic2Crosshatch(Pen& p) {
  // Starts 64 left of the edge, since a diagonal from there reaches x = 0 only at y = 64.
  for (int x = -64; x < p.w + 64; x += 16) {
    p.line(x, 0, x + 64, 64);
    p.line(x + 64, 0, x, 64);
  }
  p.stroke(kInk, 2.5);
}
void basic2Diamonds(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x + 2, 32}, {x + 16, 8}, {x + 30, 32}, {x + 16, 56}});
    p.stroke(kInk, 4);
    p.circle(x, 32, 3);
    p.fill(kOchreRed);
  });
}
void basic2Bubbles(Pen& p) {
  Rng rng(0xB0B1u);
  for (auto [x, y] : scatter(16, p.w, 16, p.h - 16, 0xB0B2u)) {
    // Drawn once per bubble, before the copies, so all three share one radius. Another draw from
    // rng here would change the later radii.
    const double r = rng.range(6, 16);
    // Copies one width to either side complete a bubble cut by an edge: with p.w = 512, x = 5 and
    // r = 10, the copy at 517 supplies the part missing on the left.
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.circle(x + dx, y, r);
      p.stroke(kSky, 3);
      p.circle(x + dx - r * 0.35, y - r * 0.35, r * 0.2);
      p.fill(kCobalt);
    }
  }
}

}  // namespace

std::vector<PatternArt> basic2Patterns() {
  return {
      {"pattern_basic2_doublezigzag", 2, 256, basic2Doublezigzag},
      {"pattern_basic2_teeth", 1, 256, basic2Teeth},
      {"pattern_basic2_rings", 1, 256, basic2Rings},
      {"pattern_basic2_crosshatch", 1, 128, basic2Crosshatch},
      {"pattern_basic2_diamonds", 1, 256, basic2Diamonds},
      {"pattern_basic2_bubbles", 2, 512, basic2Bubbles}};
}

}  // namespace glz::assetgen::patterns
