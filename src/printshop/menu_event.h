#pragma once
// MenuEvent: one timed step of a print shop menu's scripted page sequence —
// show or hide a page element, show the ruler, let the buttons work again, or
// move an element — due once its delay has run out.
#include "platform/core/engine.h"

namespace glz {

enum class eEventType : int { Show = 0, Hide = 1, ShowRuler = 2, UnlockButtons = 3, Move = 4 };

struct MenuEvent {
  GameObject* target = nullptr;
  float delay = 0;
  eEventType type = eEventType::Show;
  Vector3 vector{0};  // moves only

  MenuEvent(GameObject* t, float d, eEventType e) : target(t), delay(d), type(e) {}
  MenuEvent(GameObject* t, float d, Vector3 v, eEventType e) : target(t), delay(d), type(e), vector(v) {}
};

// Carries out an event that is due. The ruler is shown at `potHeight`; the
// unlock clears `buttonsBlocked`. Returns whether the event stays queued: the
// unlock does, so that it clears the block in every later frame too.
bool carryOut(MenuEvent& e, float potHeight, bool& buttonsBlocked);

}  // namespace glz
