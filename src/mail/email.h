#pragma once
// Email: one mail of the customer-mail catalogue, designed in the mailbox
// prefab. The object's name is the mail's identifier: it names the mail's
// folder of resources ("_emails/English/<identifier>/") and the store key
// that marks the mail as unlocked.
//
// The text of TrescID is "sender\nsubject\nbody line\nbody line...";
// MailParser splits it (see mail_parser.h). Body and replies are format
// texts whose argument {0} is the reward.
#include <optional>
#include <string>
#include <string_view>

#include "mail/order_score.h"
#include "platform/core/engine.h"

namespace glz {

class Email : public Component {
  GLZ_COMPONENT(Email)
public:
  // Folder of the mail resources; "English" whatever the language.
  static constexpr std::string_view kResourceFolder = "_emails/English/";
  static constexpr std::string_view kPotFile = "dzbanek";
  static constexpr std::string_view kMailSaveKey = "mail_save";

  // ---- designer values, in declaration order ----
  std::string TrescID;
  std::string PictureName;  // "_emails/" + PictureName (+ "_a" for the mask)
  bool isReply = false;     // expects an answer: has replies, the outcome gates the next mail
  bool isPhoto = false;     // an order: photo and ordered pot
  int WarunekWyslanychDzbankow = 0;
  int WarunekSprzedanychDzbankow = 0;
  int KasaZaZamowienie = 0;
  bool Unlocked = true;
  bool UnlockQuests = false;
  // What the customer judges: "shape", "decoration" or "both" (an order's
  // data says it; the ordered pot shows it).
  std::string Judges = "both";
  // Filled by MailParser.
  std::string From, Topic, Tresc;

  // The identifier (the object's name).
  const std::string& identifier() const { return name(); }

  std::string getFrom();
  std::string getTopic();
  // The body formatted with the reward (also kept in Tresc).
  std::string getTresc();
  // Accepted and rejected replies, formatted; empty when the table has none.
  // The accepted reply is the one of the band the sent pot's judged score
  // fell in (delighted, pleased, grudging); a band without a text, or a mail
  // sent before scores were kept, gets the plain accepted reply.
  std::string getOdpowiedz();
  std::string getOdpowiedzNegatywna();
  // The reply of a band, formatted; "" when the table has none.
  std::string replyFor(order::ReplyBand band) const;

  // What the customer judges (Judges read; an unknown word is logged once and counts as both).
  order::Judges judges() const;
  // The judged score of the pot last sent for this order (0 ... 200), or -1.
  int sentScore() const;
  void setSentScore(float judged) const;
  static std::string sentScoreKey(std::string_view identifier) {
    return std::string(kSentScoreKey) + std::string(identifier);
  }
  static constexpr std::string_view kSentScoreKey = "reply_score_";

  // The Unlocked flag, else the identifier's store key is 1.
  bool isUnlocked() const;
  // Sets the Unlocked flag (the designed value is kept for reset).
  void setUnlocked(bool unlocked);
  // Unlocked back to its value when the scene was loaded.
  void reset();
  // The ordered pot's record text ("" when the mail has none).
  std::string Dzbanek() const { return GetText(kPotFile); }
  // Stores the ordered pot under "mail_save".
  void SaveIt();
  // The text resource "_emails/English/" + identifier + "/" + file_name; ""
  // when missing.
  std::string GetText(std::string_view file_name) const;

  // The stem of the reply ids.
  static std::string positiveReplyId(std::string_view tresc_id) { return std::string(tresc_id) + "_POS"; }
  static std::string negativeReplyId(std::string_view tresc_id) { return std::string(tresc_id) + "_NEG"; }

  void awake() override;

private:
  std::string reply(const std::string& id) const;
  std::optional<bool> design_unlocked_;
};

}  // namespace glz
