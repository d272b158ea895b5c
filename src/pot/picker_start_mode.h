#pragma once
// PickerStartMode: puts the pot controller into a tool mode on its first
// frame, for scenes without the menu that normally chooses the mode (the
// workshop until its menu pages exist, demos, tests). It also answers the
// menu's "ActivateMode" message (the mode as an int), for the menu has no link
// to the pot controller.
#include "platform/core/engine.h"
#include "pot/picker_modes.h"

namespace glz {

class PickerStartMode : public Component {
  GLZ_COMPONENT(PickerStartMode)
public:
  ToolMode Mode = ToolMode::Gniecenie;

  void update() override;
  void ActivateMode(int mode);

private:
  bool done_ = false;
};

}  // namespace glz
