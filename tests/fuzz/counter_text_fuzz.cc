// Any bytes as a counter or the news version: a number or none, never a
// fault; a counter read is the text's one number (writing it back and reading
// that gives the same), and the news version is 0 where no counter reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/online_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = glz::readCounter(text);
  if (value) {
    if (glz::readCounter(std::to_string(*value)) != value) std::abort();
    if (glz::readNewsVersion(text) != *value) std::abort();
  } else if (glz::readNewsVersion(text) != 0) {
    std::abort();
  }
  return 0;
}
