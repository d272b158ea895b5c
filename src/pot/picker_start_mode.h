#pragma once
// PickerStartMode: puts the pot controller into a tool mode on its first
// frame, for scenes without the menu that normally chooses the mode (demos,
// tests). The workshop has none: its pot is shaped only once Create is pressed.
#include "platform/core/engine.h"
#include "pot/picker_modes.h"

namespace glz {

class PickerStartMode : public Component {
  GLZ_COMPONENT(PickerStartMode)
public:
  ToolMode Mode = ToolMode::Gniecenie;

  void update() override;

private:
  bool done_ = false;
};

}  // namespace glz
