// Module sounds: the workshop's music and one-shot sounds, synthesised.
//
// sounds/music_workshop.wav  shaping and painting: marimba over soft chords, 24 s loop
// sounds/music_kiln.wav      firing: a low drone, sparse kalimba and crackling wood, 24 s loop
// sounds/music_auction.wav   the auction: a bouncy piano-like tune, 16 s loop
// sounds/fire_start.wav      the kiln catching: a soft rising whoosh
// sounds/photo_shot.wav      a camera shutter
// sounds/sell.wav            the auction opens: two bell strikes
// sounds/sold.wav            the hammer falls, and a bright chime
// sounds/coin.wav            coins come in: three quick clinks
// sounds/mail.wav            a new mail: a soft rising chime
//
// 22 050 Hz, 16-bit mono WAV. Music loops seamlessly: note tails that run past
// the end are folded back onto the start. Everything is built from fixed note
// lists and a seeded generator, so the bytes are the same on every run.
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

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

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

// A mallet note: a bright attack and a warm body that rings out.
void marimba(Buffer& b, double start, double note, double gain, bool wrap) {
  const double f = midiHz(note);
  add(b, start, 1.6, wrap, [=](double t) {
    const double attack = std::min(1.0, t / 0.004);
    return gain * attack *
           (std::sin(kTau * f * t) * std::exp(-t * 3.2) + 0.35 * std::sin(kTau * f * 4 * t) * std::exp(-t * 14) +
            0.12 * std::sin(kTau * f * 10 * t) * std::exp(-t * 40));
  });
}

// A kalimba-like pluck: a pure tone with a quick metallic overtone.
void kalimba(Buffer& b, double start, double note, double gain, bool wrap) {
  const double f = midiHz(note);
  add(b, start, 2.4, wrap, [=](double t) {
    const double attack = std::min(1.0, t / 0.003);
    return gain * attack *
           (std::sin(kTau * f * t) * std::exp(-t * 1.8) + 0.25 * std::sin(kTau * f * 5.4 * t) * std::exp(-t * 12));
  });
}

// A soft electric-piano note for the auction tune.
void keys(Buffer& b, double start, double note, double length, double gain, bool wrap) {
  const double f = midiHz(note);
  add(b, start, length + 0.4, wrap, [=](double t) {
    const double env = std::min(1.0, t / 0.006) * std::exp(-t * 2.5) * (t > length ? std::exp(-(t - length) * 12) : 1);
    return gain * env *
           (std::sin(kTau * f * t + 0.6 * std::sin(kTau * f * t) * std::exp(-t * 6)) + 0.2 * std::sin(kTau * 2 * f * t));
  });
}

// A pad chord: slow swell, gently detuned sines.
void pad(Buffer& b, double start, double length, const std::vector<double>& notes, double gain, bool wrap) {
  add(b, start, length + 0.8, wrap, [=](double t) {
    const double env = std::min(1.0, t / 0.8) * (t > length ? std::max(0.0, 1 - (t - length) / 0.8) : 1.0);
    double s = 0;
    for (double n : notes) {
      const double f = midiHz(n);
      s += std::sin(kTau * f * t) + 0.5 * std::sin(kTau * f * 1.003 * t + 1.0) + 0.2 * std::sin(kTau * 2 * f * t);
    }
    return gain * env * s / double(notes.size());
  });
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

// One-pole low-pass and high-pass, in place.
void lowPass(Buffer& b, double hz) {
  const double a = 1 - std::exp(-kTau * hz / kRate);
  double y = 0;
  for (double& x : b) x = y += a * (x - y);
}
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

// ------------------------------------------------------------------- music

Buffer workshopMusic() {
  // C major, 80 beats a minute, eight bars of four: C Am F G, twice.
  const double beat = 0.75;
  Buffer b(size_t(32 * beat * kRate));
  const std::vector<std::vector<double>> chords = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}};
  for (int bar = 0; bar < 8; ++bar) pad(b, bar * 4 * beat, 4 * beat, chords[size_t(bar % 4)], 0.18, true);
  // The tune, as (beat, note); a gentle pentatonic line.
  const double tune[][2] = {{0, 72},  {1, 76},  {2, 79},  {3, 76},  {4, 72},  {5, 74},  {6, 76},  {7.5, 69},
                            {8, 69},  {9, 72},  {10, 76}, {11, 74}, {12, 72}, {13, 67}, {14, 69}, {15, 71},
                            {16, 72}, {17, 79}, {18, 81}, {19, 79}, {20, 76}, {21, 74}, {22, 72}, {23.5, 74},
                            {24, 76}, {25, 74}, {26, 72}, {27, 69}, {28, 67}, {29, 71}, {30, 74}, {31, 72}};
  for (auto& n : tune) marimba(b, n[0] * beat, n[1], 0.32, true);
  // Soft bass on each bar's first and third beat.
  const double bass[] = {36, 33, 29, 31};
  for (int bar = 0; bar < 8; ++bar)
    for (int k : {0, 2}) marimba(b, (bar * 4 + k) * beat, bass[bar % 4] + (k == 2 ? 7 : 0), 0.22, true);
  finish(b, 0.5, false);
  return b;
}

Buffer kilnMusic() {
  const double length = 24;
  Buffer b(size_t(length * kRate));
  // A low drone on A and E, breathing slowly; every partial makes whole
  // cycles over the loop so the ends meet.
  auto looped = [&](double hz) { return std::round(hz * length) / length; };
  const double a1 = looped(midiHz(33)), e2 = looped(midiHz(40)), a2 = looped(midiHz(45));
  add(b, 0, length, true, [&](double t) {
    const double swell = 0.75 + 0.25 * std::sin(kTau * t / length * 2);
    return 0.16 * swell *
           (std::sin(kTau * a1 * t) + 0.6 * std::sin(kTau * e2 * t) +
            0.25 * std::sin(kTau * a2 * t + std::sin(kTau * 0.25 * t)));
  });
  // Sparse kalimba notes of A minor pentatonic.
  const double notes[][2] = {{0.5, 69}, {2.0, 72}, {3.5, 76}, {6.0, 74}, {8.5, 69}, {10.0, 67}, {11.5, 72},
                             {14.0, 76}, {15.0, 79}, {17.5, 74}, {19.0, 72}, {21.5, 69}, {23.0, 64}};
  for (auto& n : notes) kalimba(b, n[0], n[1], 0.3, true);
  // Crackling wood: short filtered clicks at seeded moments.
  Rng rng(0x51A7);
  for (int i = 0; i < 140; ++i) {
    const double at = rng.unit() * length, gain = 0.05 + 0.12 * rng.unit() * rng.unit();
    const std::uint64_t seed = rng.next();
    Buffer click = noise(size_t(0.03 * kRate), seed, 0.3);
    highPass(click, 1500);
    add(b, at, 0.03, true, [&](double t) {
      const size_t k = std::min(click.size() - 1, size_t(t * kRate));
      return gain * click[k] * std::exp(-t * 160);
    });
  }
  // The fire's soft roar underneath; its last second is blended into its
  // first so the loop has no seam.
  const size_t blend = kRate;
  Buffer roar = noise(b.size() + blend, 0xF1AE, 0.995);
  lowPass(roar, 300);
  for (size_t i = 0; i < blend; ++i) {
    const double w = double(i) / blend;
    roar[i] = roar[i] * w + roar[b.size() + i] * (1 - w);
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] += 0.8 * roar[i];
  finish(b, 0.5, false);
  return b;
}

Buffer auctionMusic() {
  // D major, 120 a minute, eight bars: D Bm G A, twice; stride bass and chords.
  const double beat = 0.5;
  Buffer b(size_t(32 * beat * kRate));
  const double root[] = {38, 35, 31, 33};
  const std::vector<std::vector<double>> chords = {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}};
  for (int bar = 0; bar < 8; ++bar) {
    const int c = bar % 4;
    for (int k = 0; k < 4; ++k) {
      const double at = (bar * 4 + k) * beat;
      if (k % 2 == 0) keys(b, at, root[c] + (k == 2 ? 7 : 0), 0.3, 0.3, true);
      else
        for (double n : chords[size_t(c)]) keys(b, at, n, 0.18, 0.12, true);
    }
  }
  const double tune[][3] = {{0, 74, 1},    {1, 78, 0.5},  {1.5, 76, 0.5}, {2, 74, 1},   {3, 69, 1},  {4, 71, 1},
                            {5, 74, 0.5},  {5.5, 78, 0.5}, {6, 81, 1.5},  {8, 79, 1},   {9, 78, 1},  {10, 74, 1},
                            {11, 71, 1},   {12, 73, 1},   {13, 76, 1},    {14, 81, 2},  {16, 81, 1}, {17, 78, 0.5},
                            {17.5, 79, 0.5}, {18, 81, 1}, {19, 74, 1},    {20, 74, 1},  {21, 71, 1}, {22, 74, 2},
                            {24, 76, 1},   {25, 78, 1},   {26, 79, 1},    {27, 76, 1},  {28, 73, 1}, {29, 76, 1},
                            {30, 74, 2}};
  for (auto& n : tune) keys(b, n[0] * beat, n[1], n[2] * beat * 0.9, 0.28, true);
  finish(b, 0.5, false);
  return b;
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
      {"sounds/music_workshop.wav", workshopMusic, "music: shaping and painting (loop)"},
      {"sounds/music_kiln.wav", kilnMusic, "music: firing (loop)"},
      {"sounds/music_auction.wav", auctionMusic, "music: the auction (loop)"},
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
