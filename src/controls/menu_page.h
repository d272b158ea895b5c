#pragma once
// The component on the root object of every menu page.
#include "controls/menu_state.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace glz {

class MenuPage : public Component {
  GLZ_COMPONENT(MenuPage)
public:
  // The state the menu enters when this page is shown.
  MenuState IdentyfikatorMenu = MenuState::None;
  // The pot is in the centre of this page: on entry the scene camera flies in
  // (else it flies out).
  bool DzbanekCentrum = false;
  // While this page is active, pausing the application does not save the working pot.
  bool NieZapisujDzbanka = false;
};

}  // namespace glz
