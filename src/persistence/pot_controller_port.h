#pragma once
// What the game-state store needs from the pot controller (Picker): the
// working record, saving and loading it. Picker implements this; with no
// Picker in the scene the store's pot operations do nothing.
#include <string_view>

#include "persistence/pot_record.h"
#include "platform/core/registered_port.h"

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

protected:
  PotControllerPort() = default;
  ~PotControllerPort() override = default;
};

}  // namespace glz
