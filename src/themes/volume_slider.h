#pragma once
// VolumeSlider: the volume setting beside the sound switch. A press on the
// slider's collider takes the knob; while the finger stays down the knob
// follows it along the track (from −Length/2 to +Length/2 on this object's
// local x), the volume setting (SaveGame::SoundVolume, 0..100) follows the
// knob at once, so the player hears the change, and the release plays the
// tap cue at the new volume. The fill bar grows from the track's left end to
// the knob.
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace glz {

class Collider;

class VolumeSlider : public Component {
  GLZ_COMPONENT(VolumeSlider)
public:
  GameObject* Knob = nullptr;  // moved along the track
  // Grows from the track's left end to the knob: a nine-slice bar is resized
  // (its border kept), anything else scaled along x.
  GameObject* Fill = nullptr;
  float Length = 1.2f;         // the track's length in local units

  // The level shown (0..1).
  float level() const { return level_; }
  bool grabbed() const { return grabbed_; }
  // Shows a level (0..1) on the knob and the fill.
  void Show(float level);

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void update() override;

private:
  // The level under a screen point: its place along the track.
  float levelAt(const Vector3& screenPoint) const;
  Collider* collider_ = nullptr;
  RaycastHit hit_;
  bool grabbed_ = false;
  float level_ = 1;
  int connection_ = 0;
};

}  // namespace glz
