#pragma once
// A column of buttons in a panel that closes up around the hidden ones: the
// buttons that show take consecutive slots, centred among all the slots, so
// a menu that offers only one action shows it in the middle of its panel
// rather than low down under empty space. Runs after every update of the
// frame and lays the page out again at once when the shown set changed.
//
// With Columns (the ParentDelta.x of each column, left to right) the buttons
// form a grid instead, listed row by row: the shown ones fill the cells in
// order, the rows they need are centred among the Slots (one per row), and a
// row left short (the last) has its buttons centred across the columns.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace glz {

class IconGlue;
class IconGlueMaster;

class ButtonColumn : public Component {
  GLZ_COMPONENT(ButtonColumn)
public:
  // Top to bottom; each is placed by its ParentDelta.y.
  std::vector<IconGlue*> Buttons;
  // The ParentDelta.y of each place (each row of a grid), top to bottom, as
  // with every button shown.
  std::vector<float> Slots;
  // The ParentDelta.x of each column of a grid; empty: one column, x left alone.
  std::vector<float> Columns;

  // Places the shown buttons; true when it moved one.
  bool Arrange();

  void start() override;
  void lateUpdate() override;

private:
  uint32_t shownMask() const;
  bool fits() const;

  uint32_t arranged_mask_ = ~0u;  // none arranged yet
  IconGlueMaster* master_ = nullptr;
};

}  // namespace glz
