// Module workshop_sounds: the sounds of the player's own hands, synthesised.
//
// sounds/tap.wav          a tap on a control: a soft wooden tock
// sounds/wheel_hum.wav    the wheel's motor, low hum (loop, 4 s)
// sounds/wheel_whirr.wav  the wheel at speed, a brighter whirr (loop, 4 s)
// sounds/clay_touch.wav   wet clay rubbing under the finger (loop, 3 s)
// sounds/paint.wav        a brush stroke on the pot: a soft swish
// sounds/stamp.wav        an ornament strip pressed on: a padded thump
// sounds/sale.wav         the auction sells: the hammer and a rising chord of bells
//
// 44 100 Hz, 16-bit mono WAV, from fixed seeds: the bytes are the same on
// every run. Loops meet themselves: their tones make whole cycles over the
// loop and their noises are crossfaded round the seam.
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen.h"
#include "synth.h"
#include "wav.h"

namespace glz::assetgen {
namespace {

using namespace synth;

Buffer tap() {
  Buffer b(samples(0.09), 0.0);
  Rng rng(0x7A9);
  Buffer hit(b.size(), 0.0);
  for (size_t i = 0; i < samples(0.002); ++i) hit[i] = (rng.unit() * 2 - 1) * (1 - double(i) / double(samples(0.002)));
  const struct {
    double hz, q, gain;
  } modes[] = {{900, 14, 1.0}, {1650, 12, 0.5}, {2900, 9, 0.25}};
  for (const auto& m : modes) {
    const Buffer ring = resonate(hit, m.hz, m.q);
    for (size_t i = 0; i < b.size(); ++i) b[i] += m.gain * ring[i];
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] *= std::exp(-double(i) / kRate * 45);
  normalise(b, 0.45);
  fadeEnds(b, 0.0003, 0.01);
  return b;
}

// The motor: a low fundamental with its harmonics, a slow beat between two
// of them, and a little mechanical rumble.
Buffer wheelHum() {
  const double length = 4;
  Buffer b(samples(length), 0.0);
  const double f = looped(58, length);
  const double partials[][2] = {{1, 1.0}, {2, 0.55}, {3, 0.3}, {4, 0.18}, {6, 0.07}};
  for (auto [k, g] : partials) {
    const double hz = looped(f * k, length);
    add(b, 0, length, false, [=](double t) { return g * std::sin(kTau * hz * t + k); });
  }
  // A beat: the second harmonic's twin, half a cycle a second apart.
  const double twin = looped(2 * f + 0.5, length);
  add(b, 0, length, false, [=](double t) { return 0.25 * std::sin(kTau * twin * t); });
  const size_t blend = samples(0.5);
  Buffer rumble = noise(b.size() + blend, 0x40A, 0.98);
  lowPass(rumble, 180);
  rumble = loopByBlend(rumble, b.size());
  for (size_t i = 0; i < b.size(); ++i) b[i] += 3.0 * rumble[i];
  normalise(b, 0.5);
  return b;
}

// The wheel at speed: the head's bearing sings a little and the air hisses.
Buffer wheelWhirr() {
  const double length = 4;
  Buffer b(samples(length), 0.0);
  const double f = looped(233, length);
  add(b, 0, length, false, [=](double t) {
    const double wobble = 1 + 0.3 * std::sin(kTau * t * 2);  // two swells a second: whole cycles
    return wobble * (0.6 * std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t + 0.4) +
                     0.12 * std::sin(kTau * 3 * f * t + 1.1));
  });
  const size_t blend = samples(0.5);
  Buffer air = noise(b.size() + blend, 0x3A1F, 0.4);
  air = resonate(air, 1400, 1.2);
  air = loopByBlend(air, b.size());
  for (size_t i = 0; i < b.size(); ++i) b[i] += 4.0 * air[i];
  normalise(b, 0.45);
  return b;
}

// Wet clay under a finger on a turning wheel: a soft, uneven rubbing with
// small slips and the odd squelch.
Buffer clayTouch() {
  const double length = 3;
  Buffer b(samples(length), 0.0);
  const size_t blend = samples(0.4);
  Buffer rub = noise(b.size() + blend, 0xC1A7, 0.6);
  rub = resonate(rub, 520, 0.9);
  lowPass(rub, 1800);
  rub = loopByBlend(rub, b.size());
  // The rubbing swells and slips with periodic noise (period = the loop).
  for (size_t i = 0; i < b.size(); ++i) {
    const double u = double(i) / double(b.size());
    const double slip = 0.65 + 0.35 * noise1(u * 12, 12, 0x5119) + 0.15 * std::sin(kTau * u * 9);
    b[i] = rub[i] * std::max(0.2, slip);
  }
  // Squelches: short falling tones through the wet film.
  Rng rng(0x5E1C);
  for (int k = 0; k < 7; ++k) {
    const double at = rng.unit() * length, hz = rng.range(170, 320), gain = rng.range(0.04, 0.09);
    add(b, at, 0.09, true, [=](double t) {
      return gain * std::sin(kTau * (hz * t - 900 * t * t)) * std::min(1.0, t / 0.01) * std::exp(-t * 40);
    });
  }
  normalise(b, 0.5);
  return b;
}

Buffer paint() {
  const double length = 0.55;
  Buffer n = noise(samples(length), 0xB2B5, 0.2);
  Buffer b(n.size(), 0.0);
  // A band that sweeps up as the bristles drag across, then lifts off.
  double low = 0, band = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = 1800 + 2600 * (t / length);
    const double f = 2 * std::sin(3.14159265 * hz / kRate), q = 0.6;
    const double high = n[i] - low - q * band;
    band += f * high;
    low += f * band;
    const double env = std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.12) * 7);
    b[i] = band * env;
  }
  normalise(b, 0.3);
  fadeEnds(b, 0.002, 0.02);
  return b;
}

Buffer stamp() {
  Buffer b(samples(0.35), 0.0);
  // The padded press: a low thump that drops in pitch ...
  add(b, 0, 0.35, false, [](double t) { return std::sin(kTau * (140 * t - 90 * t * t)) * std::exp(-t * 22); });
  // ... the clay giving a little under it ...
  Buffer squish = noise(b.size(), 0x57A3, 0.7);
  lowPass(squish, 900);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    b[i] += 2.5 * squish[i] * std::min(1.0, t / 0.008) * std::exp(-t * 30);
  }
  // ... and the stamp's wooden back.
  add(b, 0.004, 0.05, false, [](double t) { return 0.25 * std::sin(kTau * 1200 * t) * std::exp(-t * 120); });
  normalise(b, 0.55);
  fadeEnds(b, 0.0005, 0.02);
  return b;
}

Buffer sale() {
  Buffer b(samples(2.2), 0.0);
  // The hammer on its block.
  add(b, 0, 0.15, false, [](double t) {
    return (std::sin(kTau * 190 * t) + 0.5 * std::sin(kTau * 460 * t)) * std::exp(-t * 40);
  });
  Buffer knock = noise(samples(0.015), 0x5A1E, 0.4);
  for (size_t i = 0; i < knock.size(); ++i) b[i] += 0.6 * knock[i];
  // A rising major chord of bells (G C E G), the last held a little longer.
  const double notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) bell(b, 0.16 + 0.09 * i, midiHz(notes[i]), 0.4 - 0.04 * i, 1.9);
  // A soft shimmer over it.
  add(b, 0.45, 1.6, false, [](double t) {
    const double env = std::min(1.0, t / 0.2) * std::exp(-t * 2.2);
    return 0.05 * env * (std::sin(kTau * midiHz(96) * t) + std::sin(kTau * midiHz(100) * 1.002 * t));
  });
  normalise(b, 0.55);
  fadeEnds(b, 0.0005, 0.05);
  return b;
}

}  // namespace

void runWorkshopSounds(Context& ctx) {
  struct Job {
    const char* path;
    Buffer (*make)();
    const char* use;
    bool loop;
  };
  const Job jobs[] = {
      {"sounds/tap.wav", tap, "one-shot: a tap on a control", false},
      {"sounds/wheel_hum.wav", wheelHum, "loop: the wheel's motor, its volume following the speed", true},
      {"sounds/wheel_whirr.wav", wheelWhirr, "loop: the wheel at speed, rising over the hum", true},
      {"sounds/clay_touch.wav", clayTouch, "loop: wet clay under the finger while shaping", true},
      {"sounds/paint.wav", paint, "one-shot: a brush stroke on the pot", false},
      {"sounds/stamp.wav", stamp, "one-shot: an ornament strip pressed on", false},
      {"sounds/sale.wav", sale, "one-shot: the auction sells the pot", false},
  };
  for (const Job& j : jobs) {
    const Buffer b = j.make();
    ctx.write(j.path, encodeWav(b, kRate), "sound",
              {{"use", j.use}, {"seconds", double(b.size()) / kRate}, {"rate", kRate}, {"channels", 1},
               {"loop", j.loop}});
  }
}

}  // namespace glz::assetgen
