// Pattern stamps of the Medieval family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Builds repeating stamps and lists them in a table that ties a picture name and size to a draw
// function. A draw function gets a Pen and paints in layers, so later shapes cover earlier ones.
// The pen's current path is shared state: fill and stroke use it up, while fillKeep leaves it for
// the outline that follows. Coordinates are fixed numbers, so a stamp's strips and width cannot
// change without its drawing code.
void fleurDeLis(Pen& p, double cx, double cy, double s) {
  p.petal(cx, cy + 14 * s, cx, cy - 46 * s, 10 * s);
  for (int side = -1; side <= 1; side += 2) {
    p.moveTo(cx + side * 3 * s, cy + 10 * s);
    p.curveTo(cx + side * 30 * s, cy + 8 * s, cx + side * 34 * s, cy - 26 * s, cx + side * 18 * s, cy - 30 * s);
    p.curveTo(cx + side * 26 * s, cy - 14 * s, cx + side * 16 * s, cy - 2 * s, cx + side * 3 * s, cy - 2 * s);
    cairo_close_path(p.cr);
    p.moveTo(cx + side * 3 * s, cy + 18 * s);
    p.curveTo(cx + side * 14 * s, cy + 20 * s, cx + side * 20 * s, cy + 30 * s, cx + side * 14 * s, cy + 40 * s);
    p.curveTo(cx + side * 10 * s, cy + 30 * s, cx + side * 6 * s, cy + 26 * s, cx, cy + 26 * s);
    cairo_close_path(p.cr);
  }
  p.fillKeep(kGold);
  p.stroke(kInk, 2);
  p.rect(cx - 16 * s, cy + 8 * s, 32 * s, 8 * s);
  p.fillKeep(kGold);
  p.stroke(kInk, 2);
}
void medievalFleur(Pen& p) {
  p.repeat(64, [&](double x) { fleurDeLis(p, x + 32, 62, 1.15); });
  rules(p, kLapis, 5, 2.5);
}
void medievalBattlements(Pen& p) {
  std::vector<std::pair<double, double>> top;
  // Cells start and end well outside the picture, so the slanted closing side on the left stays
  // out of sight. At width 256 the last cell is i = 10, which ends at 352, the p.w + 96 of the
  // bottom corner.
  for (int i = -2; i * 32 <= p.w + 64; ++i) {
    const double x = i * 32.0;
    top.push_back({x, 8});
    top.push_back({x + 18, 8});
    top.push_back({x + 18, 24});
    top.push_back({x + 32, 24});
  }
  top.push_back({p.w + 96.0, 60});
  top.push_back({-96.0, 60});
  p.poly(top);
  p.fill(rgb(0x6d6a66));
  for (int row = 0; row < 2; ++row) {
    p.line(-4, 24 + row * 18 + 18, p.w + 4, 24 + row * 18 + 18);
    // Row 1 is shifted by 16, half a block, so its upright joints fall between those of row 0.
    p.repeat(32, [&](double x) { p.line(x, 24 + row * 18, x, 42 + row * 18); }, row * 16);
  }
  p.stroke(kCream, 2);
}
void medievalLozenges(Pen& p) {
  p.repeat(32, [&](double x) {
    p.poly({{x, 32}, {x + 16, 2}, {x + 32, 32}, {x + 16, 62}});
    p.fill(unitIndex(x, 32, 2) ? kRed : kLapis);
    p.circle(x, 4, 4);
    p.circle(x, 60, 4);
    p.circle(x + 16, 32, 3);
    p.fill(kGold);
  });
}
void medievalGothicvine(Pen& p) {
  p.sine(64, 28, 256);
  p.stroke(kGreen, 5);
  p.repeat(128, [&](double x) {
    // The vine lies at y 92 for x = 64 and at y 36 for x = 192, so the leaf goes to y 22 or 106,
    // the side left free.
    const bool up = unitIndex(x, 128, 2) == 0;
    const double lx = x + 64, ly = up ? 22 : 106, d = up ? 1 : -1;
    p.moveTo(x + 64, up ? 44 : 84);
    p.lineTo(lx, ly + 10 * d);
    p.stroke(kGreen, 3);
    p.circle(lx, ly, 9);
    p.circle(lx - 9, ly + 10 * d, 9);
    p.circle(lx + 9, ly + 10 * d, 9);
    p.fill(kGreen);
    p.spiral(x + 16, up ? 92 : 36, 12, 2, 1.2, 0, up);
    p.stroke(kLeaf, 3);
    p.circle(x + 100, up ? 96 : 32, 6);
    p.fill(kRed);
  });
}

}  // namespace

std::vector<PatternArt> medievalPatterns() {
  return {
      {"pattern_medieval_fleur", 2, 256, medievalFleur},
      {"pattern_medieval_battlements", 1, 256, medievalBattlements},
      {"pattern_medieval_lozenges", 1, 256, medievalLozenges},
      {"pattern_medieval_gothicvine", 2, 512, medievalGothicvine}};
}

}  // namespace glz::assetgen::patterns
