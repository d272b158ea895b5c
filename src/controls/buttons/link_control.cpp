/*
 * Deactivates its object on waking unless a listed setting holds a web address.
 */
#include "controls/buttons/link_control.h"

#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"

namespace glz {

GLZ_REGISTER(LinkControl, Component) { t.field("Settings", &LinkControl::Settings); }

bool LinkControl::hasAddress() const {
  // An empty list gives false. The glz:: prefix is needed because the member Settings hides the
  // class.
  for (const std::string& key : Settings)
    if (Desktop::isWebAddress(glz::Settings::get(key))) return true;
  return false;
}

void LinkControl::awake() {
  if (!hasAddress()) gameObject().setActive(false);
}

}  // namespace glz
