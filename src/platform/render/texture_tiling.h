#pragma once
// Sets the scale and offset of one texture property of a renderer's material,
// at start and whenever the values change (animation clips may drive them).
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"

namespace glz {

class TextureTiling : public Component {
  GLZ_COMPONENT(TextureTiling)
public:
  // Scene fields (same names).
  std::string property = "_MainTex";
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
  int materialIndex = 0;
  bool useSharedMaterial = true;  // false: this renderer's own copy

  void start() override;
  void lateUpdate() override;
  void apply();

private:
  Vector2 appliedScale_{1, 1}, appliedOffset_{0, 0};
  bool applied_ = false;
};

}  // namespace glz
