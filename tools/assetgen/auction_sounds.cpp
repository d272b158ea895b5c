// Module auction_sounds: the two sounds of the auction hall, synthesised.
//
// sounds/auction_knock.wav  the auctioneer's gavel on its sound block: a dry
//                           wooden knock (the page plays it louder with every
//                           knock of a round: 0.4, 0.6, 0.8)
// sounds/auction_crowd.wav  the hall at the sale: a murmur swelling into
//                           applause, with a few cheers, 2.6 s
//
// 22 050 Hz, 16-bit mono WAV, from fixed seeds: the bytes are the same on
// every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen.h"
#include "wav.h"
#include "noise.h"

namespace glz::assetgen {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.28318530717958647692;

using Buffer = std::vector<double>;

// A two-pole resonator (band-pass) run over the input.
Buffer resonate(const Buffer& in, double hz, double q) {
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

void normalise(Buffer& b, double peak) {
  double m = 1e-9;
  for (double x : b) m = std::max(m, std::abs(x));
  for (double& x : b) x *= peak / m;
  // Short fades so neither end clicks; the start's is under a millisecond
  // so that the attack stays sharp.
  const size_t in = std::min(b.size() / 2, size_t(0.0005 * kRate)), out = std::min(b.size() / 2, size_t(0.004 * kRate));
  for (size_t i = 0; i < in; ++i) b[i] *= double(i) / double(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= double(i) / double(out);
}

// The gavel: a click of the hard wood meeting, the block's hollow body
// ringing at a few low modes, and a little rattle of the handle.
Buffer knock() {
  Buffer b(size_t(0.32 * kRate), 0.0);
  Rng rng(0xA0C7);
  Buffer hit(b.size(), 0.0);
  for (size_t i = 0; i < size_t(0.004 * kRate); ++i) hit[i] = (rng.unit() * 2 - 1) * (1 - double(i) / (0.004 * kRate));
  const struct {
    double hz, q, gain;
  } modes[] = {{240, 9, 1.0}, {410, 12, 0.7}, {655, 14, 0.45}, {1130, 10, 0.25}, {2300, 5, 0.12}};
  for (const auto& m : modes) {
    const Buffer ring = resonate(hit, m.hz, m.q);
    for (size_t i = 0; i < b.size(); ++i) b[i] += m.gain * ring[i];
  }
  // The body: a short thump that drops in pitch.
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    b[i] += 0.5 * std::sin(kTau * (150 * t - 60 * t * t)) * std::exp(-t * 38);
    b[i] += 0.25 * hit[i];
  }
  // The handle's rattle, 25 ms later and much softer.
  const size_t r0 = size_t(0.025 * kRate);
  const Buffer rattle = resonate(hit, 900, 6);
  for (size_t i = 0; i + r0 < b.size(); ++i) b[i + r0] += 0.15 * rattle[i];
  normalise(b, 0.9);
  return b;
}

// One hand clap: a burst of noise through a hand-sized resonance.
void clap(Buffer& b, double at, double gain, std::uint64_t seed) {
  Rng rng(seed);
  const size_t n = size_t(0.03 * kRate);
  Buffer burst(n);
  for (size_t i = 0; i < n; ++i) burst[i] = (rng.unit() * 2 - 1) * std::exp(-double(i) / kRate * 160);
  const double hz = 900 + 1400 * rng.unit();
  const Buffer body = resonate(burst, hz, 1.8);
  const size_t s0 = size_t(at * kRate);
  for (size_t i = 0; i < n && s0 + i < b.size(); ++i) b[s0 + i] += gain * (0.6 * body[i] + 0.4 * burst[i]);
}

// A voice of the crowd: "hey!" — a vowel-like tone that rises and falls.
void cheer(Buffer& b, double at, double hz, double gain) {
  const size_t n = size_t(0.45 * kRate), s0 = size_t(at * kRate);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = hz * (1 + 0.25 * std::sin(kTau * 1.1 * t));
    phase += kTau * f / kRate;
    const double env = std::min(1.0, t / 0.05) * std::exp(-t * 5);
    // A few harmonics shaped like an open "a".
    const double v = std::sin(phase) + 0.6 * std::sin(2 * phase) + 0.45 * std::sin(3 * phase) + 0.2 * std::sin(5 * phase);
    b[s0 + i] += gain * env * v;
  }
}

Buffer crowd() {
  const double length = 2.6;
  Buffer b(size_t(length * kRate), 0.0);
  // The murmur: low, slowly breathing noise.
  Rng rng(0xC40D);
  Buffer murmur(b.size());
  double y = 0;
  for (double& x : murmur) x = y = y * 0.97 + (rng.unit() * 2 - 1) * 0.03;
  murmur = resonate(murmur, 320, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double swell = std::min(1.0, t / 0.25) * (t < 1.6 ? 1.0 : std::exp(-(t - 1.6) * 2.2));
    b[i] += 2.5 * murmur[i] * swell * (0.8 + 0.2 * std::sin(kTau * 0.7 * t));
  }
  // Applause: claps thicken quickly, then thin out toward the end.
  for (int k = 0; k < 420; ++k) {
    const double u = hashUnit(0xC1A9, std::uint32_t(k));
    const double t = 0.08 + std::pow(u, 1.35) * (length - 0.35);
    const double fade = t < 1.5 ? 1.0 : std::exp(-(t - 1.5) * 1.8);
    clap(b, t, 0.22 * fade * (0.6 + 0.4 * hashUnit(0xC1AA, std::uint32_t(k))), 0x5EED00u + std::uint64_t(k));
  }
  cheer(b, 0.15, 420, 0.07);
  cheer(b, 0.32, 560, 0.05);
  cheer(b, 0.55, 350, 0.06);
  normalise(b, 0.8);
  return b;
}

}  // namespace

void runAuctionSounds(Context& ctx) {
  struct Job {
    const char* path;
    Buffer (*make)();
    const char* use;
  };
  const Job jobs[] = {
      {"sounds/auction_knock.wav", knock, "one-shot: the gavel knocks a bid"},
      {"sounds/auction_crowd.wav", crowd, "one-shot: the hall applauds the sale"},
  };
  for (const Job& j : jobs) {
    const Buffer b = j.make();
    ctx.write(j.path, encodeWav(b, kRate), "sound",
              {{"use", j.use}, {"seconds", double(b.size()) / kRate}, {"rate", kRate}, {"channels", 1}});
  }
}

}  // namespace glz::assetgen
