/*
 * Each frame, update counts backward swipes that follow one another closely, eases the wheel's
 * speed, turns the wheel head by it and lets the size of that speed set the volumes of two sound
 * loops. Exchanging the pot runs apart from this: a request stores the wanted kind in
 * ornament_mode and starts the animation, and PodmianaDzbana reads that flag when the exchange
 * happens.
 */
#include "pot/potter_wheel.h"

#include <algorithm>
#include <cmath>

#include "persistence/achievement_port.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "pot/pot_shape_port.h"

namespace glz {

GLZ_REGISTER(PotterWheel, Component) {
  t.field("PredkoscObrotu", &PotterWheel::PredkoscObrotu);
  t.field("PredkoscObrotuTarget", &PotterWheel::PredkoscObrotuTarget);
  t.field("ElementObracany", &PotterWheel::ElementObracany);
  t.field("Mnoznik", &PotterWheel::Mnoznik);
  t.field("Hum", &PotterWheel::Hum);
  t.field("Whirr", &PotterWheel::Whirr);
  t.field("HumVolume", &PotterWheel::HumVolume);
  t.field("WhirrVolume", &PotterWheel::WhirrVolume);
  t.method("setPredkoscObrotu", &PotterWheel::setPredkoscObrotu);
  t.method("PodmienDzbanekKolekcja", &PotterWheel::PodmienDzbanekKolekcja);
  t.method("PodmienDzbanekOrnament", &PotterWheel::PodmienDzbanekOrnament);
  t.method("PodmianaDzbana", &PotterWheel::PodmianaDzbana);
}

void PotterWheel::update() {
  if (FrameCounter <= 0) TwistCounter = 0;
  else --FrameCounter;

  if (State == TwistState::waitingForTwist) {
    // A swipe counts when it ends, not when it starts: the multiplier must fall below -40 and then
    // rise above 0. Wavering between the two limits therefore cannot count one swipe twice.
    if (Mnoznik < kTwistMultiplier) State = TwistState::waitingForStop;
  } else if (Mnoznik > 0) {
    State = TwistState::waitingForTwist;
    if (++TwistCounter >= kTwistsForAchievement) {
      TwistCounter = 0;
      if (auto* achievements = AchievementPort::current()) achievements->SubmitAchievement(kTwistAchievement);
    }
    // A next swipe ending 120 frames from now still counts; at 121 the tally has just been cleared
    // above and restarts at 1.
    FrameCounter = kTwistWindow;
  }

  // Closes a tenth of the gap per frame, whatever the frame time: from 0 toward 1 it gives 0.1,
  // then 0.19.
  PredkoscObrotu += (PredkoscObrotuTarget * Mnoznik - PredkoscObrotu) * 0.1f;
  if (ElementObracany)
    ElementObracany->transform().rotate({0, PredkoscObrotu * kDegreesPerSecond * Time::deltaTime(), 0}, true);
  followSpeed();
}

namespace {

// A loop at a volume: started when it becomes audible, stopped when silent.
void holdLoop(AudioSource* source, float volume) {
  if (!source) return;
  source->volume = volume;
  // The eased speed only creeps toward 0, so a small threshold decides when the loop stops.
  if (volume > 0.002f) {
    if (!source->isPlaying()) {
      source->loop = true;
      source->play();
    }
  } else if (source->isPlaying()) {
    source->stop();
  }
}

float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void PotterWheel::followSpeed() {
  const float s = std::abs(PredkoscObrotu);
  // The exponent lifts slow turns: at speed 4 the hum has 0.25^0.7, about 0.38, of its full volume
  // instead of 0.25.
  holdLoop(Hum, HumVolume * std::pow(std::min(s / kHumFullSpeed, 1.0f), 0.7f));
  holdLoop(Whirr, WhirrVolume * smooth(kWhirrStartSpeed, kWhirrFullSpeed, s));
}

void PotterWheel::PodmienDzbanekKolekcja() {
  ornament_mode = false;
  playSwap();
}

void PotterWheel::PodmienDzbanekOrnament() {
  ornament_mode = true;
  playSwap();
}

void PotterWheel::playSwap() {
  auto* anim = getComponent<Animation>();
  if (anim && anim->play()) return;
  // Without the clip the pot would never be exchanged: swap at once.
  Log::warning("PotterWheel: no swap animation on '" + gameObject().name() + "'; the pot is swapped at once");
  PodmianaDzbana();
}

void PotterWheel::PodmianaDzbana() {
  if (ornament_mode) {
    if (auto* pot = PotShapePort::current()) pot->ChangeMesh();
  } else if (SaveGame::instance) {
    SaveGame::instance->LoadCollectionDzban();
  }
}

}  // namespace glz
