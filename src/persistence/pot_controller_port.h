#pragma once
// What the game-state store needs from the pot controller (Picker): the
// working record, saving and loading it, and replaying a stored decoration
// onto the controller's colour texture and pattern strips. Picker implements
// this; with no Picker in the scene the store's pot operations do nothing.
#include <string_view>

#include "persistence/pot_record.h"
#include "platform/core/registered_port.h"
#include "platform/core/types.h"

namespace glz {

class PotControllerPort : public RegisteredPort<PotControllerPort> {
public:
  // The working record (`save`), or null when there is none.
  virtual DzbanekSave* getSave() = 0;
  // Writes the working record to "TempDzban" (and the restore marker).
  virtual void Save() = 0;
  // Puts a new pot on the wheel; `full` also clears the decoration.
  virtual void Reset(bool full) = 0;
  // Replaces the working pot with the record stored under `name`.
  virtual void Load(std::string_view name) = 0;

  // Columns 0..7 of colour-texture rows 2*band and 2*band+1 (band 0 at the base).
  virtual void SetBandColor(int band, const Color& color) = 0;
  // Uploads the colour texture after a batch of SetBandColor calls.
  virtual void ApplyColorTexture() = 0;
  // Shows row `pasek_y` of pattern `material_id` on strip `pozycja_y`, placed
  // for the layout version of the working record.
  virtual void MakeSaveWzorek(int pozycja_y, int material_id, int pasek_y) = 0;

protected:
  PotControllerPort() = default;
  ~PotControllerPort() override = default;
};

}  // namespace glz
