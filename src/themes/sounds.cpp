#include "themes/sounds.h"

#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(Sounds, Component) {
  t.field("FireingStart", &Sounds::FireingStart);
  t.field("PhotoShot", &Sounds::PhotoShot);
  t.field("Sell", &Sounds::Sell);
  t.field("Sold", &Sounds::Sold);
  t.method("PlaySound", &Sounds::PlaySound);
}

GLZ_REGISTER(AudioMute, Component) { t.method("Apply", &AudioMute::Apply); }

GLZ_REGISTER(SoundButtonIcon, Component) {
  t.field("IconON", &SoundButtonIcon::IconON);
  t.field("IconOFF", &SoundButtonIcon::IconOFF);
  t.method("Apply", &SoundButtonIcon::Apply);
}

void Sounds::Play(AudioSource* source) {
  if (source) source->play();
}

void Sounds::PlayFireingStart() { Play(FireingStart); }

void Sounds::PlaySound(std::string name) {
  if (name == "FireingStart") Play(FireingStart);
  else if (name == "PhotoShot") Play(PhotoShot);
  else if (name == "Sell") Play(Sell);
  else if (name == "Sold") Play(Sold);
}

// ------------------------------------------------------------- AudioMute

void AudioMute::Apply() {
  if (auto* source = getComponent<AudioSource>()) source->mute = SaveGame::SoundONOFF() == 0;
}

// The switch is read again whenever the source comes back, so a source that
// was off while the player flipped it is not left behind.
void AudioMute::onEnable() {
  connection_ = SaveGame::onSoundONOFF.connect([this] { Apply(); });
  Apply();
}

void AudioMute::start() { Apply(); }

void AudioMute::onDisable() { SaveGame::onSoundONOFF.disconnect(connection_); }

// ------------------------------------------------------- SoundButtonIcon

void SoundButtonIcon::Apply() {
  auto* r = getComponent<Renderer>();
  if (!r) return;
  auto m = SaveGame::SoundONOFF() == 1 ? IconON : IconOFF;
  if (m && r->sharedMaterial() != m) r->setSharedMaterial(m);
}

void SoundButtonIcon::onEnable() {
  connection_ = SaveGame::onSoundONOFF.connect([this] { Apply(); });
  Apply();
}

void SoundButtonIcon::start() { Apply(); }

void SoundButtonIcon::onDisable() { SaveGame::onSoundONOFF.disconnect(connection_); }

}  // namespace glz
