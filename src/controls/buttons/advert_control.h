#pragma once
// AdvertControl: a control that only a host with adverts can honour (the
// shop's free-coins video). Without an advert bridge it hides itself when it
// wakes, so the player never meets a button that does nothing.
#include "platform/core/engine.h"

namespace glz {

class AdvertControl : public Component {
  GLZ_COMPONENT(AdvertControl)
public:
  void awake() override;
};

}  // namespace glz
