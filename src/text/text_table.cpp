/*
 * Turns a flat JSON object into a text table, skipping and counting the members that are not
 * strings.
 */
#include "text/text_table.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace glz {

bool parseTextTable(std::string_view resource, const std::string& text, TextTable& out) {
  // With exceptions off, malformed input comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error(fmt::format("TextManager: the table \"{}\" is not a JSON object of texts; it is ignored", resource));
    return false;
  }
  // Cleared only once the document is accepted, so a failed parse leaves the caller's table
  // untouched.
  out.clear();
  out.reserve(doc.size());
  int skipped = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) {
      ++skipped;
      continue;
    }
    out.emplace(it.key(), it.value().get<std::string>());
  }
  if (skipped > 0)
    Log::warning(fmt::format("TextManager: {} entries of \"{}\" are not texts and are left out", skipped, resource));
  return true;
}

}  // namespace glz
