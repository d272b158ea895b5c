// fromXml: the fast reader first, the tolerant one where it gives up.
#include "persistence/pot_xml.h"

#include "persistence/pot_xml_reader.h"

namespace glz {

std::optional<DzbanekSave> fromXml(std::string_view text) {
  try {
    std::optional<DzbanekSave> record;
    if (pot_xml_paths::readFast(text, record)) return record;
    return pot_xml_paths::readWithPugixml(text);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace glz
