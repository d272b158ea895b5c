#pragma once
// The press-scale button of the print shop: shrinks to 90 % while the
// primary pointer holds it, and keeps the pressed look 5 frames after the
// finger leaves. `pushed` is set once the press is deep (timer > 0.8) for a
// menu that polls it; Push() clears it.
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

class PushButton : public Component {
  GLZ_COMPONENT(PushButton)
public:
  static constexpr int kHoldFrames = 6;

  Vector3 org_scale{1, 1, 1};
  float timer = 0;
  bool pushed = false;
  RaycastHit hit;
  int is_pushed = 0;
  bool in_focus = false;

  void Push() { pushed = false; }

  void awake() override;
  void update() override;

private:
  Collider* collider_ = nullptr;
};

}  // namespace glz
