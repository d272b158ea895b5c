/*
 * Moves the interface camera's holder between pages and switches icon layouts, using the list that
 * findGlueMasters rebuilds from the world's objects.
 */
#include "controls/menu_gui_camera.h"

#include "controls/menu_page.h"
#include "widgets/icon_glue.h"

namespace glz {

void MenuGuiCamera::findGlueMasters() {
  glue_masters_.clear();
  if (World* w = World::current())
    for (auto& o : w->objects())
      if (auto* m = o->getComponent<IconGlueMaster>()) glue_masters_.push_back(m);
}

void MenuGuiCamera::moveOnto(GameObject* holder, MenuPage* target) const {
  // All stop first, then the target's restarts; the reverse order would stop the new page's layout
  // too.
  for (IconGlueMaster* m : glue_masters_) m->SetUpdateMe(false);
  if (!target) return;
  if (auto* master = target->getComponent<IconGlueMaster>()) master->SetUpdateMe(true);
  if (holder) {
    Transform& t = holder->transform();
    const Vector3 page = target->transform().position();
    t.setPosition({page.x, page.y, t.position().z});
  }
}

}  // namespace glz
