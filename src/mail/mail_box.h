#pragma once
// MailBox: the customer-mail catalogue (Email children designed in the
// mailbox prefab, in story order) and the player's received list.
//
// Store keys of the mailbox: "UnlockedEmails" (received catalogue indices,
// each followed by a comma, in order of receipt: "0,1,2,"), "MailBox_MailsNo"
// (its length) and each mail's identifier (1 = unlocked). The newest mail,
// its read mark and the order outcome are game-state keys (SaveGame).
//
// The inventory reaches the mailbox through InventoryMailPort; the main menu
// runs MailProgression every time it has arrived.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/menu_ports.h"
#include "economy/inventory.h"
#include "platform/core/engine.h"
#include "platform/text/font.h"

namespace glz {

class Email;

class MailBox : public Component, public Manager<MailBox>, public InventoryMailPort, public MailProgressionPort {
  GLZ_COMPONENT(MailBox)
public:
  static constexpr const char* kUnlockedEmailsKey = "UnlockedEmails";
  static constexpr const char* kMailsNoKey = "MailBox_MailsNo";
  // Analytics event of a new mail, followed by the new newest position.
  static constexpr const char* kUnlockEvent = "Mail odblokowany ";

  // ---- designer values ----
  std::vector<Email*> Mails;     // the catalogue, in story order
  std::vector<Email*> mail_box;  // the catalogue in use (Mails)
  std::shared_ptr<Font> EmailFont;  // the mail page's font; none: the default font

  // ---- received list ----
  // Builds the list from the unlocked mails, once (while it is empty).
  void createMailList() override;
  // Receives the catalogue mail of that identifier (unknown names: nothing).
  void AddMail(std::string_view name);
  // Catalogue index of an identifier, or -1.
  int FindMailIndexByName(std::string_view name) const;
  // Appends a mail after the ones received, without marking its key (console).
  void InsertAfterCurrentMail(std::string_view name);
  // Sets a catalogue mail's Unlocked flag only.
  void UnlockMail(int index);
  int getMailsNo() override { return MailsNo(); }
  // The catalogue mail at a position of the received list (null for an empty
  // catalogue). An empty list means the first mail; a position past the list
  // is taken as a catalogue index; the index is clamped to the catalogue.
  Email* getMail(int position) override;
  Email* getCurrentMail();
  // Catalogue index at a received position (same fallbacks as getMail).
  int catalogueIndexAt(int position) const;
  int catalogueSize() const { return int(mail_box.size()); }

  // Every glyph the mail page may lay out: the digits, then each mail's text
  // and both replies.
  std::string GetAllMailsString();
  // Asks the mail font for those glyphs, so its atlas does not change under
  // a laid-out mail.
  void PrepareGlyphs();
  // Every catalogue mail back to its designed Unlocked flag (console, on quit).
  void ResetAll();

  // ---- progression, run when the main menu has arrived ----
  // May give the next mail: when the newest one has been read, its pot
  // conditions are met and, for an order, it was accepted. At the last mail
  // the all-mails achievement is submitted instead. Then the inventory's
  // current mail is brought up to date. Returns whether a mail arrived.
  bool MailProgression();
  void RunMailProgression() override { MailProgression(); }
  // The main menu shows the new-mail notice: the newest mail is unread, no
  // mail was ever viewed, or a reply waits.
  static bool isNewMailSignalled();
  // How many news the badge on the mail button counts: the mails received
  // since the newest one viewed (the first mail while none was ever viewed),
  // plus one while a customer's reply waits. 0 exactly when nothing is signalled.
  static int newMailCount();
  // The newest mail has been viewed.
  static bool newestRead();

  static int MailsNo();
  static void MailsNo(int n);

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  std::vector<Email*>& catalogue();
  void appendReceived(int index);
  Connection<> languageListener_;
};

}  // namespace glz
