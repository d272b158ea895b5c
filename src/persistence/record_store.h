#pragma once
// Pot records in the preferences store, one XML text per key.
#include "persistence/pot_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace glz {

// Stores the record's XML text under `name`; nothing (a null pointer) stores
// the empty text.
void SetObject(std::string_view name, const DzbanekSave* value);
inline void SetObject(std::string_view name, const DzbanekSave& value) { SetObject(name, &value); }

// The record under `name`; nothing when the key holds no text or the empty
// text. A text that is not a pot record is moved out of the store: it is first
// kept in the data folder as "damaged/<key>-<unix time>.xml" (and logged), then
// the key is deleted. If that copy cannot be written the key is left alone, so
// the only copy of a player's pot is never lost.
std::optional<DzbanekSave> GetObject(std::string_view name);

// File name (inside the data folder) for a damaged text found under `key` at
// `unixTime`; characters that do not belong in a file name become "_".
std::string damagedRecordFile(std::string_view key, long long unixTime);

}  // namespace glz
