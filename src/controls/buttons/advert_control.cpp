#include "controls/buttons/advert_control.h"

#include "controls/advert_port.h"

namespace glz {

GLZ_REGISTER(AdvertControl, Component) {}

void AdvertControl::awake() {
  if (!AdvertPort::current()) gameObject().setActive(false);
}

}  // namespace glz
