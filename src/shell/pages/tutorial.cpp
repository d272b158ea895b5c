/*
 * Walks the player through three shaping hints while the picker is in Gniecenie mode. Each frame
 * the current hint is shown and the pot is measured: first its height, then whether some control
 * point is narrow enough, then wide enough. The step is saved, so the lesson resumes where it
 * stopped.
 */
#include "shell/pages/tutorial.h"

#include "controls/menu_controller_port.h"
#include "persistence/save_game.h"
#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(Tutorial, Component) {
  t.field("Tutorial1", &Tutorial::Tutorial1);
  t.field("Tutorial2", &Tutorial::Tutorial2);
  t.field("Tutorial3", &Tutorial::Tutorial3);
  t.field("T1_Factor", &Tutorial::T1_Factor);
  t.field("T2_Factor", &Tutorial::T2_Factor);
  t.field("T3_Factor", &Tutorial::T3_Factor);
}

// At most one hint is on; -1 matches none and hides all three.
void Tutorial::show(int hint) {
  GameObject* hints[3] = {Tutorial1, Tutorial2, Tutorial3};
  for (int i = 0; i < 3; ++i)
    if (hints[i] && hints[i]->activeSelf() != (i == hint)) hints[i]->setActive(i == hint);
}

// Moves the saved step and the local copy together, as update reads only the copy.
void Tutorial::advance() {
  SaveGame::TutorialState(SaveGame::TutorialState() + 1);
  ++tutorial_state;
}

void Tutorial::start() {
  show(-1);
  tutorial_state = SaveGame::TutorialState();
}

void Tutorial::update() {
  Picker* picker = Picker::instance;
  if (!picker || picker->toolMode() != ToolMode::Gniecenie) return;
  const auto& points = picker->controlPoints();
  if (tutorial_state == 0) {
    show(0);
    if (picker->heightControl() > T1_Factor) advance();  // and hint 1 is tested in this same frame
  }
  if (tutorial_state == 1) {
    show(1);
    for (const Transform* p : points)
      if (p && p->localScale().x < T2_Factor) {
        advance();
        // Leaves at the first match, or several narrow points would each advance the step.
        return;
      }
  } else if (tutorial_state == 2) {
    show(2);
    for (const Transform* p : points)
      if (p && p->localScale().x > T3_Factor) {
        advance();
        show(-1);
        MenuControllerPort::deliverTo(MenuControllerKind::GameMenu, Buttons::TutorialDone);
        return;
      }
  } else if (tutorial_state >= 3) {
    show(-1);
  }
}

}  // namespace glz
