/*
 * Applies the configured tool mode to the pot controller once.
 */
#include "pot/picker_start_mode.h"

#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(PickerStartMode, Component) {
  t.field("Mode", &PickerStartMode::Mode);
}

// Retries each update until a Picker exists; later mode changes stand.
void PickerStartMode::update() {
  if (done_ || !Picker::instance) return;
  done_ = true;
  Picker::instance->ActivateMode(Mode);
}

}  // namespace glz
