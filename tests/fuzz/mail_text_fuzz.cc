// Any bytes as a customer mail's text: split into sender, subject and body
// by the documented layout, never a fault, and nothing of the text is lost
// but the line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mail/mail_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const glz::ParsedMail mail = glz::MailParser::parse(text);
  if (mail.body.empty() || mail.body.front() != '\n' || mail.body.back() != '\n') std::abort();
  if (mail.from.find('\n') != std::string_view::npos || mail.topic.find('\n') != std::string_view::npos) std::abort();
  if (mail.from.size() + mail.topic.size() + mail.body.size() + 4 < text.size()) std::abort();
  return 0;
}
