/*
 * Keeps the Undo button in step with the current paint mode's history and passes a released Escape
 * key to the menu as a Create press. Both run from update(), the first on every fifth call, the
 * second on each.
 */
#include "shell/pages/brush_selector_page.h"

#include "controls/menu_page.h"
#include "controls/menu_ports.h"
#include "platform/input/input.h"
#include "pot/picker.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(BrushSelectorPage, Component) {
  t.field("UndoButton", &BrushSelectorPage::UndoButton);
  t.field("CategorySelector", &BrushSelectorPage::CategorySelector);
  t.field("BrushSelector", &BrushSelectorPage::BrushSelector);
}

// Without a button or a picker nothing changes; a picker without a save counts as nothing to undo.
void BrushSelectorPage::UpdateUndoButton() {
  Picker* picker = Picker::instance;
  if (!UndoButton || !picker) return;
  const DzbanekSave* save = picker->getSave();
  bool undoable = false;
  switch (picker->paintMode()) {
    case MalowanieMode::Wzorki: undoable = save && !save->historia_wzorkow.empty(); break;
    case MalowanieMode::Farby: undoable = save && !save->historia_farby.empty(); break;
    default: break;  // handles and clays have no undo
  }
  if (undoable) UndoButton->setActive(true);
  else UndoButton->broadcastMessage("TurnOff");
}

void BrushSelectorPage::update() {
  // The check is spread out, so the button can trail a change by a few frames.
  if (++nth >= kUndoCheckFrames) {
    nth = 0;
    UpdateUndoButton();
  }
  // The menu drops the second press of a frame, so this and its own Escape
  // never switch twice.
  WorkshopMenuPort* menu = WorkshopMenuPort::current();
  // The name test keeps Escape from acting while another page is active.
  MenuPage* page = menu ? menu->activePage() : nullptr;
  if (page && Input::getKeyUp(Key::Escape) && page->gameObject().name() == kPageName)
    menu->HandleButton(Buttons::Create);
}

}  // namespace glz
