// Module sounds: the workshop's shared one-shot sounds, synthesised (the
// music is the music module's).
//
// sounds/fire_start.wav      the kiln catching: a soft rising whoosh
// sounds/photo_shot.wav      a camera shutter
// sounds/sell.wav            the auction opens: two bell strikes
// sounds/sold.wav            the hammer falls, and a bright chime
// sounds/coin.wav            coins come in: three quick clinks
// sounds/mail.wav            a new mail: a soft rising chime
//
// 22 050 Hz, 16-bit mono WAV, built from fixed note lists and a seeded
// generator, so the bytes are the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen.h"
#include "wav.h"
#include "noise.h"

namespace glz::assetgen {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.28318530717958647692;

using Buffer = std::vector<double>;

// Adds `voice(t)` for `length` seconds at `start`; with `wrap` the part past
// the buffer's end goes to its start (loops).
template <class F>
void add(Buffer& b, double start, double length, bool wrap, F voice) {
  const long n = long(b.size());
  const long s0 = long(start * kRate), count = long(length * kRate);
  for (long i = 0; i < count; ++i) {
    long j = s0 + i;
    if (j >= n) {
      if (!wrap) break;
      j %= n;
    }
    b[size_t(j)] += voice(double(i) / kRate);
  }
}

// Pink-ish noise from a seeded generator (a leaky sum of white noise).
Buffer noise(size_t n, std::uint64_t seed, double leak) {
  Rng rng(seed);
  Buffer out(n);
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    y = y * leak + (rng.unit() * 2 - 1) * (1 - leak);
    out[i] = y;
  }
  return out;
}

// One-pole high-pass, in place.
void highPass(Buffer& b, double hz) {
  const double a = std::exp(-kTau * hz / kRate);
  double prevX = 0, y = 0;
  for (double& x : b) {
    y = a * (y + x - prevX);
    prevX = x;
    x = y;
  }
}

// Scales to a peak of `peak` and fades the first and last few milliseconds
// (one-shots only; loops keep their ends, which already meet).
void finish(Buffer& b, double peak, bool fadeEnds) {
  double m = 1e-9;
  for (double x : b) m = std::max(m, std::abs(x));
  for (double& x : b) x *= peak / m;
  if (fadeEnds) {
    const size_t f = size_t(0.004 * kRate);
    for (size_t i = 0; i < f && i < b.size(); ++i) {
      b[i] *= double(i) / f;
      b[b.size() - 1 - i] *= double(i) / f;
    }
  }
}

// ---------------------------------------------------------------- one-shots

Buffer fireStart() {
  const double length = 1.1;
  Buffer b = noise(size_t(length * kRate), 0xF12E, 0.6);
  // A resonant band that sweeps up as the flame catches, then settles.
  Buffer out(b.size());
  double low = 0, band = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = 300 + 1400 * std::sin(std::min(1.0, t / length) * 3.14159 * 0.8);
    const double f = 2 * std::sin(3.14159 * hz / kRate), q = 0.35;
    const double high = b[i] - low - q * band;
    band += f * high;
    low += f * band;
    const double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.3) * 3.5);
    out[i] = band * env;
  }
  finish(out, 0.6, true);
  return out;
}

Buffer photoShot() {
  Buffer b(size_t(0.28 * kRate));
  for (auto [at, gain, decay] : {std::tuple{0.0, 1.0, 260.0}, std::tuple{0.11, 0.7, 200.0}}) {
    Buffer click = noise(size_t(0.05 * kRate), std::uint64_t(at * 1000) + 7, 0.2);
    highPass(click, 900);
    add(b, at, 0.05, false, [&](double t) {
      const size_t k = std::min(click.size() - 1, size_t(t * kRate));
      return gain * click[k] * std::exp(-t * decay) + 0.3 * gain * std::sin(kTau * 1800 * t) * std::exp(-t * 400);
    });
  }
  finish(b, 0.55, true);
  return b;
}

// A small bell: inharmonic partials that ring out.
void bell(Buffer& b, double start, double hz, double gain) {
  add(b, start, 1.2, false, [=](double t) {
    const double a = std::min(1.0, t / 0.002);
    return gain * a *
           (std::sin(kTau * hz * t) * std::exp(-t * 3) + 0.5 * std::sin(kTau * hz * 2.76 * t) * std::exp(-t * 6) +
            0.25 * std::sin(kTau * hz * 5.4 * t) * std::exp(-t * 11));
  });
}

Buffer sell() {
  Buffer b(size_t(1.3 * kRate));
  bell(b, 0.0, 988, 0.8);
  bell(b, 0.22, 1319, 0.7);
  finish(b, 0.5, true);
  return b;
}

Buffer sold() {
  Buffer b(size_t(1.4 * kRate));
  // The hammer: a short wooden knock.
  add(b, 0, 0.12, false, [](double t) {
    return (std::sin(kTau * 180 * t) + 0.6 * std::sin(kTau * 420 * t)) * std::exp(-t * 45);
  });
  Buffer knock = noise(size_t(0.02 * kRate), 0x50D, 0.5);
  add(b, 0, 0.02, false, [&](double t) { return 0.5 * knock[std::min(knock.size() - 1, size_t(t * kRate))]; });
  // A bright three-note chime after it.
  bell(b, 0.18, 1047, 0.45);
  bell(b, 0.30, 1319, 0.4);
  bell(b, 0.42, 1568, 0.4);
  finish(b, 0.55, true);
  return b;
}

// Coins into the purse: three quick bright clinks.
Buffer coin() {
  Buffer b(size_t(0.7 * kRate));
  bell(b, 0.0, 2093, 0.45);
  bell(b, 0.07, 2637, 0.4);
  bell(b, 0.13, 3136, 0.35);
  finish(b, 0.3, true);
  return b;
}

// A new mail: a soft rising two-note chime.
Buffer mail() {
  Buffer b(size_t(1.0 * kRate));
  bell(b, 0.0, 784, 0.45);
  bell(b, 0.16, 1175, 0.4);
  finish(b, 0.4, true);
  return b;
}

}  // namespace

void runSounds(Context& ctx) {
  struct Job {
    const char* path;
    Buffer (*make)();
    const char* use;
  };
  const Job jobs[] = {
      {"sounds/fire_start.wav", fireStart, "one-shot: the kiln catches"},
      {"sounds/photo_shot.wav", photoShot, "one-shot: camera shutter"},
      {"sounds/sell.wav", sell, "one-shot: the auction opens"},
      {"sounds/sold.wav", sold, "one-shot: sold"},
      {"sounds/coin.wav", coin, "one-shot: coins come in"},
      {"sounds/mail.wav", mail, "one-shot: a new mail"},
  };
  for (const Job& j : jobs) {
    const Buffer b = j.make();
    ctx.write(j.path, encodeWav(b, kRate), "sound",
              {{"use", j.use}, {"seconds", double(b.size()) / kRate}, {"rate", kRate}, {"channels", 1}});
  }
}

}  // namespace glz::assetgen
