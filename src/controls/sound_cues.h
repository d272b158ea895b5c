#pragma once
// The workshop's sound cues: what just happened that the player should hear
// (a tap, the finger meeting the wet clay, a brush stroke, a stamped strip, a
// sale and its coins, a new mail). The code where it happens raises the cue; the room's
// Sounds plays it. Lower layers raise cues without knowing who listens, and a
// scene without Sounds simply stays quiet. Raising a cue allocates nothing.
#include "platform/core/signal.h"

namespace glz {

enum class SoundCue {
  Tap,           // a control delivered its tap
  ClayTouch,     // the finger came onto the turning clay
  ClayRelease,   // ... and left it (or shaping ended under it)
  Paint,         // a brush stroke began on the pot
  Stamp,         // an ornament strip was put on the pot
  Sale,          // the auction sold the pot
  Coins,         // coins shower where the coin counter is not shown (the auction's sale)
  Mail,          // a new mail (or a customer's reply) arrived
};

struct SoundCues {
  static inline Signal<SoundCue> onCue;
  static void raise(SoundCue cue) { onCue.emit(cue); }
};

}  // namespace glz
