#pragma once
// BrushSelectorPage: the selector page under the pot (clays, paints,
// patterns, handle shapes). It holds the page's two strips for the menu to
// hand to the inventory, shows Undo only while there is something to undo in
// the current decoration mode, and answers the Escape key with Done.
#include "platform/core/engine.h"

namespace glz {

class MenuSelector;

class BrushSelectorPage : public Component {
  GLZ_COMPONENT(BrushSelectorPage)
public:
  // The name the page object carries; Escape acts as Done only on it.
  static constexpr const char* kPageName = "GUI-BrushSelector-iPhone";
  static constexpr int kUndoCheckFrames = 5;

  GameObject* UndoButton = nullptr;
  MenuSelector* CategorySelector = nullptr;
  MenuSelector* BrushSelector = nullptr;
  int nth = 0;  // frames since the last Undo check

  void UpdateUndoButton();
  void update() override;
};

}  // namespace glz
