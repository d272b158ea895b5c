#pragma once
// The workshop's shared sounds, the listeners of the sound switch
// (SaveGame::SoundONOFF, 1 on / 0 off, raised as onSoundONOFF) and of the
// volume setting (SaveGame::SoundVolume, 0..100, raised as onSoundVolume).
//
// Sounds plays the four named one-shots when asked, and the workshop's sound
// cues (controls/sound_cues.h) as they are raised: a tap, the wet clay under
// the finger (a loop that swells while the finger is on the clay and fades
// when it leaves), a brush stroke, a stamped strip, a sale and its coins and
// a new mail.
#include <memory>

#include "controls/buttons/drawer_ports.h"
#include "controls/sound_cues.h"
#include "platform/core/engine.h"

namespace glz {

class AudioSource;
class Material;

class Sounds : public Component, public Manager<Sounds>, public ShellSoundPort {
  GLZ_COMPONENT(Sounds)
public:
  AudioSource* FireingStart = nullptr;
  AudioSource* PhotoShot = nullptr;
  AudioSource* Sell = nullptr;
  AudioSource* Sold = nullptr;
  // The cues' sources (any may be missing: that cue stays quiet).
  AudioSource* Tap = nullptr;
  AudioSource* Clay = nullptr;  // a loop
  AudioSource* Paint = nullptr;
  AudioSource* Stamp = nullptr;
  AudioSource* Sale = nullptr;
  AudioSource* Coins = nullptr;
  AudioSource* Mail = nullptr;
  // The clay loop's volume while the finger is on the clay, and how fast it
  // swells and fades (volume per second).
  float ClayVolume = 0.6f;
  float ClayFadeSpeed = 4.0f;

  void PlayFireingStart() override;
  // Plays one of the four by name ("FireingStart", "PhotoShot", "Sell", "Sold").
  void PlaySound(std::string name);
  static void Play(AudioSource* source);
  void Cue(SoundCue cue);
  // The clay loop's present volume target (0 once the finger left).
  float clayTarget() const { return clay_target_; }

  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  int cue_connection_ = 0;
  float clay_target_ = 0;
};

// On any object whose audio source obeys the sound switch. It also keeps
// the listener's volume (every sound and the music) at the volume setting.
class AudioMute : public Component {
  GLZ_COMPONENT(AudioMute)
public:
  void Apply();
  // The stored volume setting onto the listener.
  static void ApplyVolume();
  void onEnable() override;
  void start() override;
  void onDisable() override;

private:
  int connection_ = 0;
  int volume_connection_ = 0;
};

// On the sound switch's icon: IconON while sound is on, else IconOFF.
class SoundButtonIcon : public Component {
  GLZ_COMPONENT(SoundButtonIcon)
public:
  std::shared_ptr<Material> IconON;
  std::shared_ptr<Material> IconOFF;

  void Apply();
  void onEnable() override;
  void start() override;
  void onDisable() override;

private:
  int connection_ = 0;
};

}  // namespace glz
