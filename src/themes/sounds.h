#pragma once
// The workshop's shared one-shot sounds and the listeners of the sound
// switch (SaveGame::SoundONOFF, 1 on / 0 off, raised as onSoundONOFF).
#include <memory>

#include "controls/buttons/drawer_ports.h"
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

  void PlayFireingStart() override;
  // Plays one of the four by name ("FireingStart", "PhotoShot", "Sell", "Sold").
  void PlaySound(std::string name);
  static void Play(AudioSource* source);
};

// On any object whose audio source obeys the sound switch.
class AudioMute : public Component {
  GLZ_COMPONENT(AudioMute)
public:
  void Apply();
  void onEnable() override;
  void start() override;
  void onDisable() override;

private:
  int connection_ = 0;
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
