/*
 * Turns a due menu event into a message or call on its target, or lifts the button block, and
 * tells the caller whether to keep the event queued.
 */
#include "printshop/menu_event.h"

#include "printshop/popup_element.h"

namespace glz {

bool carryOut(MenuEvent& e, float potHeight, bool& buttonsBlocked) {
  GameObject* target = e.target;
  switch (e.type) {
    case eEventType::Show:
      if (target) {
        // A popup element switches itself off when hidden, so it must be active again for its fade
        // to run.
        target->setActive(true);
        target->sendMessage("Show");
      }
      return false;
    case eEventType::Hide:
      if (target) target->sendMessage("Hide");
      return false;
    case eEventType::ShowRuler:
      if (target) target->sendMessage("Show", potHeight);
      return false;
    case eEventType::Move:
      if (target)
        if (auto* p = target->getComponent<PopupElement>()) p->Move(e.vector);
      return false;
    case eEventType::UnlockButtons:
      buttonsBlocked = false;
      return true;
  }
  return false;
}

}  // namespace glz
