/*
 * Each frame counts backward swipes toward the achievement, then eases the speed and turns the
 * wheel head. Separately, two entry points start a pot exchange and differ only in the
 * ornament_mode flag they set; the swap clip, or playSwap itself when no clip plays, then calls
 * PodmianaDzbana, which reads the flag to choose the pot.
 */
#include "pot/potter_wheel.h"

#include "persistence/achievement_port.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "pot/pot_shape_port.h"

namespace glz {

GLZ_REGISTER(PotterWheel, Component) {
  t.field("PredkoscObrotu", &PotterWheel::PredkoscObrotu);
  t.field("PredkoscObrotuTarget", &PotterWheel::PredkoscObrotuTarget);
  t.field("ElementObracany", &PotterWheel::ElementObracany);
  t.field("Mnoznik", &PotterWheel::Mnoznik);
  t.method("setPredkoscObrotu", &PotterWheel::setPredkoscObrotu);
  t.method("PodmienDzbanekKolekcja", &PotterWheel::PodmienDzbanekKolekcja);
  t.method("PodmienDzbanekOrnament", &PotterWheel::PodmienDzbanekOrnament);
  t.method("PodmianaDzbana", &PotterWheel::PodmianaDzbana);
}

void PotterWheel::update() {
  // Expiry comes before counting: the next swipe may end up to 120 updates after the last one,
  // while at update 121 the count restarts and that swipe is the first again.
  if (FrameCounter <= 0) TwistCounter = 0;
  else --FrameCounter;

  if (State == TwistState::waitingForTwist) {
    if (Mnoznik < kTwistMultiplier) State = TwistState::waitingForStop;
  } else if (Mnoznik > 0) {
    State = TwistState::waitingForTwist;
    if (++TwistCounter >= kTwistsForAchievement) {
      TwistCounter = 0;
      if (auto* achievements = AchievementPort::current()) achievements->SubmitAchievement(kTwistAchievement);
    }
    FrameCounter = kTwistWindow;
  }

  // Closes a tenth of the gap per update: from 0 toward 1 the speed goes 0.1, 0.19, 0.271.
  PredkoscObrotu += (PredkoscObrotuTarget * Mnoznik - PredkoscObrotu) * 0.1f;
  if (ElementObracany)
    ElementObracany->transform().rotate({0, PredkoscObrotu * kDegreesPerSecond * Time::deltaTime(), 0}, true);
}

void PotterWheel::PodmienDzbanekKolekcja() {
  // Set before playSwap, which may swap within the call.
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
