#include "pot/picker_start_mode.h"

#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(PickerStartMode, Component) {
  t.field("Mode", &PickerStartMode::Mode);
  t.method("ActivateMode", &PickerStartMode::ActivateMode);
}

void PickerStartMode::update() {
  if (done_ || !Picker::instance) return;
  done_ = true;
  Picker::instance->ActivateMode(Mode);
}

void PickerStartMode::ActivateMode(int mode) {
  done_ = true;  // a mode asked for by the menu wins over the start mode
  if (Picker::instance) Picker::instance->ActivateMode(ToolMode(mode));
}

}  // namespace glz
