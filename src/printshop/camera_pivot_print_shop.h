#pragma once
// CameraPivotPrintShop: the print shop camera's orbit. A drag turns it (up and
// down within -0.5..15 degrees); let go, it settles into a slow turn of
// IdleSpin degrees a frame (0.05; the web viewer's pot stands still until the
// visitor turns it).
#include "platform/core/engine.h"

namespace glz {

class CameraPivotPrintShop : public Component {
  GLZ_COMPONENT(CameraPivotPrintShop)
public:
  bool mouse_pressed = false;
  Vector3 prev_mouse_point{0};
  Vector3 CamRotation{0, 40, 0};  // x pitch, y yaw, degrees
  Vector3 CamRotationDelta{0};
  Vector3 mouse_delta{0};
  float IdleSpin = 0.05f;

  void start() override;
  void update() override;
};

}  // namespace glz
