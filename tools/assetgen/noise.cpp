/*
 * Repeatable noise for tileable pictures: the results depend on nothing but the arguments, apart
 * from the generator class, which carries its own state. Integer hashes give lattice cells their
 * gradients or points, and the samplers blend or measure these at a position. Cell numbers are
 * wrapped to the period before hashing, which is what makes opposite edges meet. Changing a hash
 * or its constants changes everything drawn with it.
 */
#include "noise.h"

#include <cmath>
#include <initializer_list>

namespace glz::assetgen {

// Folds the arguments in one after another, so their order matters: swapping a and b generally
// gives another value.
std::uint32_t hash32(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t h = 0x811C9DC5u;
  for (std::uint32_t v : {a, b, c, d}) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
  }
  return h;
}

// Dividing by 2 to the 32nd keeps the result in [0, 1), as the largest hash is one less than the
// divisor.
double hashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  return hash32(a, b, c, d) / 4294967296.0;
}

// The state advances by a fixed step and the output is a scrambled copy of it, so equal starting
// states give equal sequences.
std::uint64_t Rng::next() {
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }

// Brings i into [0, p) for positive p; -1 with period 4 gives 3.
static int wrap(int i, int p) {
  int m = i % p;
  return m < 0 ? m + p : m;
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// visible creases.
static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

namespace {
struct GradientTable {
  double x[256], y[256];
  GradientTable() {
    for (int i = 0; i < 256; ++i) {
      // The half step keeps the 256 unit directions off the axes; the first points about 0.7
      // degrees above x.
      const double a = (i + 0.5) * (6.283185307179586 / 256);
      x[i] = std::cos(a);
      y[i] = std::sin(a);
    }
  }
};
const GradientTable kGradients;

// Cheap lattice hash (the noise calls it four times per sample).
std::uint32_t latticeHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
}  // namespace

static inline double grad(int ix, int iy, std::uint32_t seed, double dx, double dy) {
  const std::uint32_t h = latticeHash(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed) & 255u;
  return kGradients.x[h] * dx + kGradients.y[h] * dy;
}

double perlin(double x, double y, int px, int py, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = wrap(static_cast<int>(fx), px), iy = wrap(static_cast<int>(fy), py);
  // The far corner wraps as well: with period 4 and x = 3.5, the corners are columns 3 and 0.
  const int ix1 = ix + 1 == px ? 0 : ix + 1, iy1 = iy + 1 == py ? 0 : iy + 1;
  const double dx = x - fx, dy = y - fy;
  const double n00 = grad(ix, iy, seed, dx, dy);
  // Offsets are measured from the corner in question, hence the minus 1 on the far sides.
  const double n10 = grad(ix1, iy, seed, dx - 1, dy);
  const double n01 = grad(ix, iy1, seed, dx, dy - 1);
  const double n11 = grad(ix1, iy1, seed, dx - 1, dy - 1);
  const double u = fade(dx), v = fade(dy);
  const double a = n00 + (n10 - n00) * u;
  const double b = n01 + (n11 - n01) * u;
  // Unit gradients in two dimensions reach about 0.707 at most, so this factor stretches the range
  // to roughly -1 to 1.
  return (a + (b - a) * v) * 1.41421356;
}

// Needs at least one octave. Dividing by the summed amplitudes keeps perlin's range: three octaves
// at gain 0.5 divide by 1.75.
double fbm(double x, double y, int px, int py, int octaves, std::uint32_t seed, double gain) {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * perlin(x, y, px, py, seed + 101u * static_cast<std::uint32_t>(o));
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    // The period doubles along with the frequency, so every octave still repeats over the original
    // period.
    px *= 2;
    py *= 2;
  }
  return sum / norm;
}

// Samples a fixed line between lattice rows; on a row, the noise would be zero at each whole x.
double noise1(double x, int period, std::uint32_t seed) { return perlin(x, 0.37, period, 1, seed); }

void worley(double x, double y, int px, int py, std::uint32_t seed, double& f1, double& f2, std::uint32_t& cell) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  f1 = f2 = 1e9;
  cell = 0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int cx = ix + i, cy = iy + j;
      // The wrapped cell picks the hash, but the unwrapped one places the point. With period 4,
      // cell -1 borrows cell 3's point and still lies left of 0, so distances run on across the
      // seam.
      const std::uint32_t h = latticeHash(static_cast<std::uint32_t>(wrap(cx, px)), static_cast<std::uint32_t>(wrap(cy, py)), seed);
      const double fx = cx + (h & 0xFFFF) / 65536.0;
      const double fy = cy + (h >> 16) / 65536.0;
      const double d = std::sqrt((fx - x) * (fx - x) + (fy - y) * (fy - y));
      if (d < f1) {
        // The old nearest becomes second before being replaced; cell ends up as the hash of the
        // nearest point's cell.
        f2 = f1;
        f1 = d;
        cell = h;
      } else if (d < f2) {
        f2 = d;
      }
    }
  }
}

// The edges must differ. Reversed edges give a falling ramp: e0 = 1, e1 = 0, x = 0.25 gives t =
// 0.75 and about 0.84.
double smoothstep(double e0, double e1, double x) {
  double t = (x - e0) / (e1 - e0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}

}  // namespace glz::assetgen
