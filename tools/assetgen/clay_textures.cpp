// Module clay_textures: the unfired, wet clay of the shaping stage.
// textures/clay_wet.png         colour
// textures/clay_wet_bump.png    height (grey, 0.5 = mean surface)
// textures/clay_wet_normal.png  the same relief as a tangent-space normal map
// All tile in u and v. On the pot, u runs once around and v up the height,
// and a turn is about 2.3 times the rest height, so features are made
// narrower in u to look round on the pot.
#include <cmath>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

constexpr int kSize = 1024;
constexpr double kTwoPi = 6.283185307179586;

struct ClayField {
  double height;  // relief, about [-1, 1]
  double slip;    // 0..1, smooth wet slurry
  double tone;    // colour variation, about [-1, 1]
  double grain;   // 0..1, dark grog grains
};

ClayField clayAt(double u, double v, std::uint32_t seed) {
  ClayField f{};
  // Throwing rings: a shallow spiral, one ring higher per turn, unevenly
  // spaced and wobbling; some zones smoothed over by the last pull.
  const double wobble = 0.3 * fbm(u * 6, v * 3, 6, 3, 3, seed + 1);
  const double phase = v * 34 + u + 1.4 * noise1(v * 5, 5, seed + 8) + wobble;
  const double ring = 0.5 + 0.5 * std::cos(kTwoPi * phase);
  const double strength = 0.25 + 0.75 * smoothstep(-0.35, 0.55, noise1(v * 9 + 0.4 * u, 9, seed + 2));
  const double rings = (std::pow(ring, 1.6) - 0.45) * strength;
  // Soft unevenness left by the fingers, and fine grain.
  const double soft = fbm(u * 9, v * 4, 9, 4, 3, seed + 3);
  const double fine = fbm(u * 96, v * 42, 96, 42, 3, seed + 4);
  // Slurry smeared around the pot in soft patches.
  f.slip = smoothstep(0.1, 0.6, fbm(u * 4, v * 9, 4, 9, 4, seed + 5));
  f.height = rings * 0.9 + soft * 0.6 + fine * 0.16 * (1 - 0.7 * f.slip);
  f.tone = 0.8 * fbm(u * 5, v * 2, 5, 2, 4, seed + 6) + 0.45 * (ring - 0.5) * strength;
  double f1, f2;
  std::uint32_t cell;
  worley(u * 180, v * 78, 180, 78, seed + 7, f1, f2, cell);
  f.grain = (cell & 7) == 0 ? 1 - smoothstep(0.05, 0.16, f1) : 0.0;
  return f;
}

}  // namespace

void runClayTextures(Context& ctx) {
  const std::uint32_t seed = 0xC1A7u;
  Image colour(kSize, kSize, 3), bump(kSize, kSize, 1);
  // Wet terracotta: darker and more saturated than dry clay.
  const glm::dvec3 base(0.50, 0.33, 0.245), slip_colour(0.60, 0.44, 0.35), grain_colour(0.30, 0.20, 0.15);
  forRows(kSize, [&](int y) {
    for (int x = 0; x < kSize; ++x) {
      const double u = double(x) / kSize, v = 1.0 - double(y) / kSize;  // v grows upward
      const ClayField f = clayAt(u, v, seed);
      glm::dvec3 c = base * (1 + 0.11 * f.tone);
      c.r *= 1 + 0.04 * f.tone;  // warmer where darker and wetter
      c = c + (slip_colour - c) * (0.3 * f.slip);
      c = c + (grain_colour - c) * (0.6 * f.grain);
      float* p = colour.at(x, y);
      p[0] = float(c.r);
      p[1] = float(c.g);
      p[2] = float(c.b);
      bump.at(x, y)[0] = float(0.5 + 0.3 * f.height);
    }
  });
  Image normal = normalMapFromHeight(bump, 6.0);
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"textures/clay_wet.png", std::move(colour), {{"use", "unfired clay colour"}}});
  jobs.push_back({"textures/clay_wet_bump.png", std::move(bump), {{"use", "unfired clay height map"}}});
  jobs.push_back({"textures/clay_wet_normal.png", std::move(normal), {{"use", "unfired clay normal map"}}});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
