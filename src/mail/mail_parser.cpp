/*
 * Fetches the mail's text by its TrescID, splits it through parse and moves the parts into the
 * mail.
 */
#include "mail/mail_parser.h"

#include "mail/email.h"
#include "text/text_manager.h"

namespace glz {

void MailParser::Parse(Email& mail) {
  const std::string text = TextManager::GetStringByID(mail.TrescID).value_or(std::string());
  ParsedMail p = parse(text);
  mail.From = std::move(p.from);
  mail.Topic = std::move(p.topic);
  mail.Tresc = std::move(p.body);
}

}  // namespace glz
