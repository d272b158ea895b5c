#include "themes/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "controls/sound_cues.h"
#include "persistence/save_game.h"
#include "platform/render/camera.h"
#include "widgets/bordered_gui.h"

namespace glz {

GLZ_REGISTER(VolumeSlider, Component) {
  t.field("Knob", &VolumeSlider::Knob);
  t.field("Fill", &VolumeSlider::Fill);
  t.field("Length", &VolumeSlider::Length);
}

void VolumeSlider::awake() { collider_ = getComponent<Collider>(); }

// The setting may change elsewhere (the console, another page): the slider
// shows it whenever it changes and whenever the page comes back.
void VolumeSlider::onEnable() {
  connection_ = SaveGame::onSoundVolume.connect([this] { Show(float(SaveGame::SoundVolume()) / 100.0f); });
  grabbed_ = false;
  Show(float(SaveGame::SoundVolume()) / 100.0f);
}

// Again once every part has built its mesh (the bar's may come after us).
void VolumeSlider::start() { Show(float(SaveGame::SoundVolume()) / 100.0f); }

void VolumeSlider::onDisable() {
  SaveGame::onSoundVolume.disconnect(connection_);
  grabbed_ = false;
}

void VolumeSlider::Show(float level) {
  level_ = std::clamp(level, 0.0f, 1.0f);
  const float x = (level_ - 0.5f) * Length;
  if (Knob) {
    Vector3 p = Knob->transform().localPosition();
    Knob->transform().setLocalPosition({x, p.y, p.z});
  }
  if (BorderedGUI* bar = Fill ? Fill->getComponent<BorderedGUI>() : nullptr) {
    bar->Wymiary.x = std::max(level_ * Length, 2 * bar->BorderWidth.x);
    bar->UpdateSize();
  } else if (Fill) {
    Vector3 s = Fill->transform().localScale();
    // A zero scale would make the fill's matrix singular: keep a sliver.
    Fill->transform().setLocalScale({std::max(level_, 0.001f), s.y, s.z});
  }
}

float VolumeSlider::levelAt(const Vector3& screenPoint) const {
  const Camera* camera = Commons::guiCamera();
  if (!camera) return level_;
  // The GUI camera looks straight at the page: the point's place on this
  // object's plane is where its ray crosses the plane z of the object.
  const Ray ray = camera->screenPointToRay({screenPoint.x, screenPoint.y, 0});
  const Vector3 origin = transform().position();
  const Vector3 normal = transform().transformPoint({0, 0, 1}) - origin;
  const float denom = glm::dot(ray.direction, normal);
  if (std::abs(denom) < 1e-6f) return level_;
  const float t = glm::dot(origin - ray.origin, normal) / denom;
  const Vector3 local = transform().inverseTransformPoint(ray.origin + ray.direction * t);
  return Length > 0 ? std::clamp(local.x / Length + 0.5f, 0.0f, 1.0f) : level_;
}

void VolumeSlider::update() {
  for (const sTouch& t : Input3::touches) {
    if (t.phase == TouchPhase::Began) {
      if (collider_ && controlHit(Commons::guiCamera(), collider_, t.position, kInfiniteDistance, hit_))
        grabbed_ = true;
    }
    if (!grabbed_) continue;
    if (t.phase == TouchPhase::Canceled) {
      grabbed_ = false;
      continue;
    }
    const int value = int(std::lround(levelAt(t.position) * 100));
    if (value != SaveGame::SoundVolume()) SaveGame::SoundVolume(value);  // shown through the notification
    if (t.phase == TouchPhase::Ended) {
      grabbed_ = false;
      SoundCues::raise(SoundCue::Tap);  // heard at the new volume
    }
  }
}

}  // namespace glz
