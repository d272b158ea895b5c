// Any bytes as a localisation table: read or refused with a log line, never
// a fault; every text it holds goes through what the game does with it at
// load and on screen: right-to-left shaping (the Arabic table), UTF-8
// decoding for the glyphs, and the split of a mail text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mail/mail_parser.h"
#include "platform/core/log.h"
#include "platform/text/shaper.h"
#include "platform/text/utf8.h"
#include "text/text_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  glz::Log::setConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  glz::TextTable table;
  if (!glz::parseTextTable("_localization/loc_FUZZ", text, table)) return 0;
  std::u32string glyphs;
  for (const auto& [id, value] : table) {
    const std::string shaped = glz::TextShaper::shapeRightToLeft(value);
    glz::utf8::decode(shaped, glyphs);
    glz::utf8::decode(value, glyphs);
    (void)glz::TextShaper::startsRightToLeft(glyphs);
    const glz::ParsedMail mail = glz::MailParser::parse(value);
    if (mail.body.empty() || mail.body.front() != '\n') std::abort();
  }
  return 0;
}
