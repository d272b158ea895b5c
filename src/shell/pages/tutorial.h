#pragma once
// Tutorial: the shaping guide. Three hints on the shaping page, shown one at
// a time while a new player shapes, each done when the pot shows what it
// asks: taller than T1_Factor, a control point narrower than T2_Factor, one
// wider than T3_Factor. The state is the game's `TutorialState` (0 .. 2 the
// hint, 3 and above done; the studio's hand sets 4). The last hint hands
// `TutorialDone` to the menu, where the button guide sees it.
//
// Only the player's own shaping counts: in menus, the attract animation and
// the pot's automatic morphs (a new pot, the way back from the attract
// animation) the hints neither show anew nor advance.
#include "platform/core/engine.h"

namespace glz {

class Tutorial : public Component, public Manager<Tutorial> {
  GLZ_COMPONENT(Tutorial)
public:
  GameObject* Tutorial1 = nullptr;
  GameObject* Tutorial2 = nullptr;
  GameObject* Tutorial3 = nullptr;
  float T1_Factor = 0.7f;
  float T2_Factor = 0.25f;
  float T3_Factor = 1.5f;
  int tutorial_state = 0;

  void start() override;
  void update() override;

private:
  void show(int hint);
  void advance();
};

}  // namespace glz
