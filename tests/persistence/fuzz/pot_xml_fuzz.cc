// Any bytes given to the pot record reader: no crash, and whatever it accepts
// writes out and reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/pot_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<glz::DzbanekSave> record = glz::fromXml(text);
  if (!record) return 0;
  const std::string written = glz::toXml(*record);
  const std::optional<glz::DzbanekSave> again = glz::fromXml(written);
  if (!again || glz::toXml(*again) != written) std::abort();
  return 0;
}
