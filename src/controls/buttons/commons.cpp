/*
 * Tracks the most recently constructed Commons, whose camera guiCamera hands out.
 */
#include "controls/buttons/commons.h"

#include "platform/render/camera.h"

namespace glz {

GLZ_REGISTER(Commons, Component) { t.field("GUICamera", &Commons::GUICamera); }

Commons::Commons() { instance = this; }
Commons::~Commons() {
  // A newer Commons may already hold instance and must keep it.
  if (instance == this) instance = nullptr;
}

Camera* Commons::guiCamera() { return instance ? instance->GUICamera : nullptr; }

}  // namespace glz
