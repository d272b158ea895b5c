/*
 * Turns sound cues and the saved sound settings into playing sources, mute flags and an icon. The
 * components subscribe to their signals in onEnable and drop the connections in onDisable, so
 * AudioMute and SoundButtonIcon read the setting afresh each time they are enabled. One-shot cues
 * just start a source. The clay loop is split in two: Cue sets a volume target, and update moves
 * the real volume toward it frame by frame.
 */
#include "themes/sounds.h"

#include <algorithm>

#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(Sounds, Component) {
  t.field("FireingStart", &Sounds::FireingStart);
  t.field("PhotoShot", &Sounds::PhotoShot);
  t.field("Sell", &Sounds::Sell);
  t.field("Sold", &Sounds::Sold);
  t.field("Tap", &Sounds::Tap);
  t.field("Clay", &Sounds::Clay);
  t.field("Paint", &Sounds::Paint);
  t.field("Stamp", &Sounds::Stamp);
  t.field("Sale", &Sounds::Sale);
  t.field("Coins", &Sounds::Coins);
  t.field("Mail", &Sounds::Mail);
  t.field("ClayVolume", &Sounds::ClayVolume);
  t.field("ClayFadeSpeed", &Sounds::ClayFadeSpeed);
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

// A name outside these four plays nothing and reports no error.
void Sounds::PlaySound(std::string name) {
  if (name == "FireingStart") Play(FireingStart);
  else if (name == "PhotoShot") Play(PhotoShot);
  else if (name == "Sell") Play(Sell);
  else if (name == "Sold") Play(Sold);
}

void Sounds::Cue(SoundCue cue) {
  switch (cue) {
    case SoundCue::Tap: Play(Tap); break;
    case SoundCue::ClayTouch:
      clay_target_ = ClayVolume;
      // A touch during the fade-out finds the loop still playing, so only the target changes and
      // the sound swells from its present volume. A fresh start begins silent and leaves the rise
      // to update.
      if (Clay && !Clay->isPlaying()) {
        Clay->loop = true;
        Clay->volume = 0;
        Clay->play();
      }
      break;
    case SoundCue::ClayRelease: clay_target_ = 0; break;
    case SoundCue::Paint: Play(Paint); break;
    case SoundCue::Stamp: Play(Stamp); break;
    case SoundCue::Sale: Play(Sale); break;
    case SoundCue::Coins: Play(Coins); break;
    case SoundCue::Mail: Play(Mail); break;
  }
}

void Sounds::onEnable() {
  cue_connection_ = SoundCues::onCue.connect([this](SoundCue cue) { Cue(cue); });
}

// Stops the loop outright instead of leaving the fade to update.
void Sounds::onDisable() {
  SoundCues::onCue.disconnect(cue_connection_);
  clay_target_ = 0;
  if (Clay) Clay->stop();
}

// The clay loop eases toward its target and stops once it has faded out.
void Sounds::update() {
  if (!Clay || !Clay->isPlaying()) return;
  const float step = ClayFadeSpeed * Time::deltaTime();
  const float v = Clay->volume;
  // The clamp keeps a step from passing the target: at speed 4 and a 0.02 s frame the step is
  // 0.08, so 0.56 goes to 0.6, not 0.64.
  Clay->volume = v < clay_target_ ? std::min(v + step, clay_target_) : std::max(v - step, clay_target_);
  if (clay_target_ <= 0 && Clay->volume <= 0) Clay->stop();
}

// ------------------------------------------------------------- AudioMute

void AudioMute::Apply() {
  if (auto* source = getComponent<AudioSource>()) source->mute = SaveGame::SoundONOFF() == 0;
}

// A setting of 75 becomes a listener volume of 0.75.
void AudioMute::ApplyVolume() { AudioListener::setVolume(float(SaveGame::SoundVolume()) / 100.0f); }

// The switch is read again whenever the source comes back, so a source that
// was off while the player flipped it is not left behind. The volume is the
// listener's, one for all sources: every listener applies the same value.
void AudioMute::onEnable() {
  connection_ = SaveGame::onSoundONOFF.connect([this] { Apply(); });
  volume_connection_ = SaveGame::onSoundVolume.connect([] { ApplyVolume(); });
  Apply();
  ApplyVolume();
}

void AudioMute::start() { Apply(); }

void AudioMute::onDisable() {
  SaveGame::onSoundONOFF.disconnect(connection_);
  SaveGame::onSoundVolume.disconnect(volume_connection_);
}

// ------------------------------------------------------- SoundButtonIcon

void SoundButtonIcon::Apply() {
  auto* r = getComponent<Renderer>();
  if (!r) return;
  auto m = SaveGame::SoundONOFF() == 1 ? IconON : IconOFF;
  // A missing icon leaves the present material in place.
  if (m && r->sharedMaterial() != m) r->setSharedMaterial(m);
}

void SoundButtonIcon::onEnable() {
  connection_ = SaveGame::onSoundONOFF.connect([this] { Apply(); });
  Apply();
}

void SoundButtonIcon::start() { Apply(); }

void SoundButtonIcon::onDisable() { SaveGame::onSoundONOFF.disconnect(connection_); }

}  // namespace glz
