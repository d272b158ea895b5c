/*
 * Deactivates its own object on waking when Host::present() reports false.
 */
#include "controls/buttons/advert_control.h"

#include "platform/host/host.h"

namespace glz {

GLZ_REGISTER(AdvertControl, Component) {}

void AdvertControl::awake() {
  if (!Host::present()) gameObject().setActive(false);
}

}  // namespace glz
