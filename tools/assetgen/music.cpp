// Module music: the room's three music loops, composed and synthesised.
//
// music/workshop.ogg  shaping and painting: C major, 76 a minute, 48 bars
//                     (about 2.5 minutes): an intro on pad and harp, a
//                     marimba tune, its ornamented repeat with a kalimba
//                     echo, a second theme on kalimba over marimba chords,
//                     the tune again with a flute-like counter line, the
//                     second theme varied, and an ending that leads back
// music/kiln.ogg      firing: A minor, 66 a minute, 32 bars (about 2 minutes)
//                     over a breathing drone, the fire's roar and crackle
// music/auction.ogg   the auction: D major, 112 a minute, 44 bars (about
//                     1.5 minutes): stride bass, off-beat chords, a bright
//                     keys tune and a shaker
//
// 44 100 Hz stereo Ogg Vorbis. Each piece is a loop: the notes' tails and the
// reverb's run past the end come round to the start, so the last bar flows
// into the first. Everything comes from fixed note lists and seeds: the same
// bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <vector>

#include "assetgen.h"
#include "ogg.h"
#include "synth.h"

namespace glz::assetgen {
namespace {

using namespace synth;

// A note of a phrase: its beat from the phrase's start, pitch and length in beats.
struct Note {
  double beat, pitch, length;
};
using Phrase = std::vector<Note>;

// The two channels of a piece and where its notes go.
struct Stereo {
  Buffer left, right;
  double beat = 0.5;  // seconds
  explicit Stereo(double seconds) : left(samples(seconds), 0.0), right(samples(seconds), 0.0) {}
  double length() const { return double(left.size()) / kRate; }

  // Adds a mono voice at a place between left (-1) and right (+1).
  template <class F>
  void voice(double start, double seconds, double pan, F f) {
    const double a = (pan + 1) * 0.25 * 3.14159265358979;
    const double gl = std::cos(a) * 1.41421356, gr = std::sin(a) * 1.41421356;
    const size_t n = left.size();
    const long long s0 = std::llround(start * kRate), count = std::llround(seconds * kRate);
    for (long long i = 0; i < count; ++i) {
      const size_t j = size_t((s0 + i) % (long long)n);
      const double v = f(double(i) / kRate);
      left[j] += gl * v;
      right[j] += gr * v;
    }
  }
};

// ------------------------------------------------------------ instruments

// A mallet note: a bright attack and a warm body that rings out.
void marimba(Stereo& s, double at, double note, double gain, double pan) {
  const double f = midiHz(note);
  s.voice(at, 1.8, pan, [=](double t) {
    const double attack = std::min(1.0, t / 0.004);
    return gain * attack *
           (std::sin(kTau * f * t) * std::exp(-t * 3.0) + 0.35 * std::sin(kTau * f * 4 * t) * std::exp(-t * 14) +
            0.1 * std::sin(kTau * f * 10 * t) * std::exp(-t * 40));
  });
}

// A kalimba-like pluck: a pure tone with a quick metallic overtone.
void kalimba(Stereo& s, double at, double note, double gain, double pan) {
  const double f = midiHz(note);
  s.voice(at, 2.6, pan, [=](double t) {
    const double attack = std::min(1.0, t / 0.003);
    return gain * attack *
           (std::sin(kTau * f * t) * std::exp(-t * 1.7) + 0.22 * std::sin(kTau * f * 5.4 * t) * std::exp(-t * 12));
  });
}

// A soft harp-like pluck for broken chords.
void harp(Stereo& s, double at, double note, double gain, double pan) {
  const double f = midiHz(note);
  s.voice(at, 2.0, pan, [=](double t) {
    const double attack = std::min(1.0, t / 0.006);
    return gain * attack *
           (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) * std::exp(-t * 3) +
            0.1 * std::sin(kTau * 3 * f * t) * std::exp(-t * 6)) *
           std::exp(-t * 2.2);
  });
}

// A soft electric-piano note.
void keys(Stereo& s, double at, double note, double seconds, double gain, double pan) {
  const double f = midiHz(note);
  s.voice(at, seconds + 0.5, pan, [=](double t) {
    const double env =
        std::min(1.0, t / 0.006) * std::exp(-t * 2.2) * (t > seconds ? std::exp(-(t - seconds) * 10) : 1.0);
    return gain * env *
           (std::sin(kTau * f * t + 0.6 * std::sin(kTau * f * t) * std::exp(-t * 5)) + 0.2 * std::sin(kTau * 2 * f * t));
  });
}

// A breathy flute-like line: a sine with a slow vibrato and a soft swell.
void flute(Stereo& s, double at, double note, double seconds, double gain, double pan) {
  const double f = midiHz(note);
  s.voice(at, seconds + 0.4, pan, [=](double t) {
    const double env = std::min(1.0, t / 0.12) * (t > seconds ? std::exp(-(t - seconds) * 8) : 1.0);
    const double vib = 0.004 * std::sin(kTau * 5 * t) * std::min(1.0, t / 0.5);
    const double ph = kTau * f * t * (1 + vib);
    return gain * env * (std::sin(ph) + 0.15 * std::sin(2 * ph) + 0.05 * std::sin(3 * ph));
  });
}

// A round bass pluck.
void bass(Stereo& s, double at, double note, double seconds, double gain) {
  const double f = midiHz(note);
  s.voice(at, seconds + 0.3, 0, [=](double t) {
    const double env = std::min(1.0, t / 0.01) * std::exp(-t * 1.6) * (t > seconds ? std::exp(-(t - seconds) * 12) : 1.0);
    return gain * env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) * std::exp(-t * 4));
  });
}

// A pad chord: slow swell, gently detuned voices spread across the stereo field.
void pad(Stereo& s, double at, double seconds, const std::vector<double>& notes, double gain) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const double f = midiHz(notes[i]);
    const double pan = notes.size() > 1 ? -0.6 + 1.2 * double(i) / double(notes.size() - 1) : 0;
    s.voice(at, seconds + 1.0, pan, [=](double t) {
      const double env = std::min(1.0, t / 0.9) * (t > seconds ? std::max(0.0, 1 - (t - seconds) / 1.0) : 1.0);
      return gain * env *
             (std::sin(kTau * f * t) + 0.5 * std::sin(kTau * f * 1.004 * t + 1.0) + 0.15 * std::sin(kTau * 2 * f * t)) /
             double(notes.size());
    });
  }
}

// A shaker: a short burst of high noise.
void shaker(Stereo& s, double at, double gain, double pan, std::uint64_t seed) {
  Buffer n = noise(samples(0.08), seed, 0.05);
  highPass(n, 5000);
  s.voice(at, 0.08, pan, [&](double t) {
    const size_t k = std::min(n.size() - 1, size_t(t * kRate));
    return gain * n[k] * std::min(1.0, t / 0.01) * std::exp(-t * 50);
  });
}

// ------------------------------------------------------------ phrases

// The tones of a major scale (0 = its key note), for passing notes.
bool inScale(int pitch, int key) {
  static const bool major[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
  return major[((pitch - key) % 12 + 12) % 12];
}

// Fills leaps of a third between notes of a beat or more with the scale tone
// between them: the first note gives up its second half to it.
Phrase ornamented(const Phrase& p, int key) {
  Phrase out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Note& n = p[i];
    if (i + 1 < p.size() && n.length >= 1 && std::abs(p[i + 1].pitch - n.pitch) >= 3 &&
        std::abs(p[i + 1].pitch - n.pitch) <= 4) {
      const int dir = p[i + 1].pitch > n.pitch ? 1 : -1;
      int mid = int(n.pitch) + dir;
      while (!inScale(mid, key)) mid += dir;
      out.push_back({n.beat, n.pitch, n.length / 2});
      out.push_back({n.beat + n.length / 2, double(mid), n.length / 2});
    } else {
      out.push_back(n);
    }
  }
  return out;
}

Phrase shifted(const Phrase& p, double semitones) {
  Phrase out = p;
  for (Note& n : out) n.pitch += semitones;
  return out;
}

// A phrase's ends of phrases (notes of two beats or more), for echoes.
Phrase longNotes(const Phrase& p) {
  Phrase out;
  for (const Note& n : p)
    if (n.length >= 2) out.push_back(n);
  return out;
}

using Chords = std::vector<std::vector<double>>;  // one a bar (or two a bar when listed so)

// Broken chords: the chord's notes up and down in eighths.
void arpeggios(Stereo& s, double bar0, const Chords& chords, double gain, double shift, int beatsPerBar,
               void (*instrument)(Stereo&, double, double, double, double)) {
  for (size_t b = 0; b < chords.size(); ++b) {
    const auto& c = chords[b];
    const int order[] = {0, 1, 2, 1};
    for (int k = 0; k < beatsPerBar * 2; ++k) {
      const double note = c[size_t(order[k % 4]) % c.size()] + shift + (k % 8 >= 4 ? 12 : 0);
      const double at = ((bar0 + double(b)) * beatsPerBar + k * 0.5) * s.beat;
      instrument(s, at, note, gain * (k % 2 == 0 ? 1.0 : 0.7), k % 2 == 0 ? -0.35 : 0.35);
    }
  }
}

void melody(Stereo& s, double bar0, const Phrase& p, int beatsPerBar, const std::function<void(double, const Note&)>& play) {
  for (const Note& n : p) play((bar0 * beatsPerBar + n.beat) * s.beat, n);
}

// ------------------------------------------------------------ reverb

// A small room: four damped combs and two all-passes per channel (the right
// channel's a little longer, for width), run over the loop twice so that the
// tail of its end lands on its start; the second pass is kept.
void roomReverb(Buffer& b, double wet, double offsetMs) {
  const size_t n = b.size();
  Buffer in(2 * n);
  std::copy(b.begin(), b.end(), in.begin());
  std::copy(b.begin(), b.end(), in.begin() + long(n));
  Buffer sum(2 * n, 0.0);
  for (double ms : {29.7, 37.1, 41.1, 43.7}) {
    const size_t d = samples((ms + offsetMs) / 1000);
    Buffer line(d, 0.0);
    size_t at = 0;
    double damp = 0;
    for (size_t i = 0; i < 2 * n; ++i) {
      const double y = line[at];
      damp = y * 0.7 + damp * 0.3;
      line[at] = in[i] + damp * 0.8;
      sum[i] += y;
      at = (at + 1) % d;
    }
  }
  for (double ms : {5.0, 1.7}) {
    const size_t d = samples((ms + offsetMs * 0.3) / 1000);
    Buffer line(d, 0.0);
    size_t at = 0;
    for (size_t i = 0; i < 2 * n; ++i) {
      const double delayed = line[at];
      const double x = sum[i];
      const double y = -0.7 * x + delayed;
      line[at] = x + 0.7 * y;
      sum[i] = y;
      at = (at + 1) % d;
    }
  }
  for (size_t i = 0; i < n; ++i) b[i] += wet * 0.25 * sum[n + i];
}

std::vector<float> finishStereo(Stereo& s, double wet, double peak) {
  roomReverb(s.left, wet, 0);
  roomReverb(s.right, wet, 0.6);
  double m = 1e-9;
  for (size_t i = 0; i < s.left.size(); ++i) m = std::max({m, std::abs(s.left[i]), std::abs(s.right[i])});
  std::vector<float> out(2 * s.left.size());
  for (size_t i = 0; i < s.left.size(); ++i) {
    out[2 * i] = float(s.left[i] * peak / m);
    out[2 * i + 1] = float(s.right[i] * peak / m);
  }
  return out;
}

// ------------------------------------------------------------ the pieces

const Phrase kTuneA = {
    {0, 76, 1},    {1, 79, 1},    {2, 81, 0.5},  {2.5, 79, 0.5}, {3, 76, 1},                              // C
    {4, 72, 1.5},  {5.5, 74, 0.5}, {6, 76, 2},                                                            // Am
    {8, 77, 1},    {9, 76, 0.5},  {9.5, 74, 0.5}, {10, 72, 1},   {11, 69, 1},                             // F
    {12, 71, 1},   {13, 74, 1},   {14, 79, 2},                                                            // G
    {16, 76, 1},   {17, 79, 1},   {18, 84, 1},   {19, 83, 0.5}, {19.5, 81, 0.5},                          // C
    {20, 79, 1},   {21, 76, 1},   {22, 72, 1},   {23, 76, 1},                                             // Am
    {24, 74, 1},   {25, 77, 1},   {26, 79, 1},   {27, 74, 1},                                             // Dm G
    {28, 72, 3},                                                                                          // C
};
const Phrase kTuneB = {
    {0, 81, 1.5},  {1.5, 79, 0.5}, {2, 77, 1},   {3, 76, 1},                                              // F
    {4, 74, 1},    {5, 79, 1},    {6, 83, 2},                                                             // G
    {8, 83, 1},    {9, 79, 1},    {10, 76, 1},   {11, 71, 1},                                             // Em
    {12, 72, 2},   {14, 76, 1},   {15, 79, 1},                                                            // Am
    {16, 81, 1},   {17, 84, 1},   {18, 81, 1},   {19, 77, 1},                                             // F
    {20, 79, 1.5}, {21.5, 77, 0.5}, {22, 74, 2},                                                          // G
    {24, 76, 1},   {25, 72, 1},   {26, 69, 1},   {27, 72, 1},                                             // Am
    {28, 74, 2},   {30, 71, 1},   {31, 74, 1},                                                            // G
};
const Chords kChordsA = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59},
                         {48, 55, 64}, {45, 52, 60}, {50, 57, 65}, {48, 55, 64}};
const Chords kChordsB = {{41, 48, 57}, {43, 50, 59}, {40, 47, 55}, {45, 52, 60},
                         {41, 48, 57}, {43, 50, 59}, {45, 52, 60}, {43, 50, 59}};
// The bass of each bar (bar 7 of A turns to G on its third beat).
const double kBassA[] = {36, 33, 29, 31, 36, 33, 38, 36};
const double kBassB[] = {29, 31, 28, 33, 29, 31, 33, 31};

void padAndBass(Stereo& s, double bar0, const Chords& chords, const double* roots, double padGain, double bassGain,
                int beatsPerBar) {
  for (size_t b = 0; b < chords.size(); ++b) {
    const double at = (bar0 + double(b)) * beatsPerBar * s.beat;
    pad(s, at, beatsPerBar * s.beat, chords[b], padGain);
    bass(s, at, roots[b], 1.6 * s.beat, bassGain);
    bass(s, at + 2 * s.beat, roots[b] + 7, 1.6 * s.beat, bassGain * 0.7);
  }
}

std::vector<float> workshopMusic() {
  const int bpb = 4;
  const double beat = 60.0 / 76;
  Stereo s(48 * bpb * beat);
  s.beat = beat;
  const int key = 0;  // C
  auto onMarimba = [&](double pan, double gain) {
    return [&s, pan, gain](double at, const Note& n) { marimba(s, at, n.pitch, gain, pan); };
  };
  auto onKalimba = [&](double pan, double gain) {
    return [&s, pan, gain](double at, const Note& n) { kalimba(s, at, n.pitch, gain, pan); };
  };
  // Intro (bars 0-3): pad and harp on C Am F G.
  const Chords intro(kChordsA.begin(), kChordsA.begin() + 4);
  const double introBass[] = {36, 33, 29, 31};
  padAndBass(s, 0, intro, introBass, 0.16, 0.0, bpb);
  arpeggios(s, 0, intro, 0.1, 12, bpb, harp);
  // A (bars 4-11): the tune on marimba.
  padAndBass(s, 4, kChordsA, kBassA, 0.14, 0.2, bpb);
  melody(s, 4, kTuneA, bpb, onMarimba(0.1, 0.3));
  // A' (12-19): ornamented, the phrase ends echoed high on kalimba.
  padAndBass(s, 12, kChordsA, kBassA, 0.14, 0.2, bpb);
  melody(s, 12, ornamented(kTuneA, key), bpb, onMarimba(0.1, 0.28));
  melody(s, 12, shifted(longNotes(kTuneA), 12), bpb, [&](double at, const Note& n) {
    kalimba(s, at + 2 * beat, n.pitch, 0.12, 0.6);
  });
  // B (20-27): the second theme on kalimba over marimba chords.
  padAndBass(s, 20, kChordsB, kBassB, 0.15, 0.2, bpb);
  melody(s, 20, kTuneB, bpb, onKalimba(-0.15, 0.3));
  arpeggios(s, 20, kChordsB, 0.09, 12, bpb, marimba);
  // A'' (28-35): the tune with a flute-like counter line a sixth below.
  padAndBass(s, 28, kChordsA, kBassA, 0.13, 0.2, bpb);
  melody(s, 28, kTuneA, bpb, onMarimba(0.15, 0.28));
  melody(s, 28, longNotes(kTuneA), bpb, [&](double at, const Note& n) {
    flute(s, at, n.pitch - 9 + (inScale(int(n.pitch) - 9, key) ? 0 : 1), n.length * beat, 0.1, -0.4);
  });
  arpeggios(s, 28, kChordsA, 0.06, 12, bpb, harp);
  // B' (36-43): the second theme ornamented and an octave lower on marimba, kalimba above.
  padAndBass(s, 36, kChordsB, kBassB, 0.15, 0.2, bpb);
  melody(s, 36, shifted(ornamented(kTuneB, key), -12), bpb, onMarimba(-0.1, 0.3));
  melody(s, 36, longNotes(kTuneB), bpb, onKalimba(0.5, 0.14));
  // Ending (44-47): F G F G on pad and harp, which leads back to the intro's C.
  const Chords ending = {kChordsB[0], kChordsB[1], kChordsB[4], kChordsB[7]};
  const double endingBass[] = {29, 31, 29, 31};
  padAndBass(s, 44, ending, endingBass, 0.16, 0.12, bpb);
  arpeggios(s, 44, ending, 0.09, 12, bpb, harp);
  return finishStereo(s, 0.9, 0.7);
}

const Phrase kKilnTune = {
    {0, 76, 2},   {2, 72, 1},   {3, 69, 1},             // Am
    {4, 72, 3},   {7, 74, 1},                           // F
    {8, 76, 1},   {9, 79, 1},   {10, 76, 2},            // C
    {12, 74, 3},  {15, 71, 1},                          // G
    {16, 69, 1},  {17, 72, 1},  {18, 76, 1},  {19, 81, 1},  // Am
    {20, 79, 2},  {22, 76, 2},                          // Em
    {24, 77, 1},  {25, 76, 1},  {26, 72, 1},  {27, 69, 1},  // F
    {28, 68, 3},                                        // E
};
const Chords kKilnChords = {{45, 52, 60}, {41, 48, 57}, {48, 55, 64}, {43, 50, 59},
                            {45, 52, 60}, {40, 47, 55}, {41, 48, 57}, {40, 47, 56}};
const double kKilnBass[] = {33, 29, 36, 31, 33, 28, 29, 28};

std::vector<float> kilnMusic() {
  const int bpb = 4;
  const double beat = 60.0 / 66;
  const int bars = 32;
  Stereo s(bars * bpb * beat);
  s.beat = beat;
  const double length = s.length();
  // The drone on A and E breathes twice over the loop; every partial makes
  // whole cycles over it.
  const double a1 = looped(midiHz(33), length), e2 = looped(midiHz(40), length), a2 = looped(midiHz(45), length);
  const double swellHz = 4 / length;
  s.voice(0, length, -0.2, [=](double t) {
    return 0.07 * (0.75 + 0.25 * std::sin(kTau * swellHz * t)) * (std::sin(kTau * a1 * t) + 0.5 * std::sin(kTau * e2 * t));
  });
  s.voice(0, length, 0.2, [=](double t) {
    return 0.05 * (0.75 + 0.25 * std::cos(kTau * swellHz * t)) * (std::sin(kTau * a2 * t) + 0.4 * std::sin(kTau * e2 * t + 1));
  });
  // Intro (0-3): drone and pad only.
  padAndBass(s, 0, Chords(kKilnChords.begin(), kKilnChords.begin() + 4), kKilnBass, 0.1, 0.0, bpb);
  // A (4-11): kalimba tune.
  padAndBass(s, 4, kKilnChords, kKilnBass, 0.1, 0.12, bpb);
  melody(s, 4, kKilnTune, bpb, [&](double at, const Note& n) { kalimba(s, at, n.pitch, 0.26, 0.15); });
  // B (12-19): harp broken chords and the tune's long notes on a low flute.
  padAndBass(s, 12, kKilnChords, kKilnBass, 0.11, 0.12, bpb);
  arpeggios(s, 12, kKilnChords, 0.08, 12, bpb, harp);
  melody(s, 12, longNotes(kKilnTune), bpb, [&](double at, const Note& n) {
    flute(s, at, n.pitch - 12, n.length * beat, 0.1, -0.3);
  });
  // A' (20-27): the tune an octave up, softer, with an echo.
  padAndBass(s, 20, kKilnChords, kKilnBass, 0.1, 0.12, bpb);
  melody(s, 20, ornamented(kKilnTune, 0), bpb, [&](double at, const Note& n) {
    kalimba(s, at, n.pitch + 12, 0.16, 0.2);
    kalimba(s, at + 0.75 * beat, n.pitch + 12, 0.06, -0.5);
  });
  // Ending (28-31): back toward the intro.
  padAndBass(s, 28, Chords(kKilnChords.begin() + 4, kKilnChords.end()), kKilnBass + 4, 0.1, 0.08, bpb);
  // Crackling wood at seeded moments, and the fire's soft roar; the roar's
  // last second is blended into its first so the loop has no seam.
  Rng rng(0x51A7);
  const int crackles = int(length * 5);
  for (int i = 0; i < crackles; ++i) {
    const double at = rng.unit() * length, gain = 0.03 + 0.08 * rng.unit() * rng.unit(), pan = rng.range(-0.8, 0.8);
    Buffer click = noise(samples(0.03), rng.next(), 0.3);
    highPass(click, 1500);
    s.voice(at, 0.03, pan, [&](double t) {
      const size_t k = std::min(click.size() - 1, size_t(t * kRate));
      return gain * click[k] * std::exp(-t * 160);
    });
  }
  for (int ch = 0; ch < 2; ++ch) {
    Buffer& b = ch == 0 ? s.left : s.right;
    Buffer roar = noise(b.size() + samples(1.0), 0xF1AE + std::uint64_t(ch), 0.995);
    lowPass(roar, 300);
    roar = loopByBlend(roar, b.size());
    for (size_t i = 0; i < b.size(); ++i) b[i] += 0.5 * roar[i];
  }
  return finishStereo(s, 0.8, 0.65);
}

std::vector<float> auctionMusic() {
  const int bpb = 4;
  const double beat = 60.0 / 112;
  const int bars = 44;
  Stereo s(bars * bpb * beat);
  s.beat = beat;
  const int key = 2;  // D
  const double up = 2;  // the workshop's tunes and chords, a tone higher
  auto stride = [&](double bar0, const Chords& chords, const double* roots) {
    for (size_t b = 0; b < chords.size(); ++b)
      for (int k = 0; k < bpb; ++k) {
        const double at = ((bar0 + double(b)) * bpb + k) * beat;
        if (k % 2 == 0) bass(s, at, roots[b] + up + (k == 2 ? 7 : 0), 0.6 * beat, 0.22);
        else
          for (double n : chords[b]) keys(s, at, n + up + 12, 0.35 * beat, 0.06, 0.25);
      }
  };
  auto shakers = [&](double bar0, int count) {
    for (int k = 0; k < count * bpb * 2; ++k)
      shaker(s, (bar0 * bpb + k * 0.5) * beat, k % 2 == 0 ? 0.05 : 0.03, 0.5, 0x5A4E00u + std::uint64_t(bar0) * 64 + std::uint64_t(k));
  };
  auto onKeys = [&](double gain, double pan) {
    return [&s, beat, gain, pan](double at, const Note& n) { keys(s, at, n.pitch + 2, n.length * beat * 0.9, gain, pan); };
  };
  // Intro (0-3): stride alone, the shaker coming in.
  const Chords intro(kChordsA.begin(), kChordsA.begin() + 4);
  stride(0, intro, kBassA);
  shakers(2, 2);
  // A (4-11), A' (12-19): the tune, then ornamented with a high echo.
  stride(4, kChordsA, kBassA);
  shakers(4, 8);
  melody(s, 4, kTuneA, bpb, onKeys(0.24, -0.1));
  stride(12, kChordsA, kBassA);
  shakers(12, 8);
  melody(s, 12, ornamented(kTuneA, key - 2), bpb, onKeys(0.24, -0.1));
  melody(s, 12, shifted(longNotes(kTuneA), 12), bpb, [&](double at, const Note& n) {
    marimba(s, at + beat, n.pitch + up, 0.1, 0.55);
  });
  // B (20-27), B' (28-35): the second theme on marimba, then on keys.
  stride(20, kChordsB, kBassB);
  shakers(20, 8);
  melody(s, 20, kTuneB, bpb, [&](double at, const Note& n) { marimba(s, at, n.pitch + up, 0.3, 0.1); });
  stride(28, kChordsB, kBassB);
  shakers(28, 8);
  melody(s, 28, ornamented(kTuneB, key - 2), bpb, onKeys(0.22, 0.1));
  // A'' (36-43): the tune with marimba doubling an octave up.
  stride(36, kChordsA, kBassA);
  shakers(36, 8);
  melody(s, 36, kTuneA, bpb, onKeys(0.22, -0.1));
  melody(s, 36, kTuneA, bpb, [&](double at, const Note& n) { marimba(s, at, n.pitch + up + 12, 0.1, 0.5); });
  return finishStereo(s, 0.5, 0.7);
}

}  // namespace

void runMusic(Context& ctx) {
  struct Job {
    const char* path;
    std::vector<float> (*make)();
    const char* use;
  };
  const Job jobs[] = {
      {"music/workshop.ogg", workshopMusic, "music: shaping and painting (loop)"},
      {"music/kiln.ogg", kilnMusic, "music: firing (loop)"},
      {"music/auction.ogg", auctionMusic, "music: the auction (loop)"},
  };
  // The three pieces are made side by side; they are written in order.
  std::vector<std::future<std::vector<float>>> made;
  for (const Job& j : jobs) made.push_back(std::async(std::launch::async, j.make));
  for (size_t i = 0; i < std::size(jobs); ++i) {
    const std::vector<float> pcm = made[i].get();
    ctx.write(jobs[i].path, encodeOggStereo(pcm, kRate, 0.1f), "music",
              {{"use", jobs[i].use}, {"seconds", double(pcm.size() / 2) / kRate}, {"rate", kRate}, {"channels", 2}});
  }
}

}  // namespace glz::assetgen
