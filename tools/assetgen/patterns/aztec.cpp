// Pattern stamps of the Aztec family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

void aztecFret(Pen& p, double x, double y, double g, bool flip) {
  std::vector<std::pair<double, double>> pts = {{0, 7}, {1, 7}, {1, 6}, {2, 6}, {2, 5}, {3, 5},
                                                {3, 1}, {7, 1}, {7, 5}, {5, 5}, {5, 3}};
  // Mirrors both axes of the 8 by 8 grid, which is a half turn about its centre: (0, 7) becomes
  // (8, 1).
  if (flip)
    for (auto& q : pts) q = {8 - q.first, 8 - q.second};
  gridLine(p, x, y, g, pts);
}
void aztecStepfret(Pen& p) {
  p.repeat(128, [&](double x) {
    // Eight grid cells of 16 make 128, the repeat width, so a change to one needs the other.
    aztecFret(p, x, 0, 16, false);
    squareStroke(p, kOchreRed, 10);
    steppedTriangle(p, x + 104, 122, 92, 36, 2);
    p.fill(kTurquoise);
    p.rect(x + 12, 14, 20, 20);
    p.fill(kTurquoise);
  });
  rules(p, kInk, 4, 2);
}
void aztecPyramids(Pen& p) {
  p.repeat(128, [&](double x) {
    // The left side climbs in steps of 14 across and 24 up, from (x + 8, 122) to (x + 50, 26).
    std::vector<std::pair<double, double>> up;
    for (int k = 0; k < 4; ++k) {
      up.push_back({x + 8 + k * 14, 122 - k * 24});
      up.push_back({x + 8 + k * 14, 122 - (k + 1) * 24});
    }
    // Counts down so that the outline goes on from the flat top at x + 78 and descends on the
    // right. Counting up would make it cross itself.
    for (int k = 3; k >= 0; --k) {
      up.push_back({x + 120 - k * 14, 122 - (k + 1) * 24});
      up.push_back({x + 120 - k * 14, 122 - k * 24});
    }
    p.poly(up);
    // Keeps the path after filling, so the stroke below can outline the same shape.
    p.fillKeep(unitIndex(x, 128, 2) ? kTurquoise : kOchreRed);
    p.stroke(kInk, 3);
    p.poly({{x + 52, 40}, {x + 64, 28}, {x + 76, 40}, {x + 64, 52}});
    p.fill(kCream);
    // Centred on x + 128, the border with the next cell, so it hangs between two pyramids.
    p.poly({{x + 116, 4}, {x + 140, 4}, {x + 128, 22}});
    p.fill(kInk);
  });
  rules(p, kInk, 4, 2);
}
void aztecSun(Pen& p) {
  p.repeat(256, [&](double x) {
    const double cx = x + 128, cy = 96;
    for (int k = 0; k < 16; ++k) {
      // Rays sit every 22.5 degrees and the dots, at b, halfway between. A ray's base spans 0.36
      // radians of the 0.393 step, which leaves a narrow gap.
      const double a = k * kPi / 8, b = a + kPi / 16;
      p.poly({{cx + 60 * std::cos(a - 0.18), cy + 60 * std::sin(a - 0.18)},
              {cx + 90 * std::cos(a), cy + 90 * std::sin(a)},
              {cx + 60 * std::cos(a + 0.18), cy + 60 * std::sin(a + 0.18)}});
      p.fill(kOchreRed);
      p.circle(cx + 66 * std::cos(b), cy + 66 * std::sin(b), 3.5);
      p.fill(kInk);
    }
    p.circle(cx, cy, 58);
    p.fillKeep(kOchre);
    p.stroke(kInk, 4);
    p.circle(cx, cy, 40);
    p.stroke(kInk, 4);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      // Radius 49 with dots of 4 covers 45 to 53, clear of the inner ring's stroke (to 42) and the
      // rim's (from 56).
      p.circle(cx + 49 * std::cos(a), cy + 49 * std::sin(a), 4);
    }
    p.fill(kInk);
    p.star(cx, cy, 4, 30, 12, 0);
    p.fill(kTurquoise);
    p.circle(cx, cy, 9);
    p.fill(kInk);
    // Straddles the cell border and reaches 22 to each side, while the ray tips stop 38 from it.
    p.poly({{x, 60}, {x + 22, 96}, {x, 132}, {x - 22, 96}});
    p.fill(kTurquoise);
  });
}
void aztecSerpent(Pen& p) {
  p.sine(32, 10, 256);
  p.stroke(kInk, 26);
  // The second, narrower stroke of the same curve leaves an ink edge of 4 on both sides.
  p.sine(32, 10, 256);
  p.stroke(kJade, 18);
  for (int x = 0; x < p.w + 32; x += 16) {
    // Uses the same 32, 10 and 256 as the sine calls, so the scales follow the body only while
    // these numbers agree.
    const double y = 32 + 10 * std::sin(2 * kPi * x / 256);
    p.poly({{x - 6.0, y}, {x + 0.0, y - 6}, {x + 6.0, y}, {x + 0.0, y + 6}});
  }
  p.fill(kOchre);
}
void aztecEyes(Pen& p) {
  p.repeat(64, [&](double x) {
    const double cx = x + 32;
    p.poly({{cx - 26, 32}, {cx, 6}, {cx + 26, 32}, {cx, 58}});
    p.fill(kOchreRed);
    p.poly({{cx - 15, 32}, {cx, 17}, {cx + 15, 32}, {cx, 47}});
    p.fill(kInk);
    p.circle(cx, 32, 5);
    p.fill(kCream);
    // The diamonds end 6 from the cell border, so this bar of width 4 has 4 free on both sides.
    p.rect(x - 2, 8, 4, 48);
    p.fill(kTurquoise);
  });
}

}  // namespace

std::vector<PatternArt> aztecPatterns() {
  return {
      {"pattern_aztec_stepfret", 2, 512, aztecStepfret},
      {"pattern_aztec_pyramids", 2, 512, aztecPyramids},
      {"pattern_aztec_sun", 3, 512, aztecSun},
      {"pattern_aztec_serpent", 1, 512, aztecSerpent},
      {"pattern_aztec_eyes", 1, 256, aztecEyes}};
}

}  // namespace glz::assetgen::patterns
