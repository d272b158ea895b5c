#pragma once
// ShadowControl: the soft shadow under a pot shown outside the workshop
// (gallery, print shop) follows the width of the pot's base.
#include "platform/core/engine.h"

namespace glz {

class ShadowControl : public Component {
  GLZ_COMPONENT(ShadowControl)
public:
  float ShadowNachylenie = 1;
  float ShadowOffset = 0;

  // `scale`: x scale of the pot's base control point. Shrinks or grows the
  // shadow picture about its centre.
  void SetScale(float scale);
};

}  // namespace glz
