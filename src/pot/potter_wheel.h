#pragma once
// The potter's wheel: turns the wheel head at a speed that eases toward the
// pot controller's target, pushed by swipes (Mnoznik, from WheelControl).
// Three quick backward swipes earn an achievement. It also plays the swap
// animation that exchanges the pot while it is out of view, and keeps the
// motor's sound with the speed: a low hum that comes in with any turn and a
// brighter whirr that takes over as the wheel speeds up, so a faster wheel
// sounds higher (two loops whose volumes follow the speed; nothing is
// loaded or restarted per frame).
#include "platform/core/engine.h"
#include "controls/selector_ports.h"

namespace glz {

class AudioSource;

enum class TwistState { waitingForTwist = 0, waitingForStop = 1 };

class PotterWheel : public Component, public Manager<PotterWheel>, public SelectorWheelPort {
  GLZ_COMPONENT(PotterWheel)
public:
  // Degrees per second at speed factor 1.
  static constexpr float kDegreesPerSecond = 35;
  // A multiplier below this is a backward swipe.
  static constexpr float kTwistMultiplier = -40;
  // Frames allowed from the end of one backward swipe to the end of the next.
  static constexpr int kTwistWindow = 120;
  static constexpr int kTwistsForAchievement = 3;
  static constexpr const char* kTwistAchievement = "KVX_S04";

  float PredkoscObrotu = 0;
  float PredkoscObrotuTarget = 1;
  GameObject* ElementObracany = nullptr;
  float Mnoznik = 1;
  bool ornament_mode = false;
  TwistState State = TwistState::waitingForTwist;
  int TwistCounter = 0;
  int FrameCounter = 0;
  // The motor's two loops (either may be missing) and their loudest volumes.
  AudioSource* Hum = nullptr;
  AudioSource* Whirr = nullptr;
  float HumVolume = 0.35f;
  float WhirrVolume = 0.25f;
  // The hum is full from this speed factor (the shaping speed); the whirr
  // rises between the two others.
  static constexpr float kHumFullSpeed = 16;
  static constexpr float kWhirrStartSpeed = 6;
  static constexpr float kWhirrFullSpeed = 30;

  void update() override;

  void setPredkoscObrotu(float target) { PredkoscObrotuTarget = target; }
  // Start the swap animation for a collection pot / for a new pot shape.
  void PodmienDzbanekKolekcja() override;
  void PodmienDzbanekOrnament();
  // Called by the swap clip when the pot is out of view.
  void PodmianaDzbana();

private:
  void playSwap();
  void followSpeed();
};

}  // namespace glz
