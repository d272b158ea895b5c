/*
 * Turns pot records into XML text for the preferences store and back, and moves unreadable text
 * out of the way. Writing goes straight through toXml. Reading has three outcomes: no text gives
 * nothing, good text gives the record, and bad text is copied to the data folder under a name from
 * damagedRecordFile before its key is deleted.
 */
#include "persistence/record_store.h"

#include <fmt/format.h>

#include <chrono>

#include "persistence/pot_xml.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/store/prefs.h"

namespace glz {
namespace {

// Keeps a text that could not be read as a record in the data folder. Returns
// the file written, or nothing when it could not be written.
std::optional<std::string> keepDamagedText(std::string_view key, std::string_view text) {
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  std::string file = damagedRecordFile(key, now);
  // Two failures of one key within a second keep both texts.
  for (int n = 1; Files::exists(file) && n < 1000; ++n) {
    file = damagedRecordFile(key, now);
    // The number goes in before the four characters of ".xml", so "damaged/Dzban3-100.xml" becomes
    // "damaged/Dzban3-100-1.xml". The name is rebuilt on each round, or the suffixes would pile
    // up.
    file.insert(file.size() - 4, fmt::format("-{}", n));
  }
  if (!Files::writeText(file, text)) return std::nullopt;
  return file;
}

}  // namespace

std::string damagedRecordFile(std::string_view key, long long unixTime) {
  std::string name;
  name.reserve(key.size());
  for (const char c : key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '_' || c == '-';
    name += plain ? c : '_';
  }
  if (name.empty()) name = "_";
  return fmt::format("damaged/{}-{}.xml", name, unixTime);
}

void SetObject(std::string_view name, const DzbanekSave* value) {
  // A null pointer leaves the key present with an empty text, which GetObject reads as no record
  // rather than as a damaged one.
  Prefs::SetString(name, value ? toXml(*value) : std::string());
}

std::optional<DzbanekSave> GetObject(std::string_view name) {
  const std::string text = Prefs::GetString(name, "");
  if (text.empty()) return std::nullopt;
  if (std::optional<DzbanekSave> record = fromXml(text)) return record;

  // The key goes only after the copy is written; in the other order a failed write would lose the
  // text.
  if (const std::optional<std::string> kept = keepDamagedText(name, text)) {
    Prefs::DeleteKey(name);
    Log::error(fmt::format("Pot record under key \"{}\" could not be read; kept its text as \"{}\" "
                           "in the data folder and deleted the key",
                           name, *kept));
  } else {
    Log::error(fmt::format("Pot record under key \"{}\" could not be read and its text could not be "
                           "copied to the data folder; the key is kept",
                           name));
  }
  return std::nullopt;
}

}  // namespace glz
