// The helpers and shared motifs of the pattern families (patterns.h).
#include <cmath>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

// Deterministic scatter of n points over one period of the picture.
std::vector<std::pair<double, double>> scatter(int n, double width, double y0, double y1, std::uint64_t seed) {
  // The generator is local, so the same seed and arguments give the same points on every run.
  Rng rng(seed);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    // Point i stays inside its own slot of width / n, between 15% and 85% of it. Neighbours are
    // therefore at least 0.3 of a slot apart in x, also across the seam, and the result is sorted
    // by x.
    const double x = (i + rng.range(0.15, 0.85)) * width / n;
    pts.push_back({x, rng.range(y0, y1)});
  }
  return pts;
}

// The lines overshoot by 4 at both sides so that their ends fall outside the picture. An inset of
// half the width puts the outer edge on the border: width 4 with inset 2 covers 0 to 4.
void rules(Pen& p, Col c, double width, double inset) {
  p.line(-4, inset, p.w + 4, inset);
  p.line(-4, p.h - inset, p.w + 4, p.h - inset);
  p.stroke(c, width);
}
void band(Pen& p, Col c, double y0, double y1) {
  p.rect(-4, y0, p.w + 8, y1 - y0);
  p.fill(c);
}
// Index of a repeat within the picture (x0 may lie left of it).
int unitIndex(double x0, double period, int count) {
  const int i = int(std::lround(x0 / period));
  // C++ remainders keep the sign of the dividend: with count 4, index -1 gives -1, then 3. The
  // copy left of the picture thus matches the last one inside it. count must not be zero.
  return ((i % count) + count) % count;
}
// A polyline on a grid: cells of `g` pixels from the origin (ox, oy).
void gridLine(Pen& p, double ox, double oy, double g, const std::vector<std::pair<double, double>>& pts) {
  std::vector<std::pair<double, double>> px;
  for (auto [x, y] : pts) px.push_back({ox + x * g, oy + y * g});
  p.poly(px, false);
}
// Cairo reads cap and join when it strokes, so they are set first. Afterwards they go to round,
// not to whatever the caller had before.
void squareStroke(Pen& p, Col c, double width) {
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_MITER);
  p.stroke(c, width);
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
}

// Climbs the left flight, then descends the right one. With x 50, base 60, peak 20, width 40 and 2
// steps, a step is 10 wide and 20 high, and both flights meet at (50, 20). steps divides, so it
// must be at least 1.
void steppedTriangle(Pen& p, double x, double base, double peak, double width, int steps) {
  std::vector<std::pair<double, double>> pts;
  const double sh = (base - peak) / steps, sw = width / 2 / steps, left = x - width / 2, right = x + width / 2;
  pts.push_back({left, base});
  for (int k = 0; k < steps; ++k) {
    pts.push_back({left + k * sw, base - (k + 1) * sh});
    pts.push_back({left + (k + 1) * sw, base - (k + 1) * sh});
  }
  for (int k = steps - 1; k >= 0; --k) {
    pts.push_back({right - (k + 1) * sw, base - (k + 1) * sh});
    pts.push_back({right - k * sw, base - (k + 1) * sh});
  }
  pts.push_back({right, base});
  p.poly(pts);
}

// The hook is 6 cells wide and its foot is at 7 * g. Only the path is added, so several hooks can
// share one stroke.
void meanderPath(Pen& p, double x, double g) {
  gridLine(p, x, 0, g, {{0, 7}, {0, 1}, {6, 1}, {6, 5}, {2, 5}, {2, 3}, {4, 3}});
}

// The petals share one fill; the centre disc comes after it to cover the point where they meet.
void flower(Pen& p, double x, double y, int n, double r, double bulge, Col petal, Col centre, double rot) {
  for (int k = 0; k < n; ++k) {
    const double a = rot + k * 2 * kPi / n;
    p.petal(x, y, x + r * std::cos(a), y + r * std::sin(a), bulge);
  }
  p.fill(petal);
  p.circle(x, y, r * 0.28);
  p.fill(centre);
}

void eightStar(Pen& p, double x, double y, double r) {
  p.rect(x - r * 0.7, y - r * 0.7, r * 1.4, r * 1.4);
  cairo_save(p.cr);
  cairo_translate(p.cr, x, y);
  // The rotation applies to points as they are added, and cairo_restore leaves the path alone.
  // Both squares therefore stay in one path, and a later stroke is not affected by the rotation.
  cairo_rotate(p.cr, kPi / 4);
  p.rect(-r * 0.7, -r * 0.7, r * 1.4, r * 1.4);
  cairo_restore(p.cr);
}

void tulipHead(Pen& p, double x, double y, double s, Col outer, Col inner) {
  p.petal(x, y, x - 14 * s, y - 26 * s, 8 * s);
  p.petal(x, y, x + 14 * s, y - 26 * s, 8 * s);
  p.fill(outer);
  p.petal(x, y + 2 * s, x, y - 30 * s, 9 * s);
  p.fill(inner);
}

}  // namespace glz::assetgen::patterns
