#pragma once
// FirstPotHint: the shaping page's hint for a new player, shown each time the
// page arrives until the first pot has been finished.
#include "platform/core/engine.h"

namespace glz {

class FirstPotHint : public Component {
  GLZ_COMPONENT(FirstPotHint)
public:
  GameObject* Hint = nullptr;

  void onWlotStart();
  void awake() override { onWlotStart(); }
};

}  // namespace glz
