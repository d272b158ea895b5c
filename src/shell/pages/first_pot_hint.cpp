/*
 * Switches Hint on or off from the saved pot total, at creation and at each onWlotStart.
 */
#include "shell/pages/first_pot_hint.h"

#include "persistence/save_game.h"

namespace glz {

GLZ_REGISTER(FirstPotHint, Component) {
  t.field("Hint", &FirstPotHint::Hint);
  t.method("onWlotStart", &FirstPotHint::onWlotStart);
}

void FirstPotHint::onWlotStart() {
  if (Hint) Hint->setActive(SaveGame::TotalDzbaneksNo() == 0);
}

}  // namespace glz
