#pragma once
// Splits a mail text into sender, subject and body. Lines are separated by
// line feeds: line 1 the sender, line 2 the subject, the rest the body, one
// paragraph per line. The body is laid out as: a line feed, the first body
// line and a line feed, then each further line indented by three spaces and
// ended by a line feed. With fewer than three lines the body is one line feed.
#include <string>
#include <string_view>

namespace glz {

class Email;

struct ParsedMail {
  std::string from;
  std::string topic;
  std::string body;  // unformatted
};

class MailParser {
public:
  static ParsedMail parse(std::string_view text);
  // Looks the mail's text up in the localisation table (none: empty) and
  // fills From, Topic and Tresc (unformatted).
  static void Parse(Email& mail);
};

}  // namespace glz
