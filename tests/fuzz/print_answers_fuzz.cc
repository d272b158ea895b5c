// Any bytes as the print service's price or upload answer: a price or a uuid,
// or none, never a fault; a uuid taken is always one that may go into an
// address, and a price read once reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "printshop/print_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto price = glz::print_answers::parsePrice(text)) {
    const auto again = glz::print_answers::parsePrice(text);
    if (!again || again->price != price->price || again->currency != price->currency) std::abort();
  }
  if (const auto uuid = glz::print_answers::parseUploadUuid(text))
    if (!glz::print_answers::isUuid(*uuid)) std::abort();
  return 0;
}
