// Deterministic randomness for the generator: a seeded integer hash, a small
// PRNG and tileable (periodic) gradient noise, so textures wrap seamlessly.
#pragma once

#include <cstdint>

namespace glz::assetgen {

std::uint32_t hash32(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);

// Uniform in [0, 1) from the hash of the arguments.
double hashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint64_t next();
  double unit();                          // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint64_t s_;
};

// 2D gradient noise in about [-1, 1], periodic with (px, py) lattice cells.
double perlin(double x, double y, int px, int py, std::uint32_t seed);

// Fractal sum of perlin octaves; each octave doubles frequency and period,
// so the sum keeps the base period. Result in about [-1, 1].
double fbm(double x, double y, int px, int py, int octaves, std::uint32_t seed, double gain = 0.5);

// 1D periodic noise in about [-1, 1] (one row of perlin).
double noise1(double x, int period, std::uint32_t seed);

// Distance to the nearest and second nearest feature point of a periodic
// cellular pattern, in cell units; `cell` receives the nearest cell's hash.
void worley(double x, double y, int px, int py, std::uint32_t seed, double& f1, double& f2, std::uint32_t& cell);

double smoothstep(double e0, double e1, double x);

}  // namespace glz::assetgen
