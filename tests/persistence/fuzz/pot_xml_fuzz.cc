// Any bytes given to the pot record reader: no crash, whatever it accepts
// writes out and reads back as the same record, and where the reader's fast
// path answers, pugixml's reading of the text answers the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/pot_xml.h"
#include "persistence/pot_xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<glz::DzbanekSave> fast;
  const bool answered = glz::pot_xml_paths::readFast(text, fast);
  const std::optional<glz::DzbanekSave> slow = glz::pot_xml_paths::readWithPugixml(text);
  if (answered) {
    if (fast.has_value() != slow.has_value()) std::abort();
    if (fast && glz::toXml(*fast) != glz::toXml(*slow)) std::abort();
  }
  const std::optional<glz::DzbanekSave> record = glz::fromXml(text);
  if (record.has_value() != slow.has_value()) std::abort();
  if (!record) return 0;
  const std::string written = glz::toXml(*record);
  const std::optional<glz::DzbanekSave> again = glz::fromXml(written);
  if (!again || glz::toXml(*again) != written) std::abort();
  return 0;
}
