#pragma once
// MenuGuiCamera: the page switch's camera step that the workshop menu and the
// studio menu share. The menu's interface camera sits on a holder object; a
// switch moves the holder onto the page shown, and only that page's icon
// layout keeps running.
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class IconGlueMaster;
class MenuPage;

class MenuGuiCamera {
public:
  // Every icon layout master of the current world (the menu's awake).
  void findGlueMasters();
  // The holder onto the page (keeping its depth); only the page's own icon
  // layout keeps running. For no page every layout stops and nothing moves.
  void moveOnto(GameObject* holder, MenuPage* target) const;
  const std::vector<IconGlueMaster*>& glueMasters() const { return glue_masters_; }

private:
  std::vector<IconGlueMaster*> glue_masters_;
};

}  // namespace glz
