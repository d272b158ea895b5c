/*
 * Stores the received mails as a comma-separated string of catalogue indices in the preferences,
 * beside a separate count, and turns a position in that string into a catalogue mail. At start the
 * list is seeded from the mails that are unlocked; later additions go to its end, so string and
 * count have to change together. Progression moves the newest position, held in SaveGame, one step
 * along the list when the current mail's conditions are met. The badge count compares that
 * position with the read mark.
 */
#include "mail/mail_box.h"

#include <algorithm>
#include <charconv>

#include "controls/sound_cues.h"
#include "mail/email.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"
#include "text/text_manager.h"

namespace glz {

GLZ_REGISTER(MailBox, Component) {
  t.field("Mails", &MailBox::Mails);
  t.field("mail_box", &MailBox::mail_box);
  t.field("EmailFont", &MailBox::EmailFont);
  t.method("createMailList", &MailBox::createMailList);
  t.method("ResetAll", &MailBox::ResetAll);
  t.method("PrepareGlyphs", &MailBox::PrepareGlyphs);
  t.method("MailProgression", &MailBox::MailProgression);
}

int MailBox::MailsNo() { return Prefs::GetInt(kMailsNoKey, 0); }
void MailBox::MailsNo(int n) { Prefs::SetInt(kMailsNoKey, n); }

// Fills the working list on first use, so a call that comes before awake still finds the
// catalogue. The const lookups cannot fill it and pick Mails themselves while it is empty.
std::vector<Email*>& MailBox::catalogue() {
  if (mail_box.empty()) mail_box = Mails;
  return mail_box;
}

void MailBox::awake() {
  catalogue();
  // The callback captures this, which is why onDestroy replaces the connection with an empty one.
  languageListener_ = Connection<>(TextManager::onLanguageLoaded(), [this] { PrepareGlyphs(); });
}

void MailBox::start() {
  createMailList();
  PrepareGlyphs();
}

void MailBox::onDestroy() { languageListener_ = {}; }

// ---------------------------------------------------------------- received list

void MailBox::createMailList() {
  // A count other than zero means the list exists; building it again would append every unlocked
  // mail a second time.
  if (MailsNo() != 0) return;
  for (Email* mail : catalogue())
    if (mail && mail->isUnlocked()) AddMail(mail->identifier());
}

int MailBox::FindMailIndexByName(std::string_view name) const {
  const std::vector<Email*>& list = mail_box.empty() ? Mails : mail_box;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->identifier() == name) return int(i);
  return -1;
}

// String and count grow in one place so that they stay in step: "0,1," with count 2 and index 4
// becomes "0,1,4," with count 3. The index is not checked here; callers pass one that
// FindMailIndexByName found.
void MailBox::appendReceived(int index) {
  std::string list = Prefs::GetString(kUnlockedEmailsKey);
  list += std::to_string(index);
  list += ',';
  Prefs::SetString(kUnlockedEmailsKey, list);
  MailsNo(MailsNo() + 1);
}

void MailBox::AddMail(std::string_view name) {
  const int index = FindMailIndexByName(name);
  if (index < 0) return;
  appendReceived(index);
  Prefs::SetInt(name, 1);
  catalogue()[size_t(index)]->setUnlocked(true);
}

void MailBox::InsertAfterCurrentMail(std::string_view name) {
  const int index = FindMailIndexByName(name);
  if (index < 0) return;
  catalogue()[size_t(index)]->setUnlocked(true);
  // While the list is empty only the flag is set. Appending would make this mail position 0, where
  // an empty list stands for the first catalogue mail.
  if (!Prefs::GetString(kUnlockedEmailsKey).empty()) appendReceived(index);
}

void MailBox::UnlockMail(int index) {
  std::vector<Email*>& list = catalogue();
  if (index < 0 || index >= int(list.size()) || !list[size_t(index)]) return;
  list[size_t(index)]->setUnlocked(true);
}

int MailBox::catalogueIndexAt(int position) const {
  const std::vector<Email*>& list = mail_box.empty() ? Mails : mail_box;
  const std::string received = Prefs::GetString(kUnlockedEmailsKey);
  int index = 0;
  if (!received.empty()) {
    index = position;  // past the list: the position itself
    int entry = 0;
    size_t start = 0;
    // With "0,3,5," position 1 gives 3, while position 4 meets no entry and stays 4 until the
    // final clamp. The trailing comma makes no empty fourth entry, because start then equals the
    // size and the loop ends.
    while (start < received.size()) {
      size_t end = received.find(',', start);
      if (end == std::string::npos) end = received.size();
      if (entry == position) {
        int value = 0;
        const char* first = received.data() + start;
        const char* last = received.data() + end;
        // A damaged entry reads as the first mail rather than a wrong one.
        auto [ptr, ec] = std::from_chars(first, last, value);
        // The number has to fill the whole entry: "3x" parses as 3 but stops before the end, so it
        // counts as damaged.
        index = (ec == std::errc() && ptr == last) ? value : 0;
        break;
      }
      ++entry;
      start = end + 1;
    }
  }
  if (list.empty()) return -1;
  return std::clamp(index, 0, int(list.size()) - 1);
}

Email* MailBox::getMail(int position) {
  const int index = catalogueIndexAt(position);
  return index < 0 ? nullptr : catalogue()[size_t(index)];
}

Email* MailBox::getCurrentMail() { return getMail(SaveGame::MaxMail()); }

// ---------------------------------------------------------------- glyphs

std::string MailBox::GetAllMailsString() {
  std::string all = "0123456789";
  for (Email* mail : catalogue()) {
    if (!mail) continue;
    all += TextManager::GetStringByID(mail->TrescID).value_or(std::string());
    for (order::ReplyBand band : {order::ReplyBand::Delighted, order::ReplyBand::Pleased, order::ReplyBand::Grudging,
                                  order::ReplyBand::Rejected})
      all += mail->replyFor(band);
  }
  return all;
}

// Runs at start and after each language load, because the gathered texts come from the language
// table in use.
void MailBox::PrepareGlyphs() {
  std::shared_ptr<Font> font = EmailFont ? EmailFont : Font::getDefault();
  if (!font) return;
  font->RequestCharactersInTexture(GetAllMailsString());
}

void MailBox::ResetAll() {
  for (Email* mail : catalogue()) {
    if (!mail) continue;
    (void)mail->isUnlocked();
    mail->reset();
  }
}

// ---------------------------------------------------------------- progression

bool MailBox::newestRead() {
  // The read mark's default (0) also reads as "the first mail was read", so
  // a game that has never shown a mail has not read its first one either.
  const int max_mail = SaveGame::MaxMail();
  return max_mail == SaveGame::ReadedMail() && (max_mail > 0 || SaveGame::FirstEmail() == 1);
}

bool MailBox::MailProgression() {
  bool arrived = false;
  const int last = catalogueSize() - 1;
  const int max_mail = SaveGame::MaxMail();
  if (max_mail < last) {
    // Only mails that are in the received list can become the newest one:
    // stepping past its end would be clamped back onto the same mail with
    // its outcome cleared, reopening an order that was already paid.
    Email* current = getMail(max_mail);
    // Positions count from 0, so with newest position 2 and three mails received, 3 < 3 fails and
    // nothing arrives until another mail is added.
    if (current && max_mail + 1 < MailsNo() &&
        SaveGame::SentDzbaneksNo() >= current->WarunekWyslanychDzbankow &&
        SaveGame::SoldDzbaneksNo() >= current->WarunekSprzedanychDzbankow &&
        (SaveGame::isMailReplied() == 1 || !current->isReply) && newestRead()) {
      // The pots counted so far belong to the mail just finished. The next one starts its
      // conditions from zero and its order unanswered.
      SaveGame::SentDzbaneksNo(0);
      SaveGame::SoldDzbaneksNo(0);
      SaveGame::isMailReplied(0);
      SaveGame::MaxMail(max_mail + 1);
      Log::info(kUnlockEvent + std::to_string(max_mail + 1));
      arrived = true;
      SoundCues::raise(SoundCue::Mail);
    }
  } else {
    achievements::MainMenuVisited(true);
  }
  // Comes after the position may have moved, so that the inventory is updated for the new mail.
  if (Inventory::instance) Inventory::instance->UpdateCurrentMail();
  return arrived;
}

bool MailBox::isNewMailSignalled() { return newMailCount() > 0; }

int MailBox::newMailCount() {
  const int newest = SaveGame::MaxMail(), read = SaveGame::ReadedMail();
  // Newest 4 and read 2 give 2, and a waiting reply makes it 3. The minimum of 1 keeps a read mark
  // ahead of the newest mail from giving zero or less.
  int count = newest != read ? std::max(1, newest - read) : (SaveGame::FirstEmail() == 0 ? 1 : 0);
  if (SaveGame::ReplyEmail() == 1) ++count;
  return count;
}

}  // namespace glz
