#pragma once
// Keeps a number caption and the percent sign after it centred together as
// the number's width changes.
#include "platform/core/component.h"

namespace glz {

class GameObject;

class PercentCaption : public Component {
  GLZ_COMPONENT(PercentCaption)
public:
  GameObject* Napis = nullptr;    // the number caption
  GameObject* Procent = nullptr;  // the percent sign
  float procent_szerokosc = 0.0f;

  void start() override;
  void update() override;
};

}  // namespace glz
