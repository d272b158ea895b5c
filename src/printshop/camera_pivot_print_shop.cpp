/*
 * A drag does not set the camera's angles directly: it changes a turning speed, which is added to
 * the angles each frame and fades toward the idle spin, so the view glides on after release.
 * Angles and speeds count per frame, not per second.
 */
#include "printshop/camera_pivot_print_shop.h"

#include <algorithm>

#include "platform/input/input.h"

namespace glz {

GLZ_REGISTER(CameraPivotPrintShop, Component) {
  t.field("CamRotation", &CameraPivotPrintShop::CamRotation);
  t.field("IdleSpin", &CameraPivotPrintShop::IdleSpin);
}

void CameraPivotPrintShop::start() {
  CamRotation = {0, 40, 0};
  CamRotationDelta = Vector3(0);
}

void CameraPivotPrintShop::update() {
  const Vector2 p = Input::mousePosition();
  const Vector3 point{p.x, p.y, 0};
  if (Input::getMouseButtonDown(0)) {
    prev_mouse_point = point;
    mouse_pressed = true;
  }
  if (Input::getMouseButton(0) && mouse_pressed) {
    mouse_delta = point - prev_mouse_point;
    prev_mouse_point = point;
  }
  if (Input::getMouseButtonUp(0)) {
    // Otherwise the last drag step would be added again every frame after release.
    mouse_delta = Vector3(0);
    mouse_pressed = false;
  }
  CamRotationDelta.x = std::clamp(CamRotationDelta.x - mouse_delta.y * 0.01f, -0.5f, 0.5f);
  // Ten pixels to the right add 0.2 degrees per frame to the yaw speed, capped at 1.4.
  CamRotationDelta.y = std::clamp(CamRotationDelta.y + mouse_delta.x * 0.02f, -1.4f, 1.4f);
  CamRotation += CamRotationDelta;
  CamRotation.x = std::clamp(CamRotation.x, -0.5f, 15.0f);
  CamRotationDelta = Lerp(CamRotationDelta, Vector3(0, IdleSpin, 0), 0.05f);
  // Yaw about the up axis, then pitch about the turned right axis.
  const Quaternion yaw = glm::angleAxis(glm::radians(CamRotation.y), Vector3(0, 1, 0));
  const Quaternion pitch = glm::angleAxis(glm::radians(CamRotation.x), Vector3(1, 0, 0));
  transform().setLocalRotation(yaw * pitch);
}

}  // namespace glz
