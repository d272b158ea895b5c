// Small synthesis helpers shared by the 44.1 kHz sound modules (the workshop's
// cue sounds and the music): note voices, filters, seamless loops.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "noise.h"

namespace glz::assetgen::synth {

constexpr int kRate = 44100;
constexpr double kTau = 6.28318530717958647692;

using Buffer = std::vector<double>;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
inline size_t samples(double seconds) { return size_t(std::llround(seconds * kRate)); }

// Adds voice(t) for `length` seconds from `start`; with `wrap` the part past
// the end goes round to the start (loops), else it is cut.
template <class F>
void add(Buffer& b, double start, double length, bool wrap, F voice) {
  const size_t n = b.size();
  if (n == 0) return;
  const long long s0 = std::llround(start * kRate), count = std::llround(length * kRate);
  for (long long i = 0; i < count; ++i) {
    long long j = s0 + i;
    if (j < 0) continue;
    if (size_t(j) >= n) {
      if (!wrap) break;
      j %= (long long)n;
    }
    b[size_t(j)] += voice(double(i) / kRate);
  }
}

// Pink-ish noise from a seeded generator (a leaky sum of white noise).
inline Buffer noise(size_t n, std::uint64_t seed, double leak) {
  Rng rng(seed);
  Buffer out(n);
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    y = y * leak + (rng.unit() * 2 - 1) * (1 - leak);
    out[i] = y;
  }
  return out;
}

// One-pole low-pass and high-pass, in place.
inline void lowPass(Buffer& b, double hz) {
  const double a = 1 - std::exp(-kTau * hz / kRate);
  double y = 0;
  for (double& x : b) x = y += a * (x - y);
}
inline void highPass(Buffer& b, double hz) {
  const double a = std::exp(-kTau * hz / kRate);
  double prevX = 0, y = 0;
  for (double& x : b) {
    y = a * (y + x - prevX);
    prevX = x;
    x = y;
  }
}

// A two-pole resonator (band-pass) run over the input.
inline Buffer resonate(const Buffer& in, double hz, double q) {
  const double w = kTau * hz / kRate;
  const double r = std::exp(-w / (2 * q));
  const double a1 = 2 * r * std::cos(w), a2 = -r * r;
  Buffer out(in.size());
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const double y = (1 - r) * in[i] + a1 * y1 + a2 * y2;
    out[i] = y;
    y2 = y1;
    y1 = y;
  }
  return out;
}

// Makes the last `blend` samples of a buffer `extra` samples longer than the
// loop flow into its start: the loop is the first n - extra samples and its
// seam is a crossfade (noise-like material that cannot be made periodic).
inline Buffer loopByBlend(const Buffer& longer, size_t loopLength) {
  const size_t extra = longer.size() - loopLength;
  Buffer out(longer.begin(), longer.begin() + long(loopLength));
  for (size_t i = 0; i < extra; ++i) {
    const double w = double(i) / double(extra);
    out[i] = out[i] * w + longer[loopLength + i] * (1 - w);
  }
  return out;
}

// A frequency moved to make whole cycles over a loop of `seconds`.
inline double looped(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

// Scales to a peak of `peak`; one-shots also fade their first and last
// samples (`in` and `out` seconds) so that neither end clicks.
inline void normalise(Buffer& b, double peak) {
  double m = 1e-9;
  for (double x : b) m = std::max(m, std::abs(x));
  for (double& x : b) x *= peak / m;
}
inline void fadeEnds(Buffer& b, double in, double out) {
  const size_t a = std::min(b.size() / 2, samples(in)), z = std::min(b.size() / 2, samples(out));
  for (size_t i = 0; i < a; ++i) b[i] *= double(i) / double(a);
  for (size_t i = 0; i < z; ++i) b[b.size() - 1 - i] *= double(i) / double(z);
}

// A small bell: inharmonic partials that ring out.
inline void bell(Buffer& b, double start, double hz, double gain, double length = 1.4, bool wrap = false) {
  add(b, start, length, wrap, [=](double t) {
    const double a = std::min(1.0, t / 0.002);
    return gain * a *
           (std::sin(kTau * hz * t) * std::exp(-t * 3) + 0.5 * std::sin(kTau * hz * 2.76 * t) * std::exp(-t * 6) +
            0.25 * std::sin(kTau * hz * 5.4 * t) * std::exp(-t * 11));
  });
}

}  // namespace glz::assetgen::synth
