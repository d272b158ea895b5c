#pragma once
// WheelControl: a horizontal swipe across the wheel pushes it. The smoothed
// swipe speed (screen pixels per frame) becomes the wheel's multiplier every
// frame: a swipe to the right turns it backward, to the left forward, and a
// finger resting on the wheel brakes it.
#include "platform/core/engine.h"

namespace glz {

class PotterWheel;

class WheelControl : public Component {
  GLZ_COMPONENT(WheelControl)
public:
  // Scene layers of the wheel's collider and of objects in front of it.
  static constexpr int kWheelLayer = 12;
  static constexpr int kCoverLayer = 13;

  PotterWheel* Wheel = nullptr;
  float dx_target = 0;
  float dx = 0;      // smoothed swipe velocity, pixels per frame
  float prev_x = 0;  // screen x of the finger on the wheel last frame; 0 = none

  void update() override;
  void onDisable() override;
};

}  // namespace glz
