#pragma once
// The GUI camera holder: one per scene with menu controls. Controls turn a
// screen position into a ray through Commons::instance->GUICamera. The last
// one created wins (scenes replace each other whole).
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace glz {

class Camera;

class Commons : public Component {
  GLZ_COMPONENT(Commons)
public:
  Commons();
  ~Commons() override;

  static inline Commons* instance = nullptr;
  Camera* GUICamera = nullptr;

  // Commons::instance->GUICamera, or null when the scene has neither.
  static Camera* guiCamera();
};

}  // namespace glz
