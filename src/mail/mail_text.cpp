// The splitting of a mail text into sender, subject and body, apart from the
// catalogue lookup so that it can be checked on any text (a fuzz target).
#include <vector>

#include "mail/mail_parser.h"

namespace glz {

ParsedMail MailParser::parse(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Tables written on another system may carry "\r\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  ParsedMail out;
  if (!lines.empty()) out.from = lines[0];
  if (lines.size() > 1) out.topic = lines[1];
  if (lines.size() < 3) {
    out.body = "\n";
    return out;
  }
  out.body = "\n";
  out.body += lines[2];
  out.body += '\n';
  for (size_t i = 3; i < lines.size(); ++i) {
    out.body += "   ";
    out.body += lines[i];
    out.body += '\n';
  }
  return out;
}

}  // namespace glz
