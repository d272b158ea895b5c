// Pattern stamps of the Gradient family.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "patterns.h"

namespace glz::assetgen::patterns {

namespace {

// Fills whole pictures with colour that changes from top to bottom. The plain gradients differ
// only in the stops they pass to verticalGradient, with 0 at the top edge and 1 at the bottom.
// gradientSmoke instead layers many faint discs from a fixed seed, so its result is repeatable.
void verticalGradient(Pen& p, const std::vector<std::pair<double, Col>>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
  p.rect(0, 0, p.w, p.h);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  // The context holds its own reference to the source, so this gives up only the one from
  // creation.
  cairo_pattern_destroy(g);
}
void gradientFade(Pen& p) { verticalGradient(p, {{0, kCobalt}, {1, alpha(kCobalt, 0)}}); }
void gradientSunset(Pen& p) {
  verticalGradient(p, {{0, kYellow}, {0.35, kOrange}, {0.7, kRed}, {1, kPurple}});
}
void gradientOcean(Pen& p) { verticalGradient(p, {{0, rgb(0x8fd3d0)}, {0.5, kTurquoise}, {1, kIndigo}}); }
void gradientSpectrum(Pen& p) {
  verticalGradient(p, {{0, kRed}, {0.2, kOrange}, {0.4, kYellow}, {0.6, kLeaf}, {0.8, kCobalt}, {1, kPurple}});
}
void gradientSmoke(Pen& p) {
  Rng rng(0x5307u);
  for (int k = 0; k < 260; ++k) {
    // Squaring t crowds the puffs towards the top: t = 0.5 lands at a quarter of the height. Puffs
    // further down are also smaller and fainter.
    const double x = rng.range(0, p.w), t = rng.unit(), y = t * t * p.h, r = rng.range(10, 34) * (1.2 - t * 0.6);
    // Copies one picture width to either side let a puff cut by one edge continue at the other.
    for (double dx : {-double(p.w), 0.0, double(p.w)}) {
      p.circle(x + dx, y, r);
      p.fill(alpha(kInk, 0.07 * (1.1 - t)));
    }
  }
}

}  // namespace

std::vector<PatternArt> gradientPatterns() {
  return {
      {"pattern_gradient_fade", 4, 128, gradientFade},
      {"pattern_gradient_sunset", 4, 128, gradientSunset},
      {"pattern_gradient_ocean", 4, 128, gradientOcean},
      {"pattern_gradient_spectrum", 4, 128, gradientSpectrum},
      {"pattern_gradient_smoke", 3, 512, gradientSmoke}};
}

}  // namespace glz::assetgen::patterns
