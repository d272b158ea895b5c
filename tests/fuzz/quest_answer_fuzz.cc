// Any bytes as the quests service's answer for a day: a quest or a reason,
// never a fault; the ids of a quest taken are portal ids (or empty), so they
// are safe in an address, and the upload answer reader agrees with itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/online_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto quest = glz::readQuestAnswer(text, error)) {
    for (const std::string* id : {&quest->user, &quest->pot})
      if (!id->empty() && !glz::isPortalId(*id)) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal says why
  }
  if (glz::uploadAccepted(text) != glz::uploadAccepted(text)) std::abort();
  return 0;
}
