/*
 * Supplies one mail's texts, its unlocked state and the score of the pot sent for it. Sender,
 * subject and body are filled in by MailParser, while replies are looked up in TextManager under
 * ids built from TrescID. The unlocked state joins a flag in memory with a Prefs key, and the
 * score is kept in Prefs alone.
 */
#include "mail/email.h"

#include <algorithm>
#include <cmath>

#include "mail/mail_parser.h"
#include "platform/store/prefs.h"
#include "text/text_format.h"
#include "text/text_manager.h"

namespace glz {

GLZ_REGISTER(Email, Component) {
  t.field("TrescID", &Email::TrescID);
  t.field("PictureName", &Email::PictureName);
  t.field("isReply", &Email::isReply);
  t.field("isPhoto", &Email::isPhoto);
  t.field("WarunekWyslanychDzbankow", &Email::WarunekWyslanychDzbankow);
  t.field("WarunekSprzedanychDzbankow", &Email::WarunekSprzedanychDzbankow);
  t.field("KasaZaZamowienie", &Email::KasaZaZamowienie);
  t.field("Unlocked", &Email::Unlocked);
  t.field("UnlockQuests", &Email::UnlockQuests);
  t.field("Judges", &Email::Judges);
  t.field("From", &Email::From);
  t.field("Topic", &Email::Topic);
  t.field("Tresc", &Email::Tresc);
  t.method("SaveIt", &Email::SaveIt);
}

void Email::awake() {
  // Keeps a value that setUnlocked() may have recorded before the object woke.
  if (!design_unlocked_) design_unlocked_ = Unlocked;
}

std::string Email::getFrom() {
  MailParser::Parse(*this);
  return From;
}

std::string Email::getTopic() {
  MailParser::Parse(*this);
  return Topic;
}

std::string Email::getTresc() {
  MailParser::Parse(*this);
  Tresc = formatText(Tresc, std::to_string(KasaZaZamowienie));
  return Tresc;
}

std::string Email::reply(const std::string& id) const {
  const std::optional<std::string> text = TextManager::GetStringByID(id);
  // A missing text and an empty one both give "", which getOdpowiedz() takes as the sign to fall
  // back.
  if (!text || text->empty()) return {};
  return formatText(*text, std::to_string(KasaZaZamowienie));
}

std::string Email::replyFor(order::ReplyBand band) const {
  return reply(TrescID + std::string(order::replySuffix(band)));
}

std::string Email::getOdpowiedz() {
  const int score = sentScore();
  if (score >= 0) {
    const order::ReplyBand band = order::replyBandFor(float(score));
    // A score in the rejected band picks no band text, because this method serves the accepted
    // reply only.
    if (band != order::ReplyBand::Rejected) {
      std::string text = replyFor(band);
      if (!text.empty()) return text;
    }
  }
  return reply(positiveReplyId(TrescID));
}

order::Judges Email::judges() const {
  bool known = true;
  const order::Judges j = order::judgesFromName(Judges, &known);
  if (!known) {
    static std::string warned;
    if (warned != identifier()) Log::warning("Email: " + identifier() + " judges '" + Judges + "'; shape and decoration count");
    warned = identifier();
  }
  return j;
}

int Email::sentScore() const { return Prefs::GetInt(sentScoreKey(identifier()), -1); }

// A score of 140.2 is stored as 141 and 140.0 as 140. The clamp turns -3 into 0, so a stored score
// cannot be mistaken for the -1 that means none.
void Email::setSentScore(float judged) const {
  // Rounded up, so a stored score is above 140 exactly when the pot was accepted.
  Prefs::SetInt(sentScoreKey(identifier()), int(std::ceil(std::clamp(judged, 0.0f, 200.0f))));
}
std::string Email::getOdpowiedzNegatywna() { return reply(negativeReplyId(TrescID)); }

bool Email::isUnlocked() const { return Unlocked || Prefs::GetInt(identifier(), 0) == 1; }

// Changes the flag in memory only. With false, isUnlocked() still answers true while the store key
// is 1.
void Email::setUnlocked(bool unlocked) {
  if (!design_unlocked_) design_unlocked_ = Unlocked;
  Unlocked = unlocked;
}

void Email::reset() {
  // Without a recorded value the flag stays as it is; the store key is not touched either way.
  if (design_unlocked_) Unlocked = *design_unlocked_;
}

void Email::SaveIt() { Prefs::SetString(kMailSaveKey, Dzbanek()); }

// For a mail named "m1", the file "dzbanek" is looked up as "_emails/English/m1/dzbanek".
std::string Email::GetText(std::string_view file_name) const {
  std::string path(kResourceFolder);
  path += identifier();
  path += '/';
  path += file_name;
  auto asset = Resources::loadText(path);
  return asset ? asset->text : std::string();
}

}  // namespace glz
