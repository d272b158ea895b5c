#pragma once
// A simple edge snap: once, when created, moves an icon so that its box
// touches the chosen screen edges, then adds Offset (world units).
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"

namespace glz {

class Camera;
class Renderer;

enum class eLepyVertical : int32_t { NieLep = 0, Gora = 1, Dol = 2 };
enum class eLepyHorizontal : int32_t { NieLep = 0, Lewo = 1, Prawo = 2 };

class IconGlueX : public Component {
  GLZ_COMPONENT(IconGlueX)
public:
  Camera* GUICamera = nullptr;
  eLepyVertical Vertical = eLepyVertical::NieLep;
  eLepyHorizontal Horizontal = eLepyHorizontal::NieLep;
  Vector3 Offset{0, 0, 0};
  Renderer* IconRenderer = nullptr;  // null: the object's own

  void UpdateLepy();
  void start() override;
};

}  // namespace glz
