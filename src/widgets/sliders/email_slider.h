#pragma once
// EmailSlider: a plain vertical scroller. A drag on this object's collider
// moves the requested offset; the content eases toward it by Czulosc per
// frame, and on release the offset is clamped to [0, the scroll length].
#include "platform/core/engine.h"

namespace glz {

class Camera;
class Collider;

class EmailSlider : public Component {
  GLZ_COMPONENT(EmailSlider)
public:
  GameObject* Slider = nullptr;  // the content
  float Czulosc = 0.2f;          // easing fraction per frame
  float selector_y = 0;
  float selector_y_target = 0;
  float orginal_y = 0;
  float maksymalna_dlugosc_maila = 0;
  Vector3 selector_position{0, 0, 0};
  bool grabbed = false;
  Vector3 grab_point{0, 0, 0};
  Vector3 grab_start_point{0, 0, 0};
  // The camera the drag is measured through; none: the scene's second
  // enabled camera (the interface camera after the scene camera), else the
  // main camera.
  Camera* camera = nullptr;

  void SetMaxLen(float length) { maksymalna_dlugosc_maila = length; }
  void Rewind() { selector_y = selector_y_target = 0; }
  // Page message; the slider keeps its place across a page switch.
  void onWylot() {}

  void start() override;
  void update() override;

private:
  Camera* viewCamera() const;
  bool hitSelf(Camera& cam, Vector3& point) const;
  Collider* collider_ = nullptr;
};

}  // namespace glz
