#pragma once
// A column of buttons in a panel that closes up around the hidden ones: the
// buttons that show take consecutive slots, centred among all the slots, so
// a menu that offers only one action shows it in the middle of its panel
// rather than low down under empty space. Runs after every update of the
// frame and lays the page out again at once when the shown set changed.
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
  // The ParentDelta.y of each place, top to bottom, as with every button shown.
  std::vector<float> Slots;

  // Places the shown buttons; true when it moved one.
  bool Arrange();

  void start() override;
  void lateUpdate() override;

private:
  uint32_t shownMask() const;

  uint32_t arranged_mask_ = ~0u;  // none arranged yet
  IconGlueMaster* master_ = nullptr;
};

}  // namespace glz
