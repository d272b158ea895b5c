/*
 * Registers the page's settings under the names by which reflection finds them.
 */
#include "controls/menu_page.h"

namespace glz {

GLZ_REGISTER(MenuPage, Component) {
  t.field("IdentyfikatorMenu", &MenuPage::IdentyfikatorMenu);
  t.field("DzbanekCentrum", &MenuPage::DzbanekCentrum);
  t.field("NieZapisujDzbanka", &MenuPage::NieZapisujDzbanka);
}

}  // namespace glz
