/*
 * Collects a name from the keyboard, filters it one UTF-8 character at a time and stores it in
 * Prefs beside a stable player id. Opening the entry loads the stored name and turns text entry
 * on; while it is open, each frame applies typed text and Backspace and redraws the name if it
 * changed. Return only presses the menu's Yes button, and the name is stored when Confirm is
 * called. Confirming and cancelling both close through End, which turns text entry off again.
 */
#include "online/portal_sign_in.h"

#include "controls/menu_ports.h"
#include "online/comunity_page.h"
#include "persistence/guid.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"

namespace glz {

GLZ_REGISTER(PortalSignIn, Component) {
  t.field("NameText", &PortalSignIn::NameText);
  t.method("BeginSignIn", &PortalSignIn::BeginSignIn);
  t.method("BeginEdit", &PortalSignIn::BeginEdit);
  t.method("onWylot", &PortalSignIn::onWylot);
}

namespace {

// The high bits of the first byte give the length: 0x41 gives 1, 0xC5 gives 2, 0xE2 gives 3 and
// 0xF0 gives 4.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;  // a stray continuation byte or no UTF-8 at all
}

// Calls f for every well-formed character of the text; broken bytes are skipped.
template <class F>
void forEachCharacter(std::string_view text, F f) {
  for (size_t i = 0; i < text.size();) {
    size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    bool ok = n > 0 && i + n <= text.size();
    // The length was checked against the rest of the text first, so a sequence cut off at the end
    // is not read past it.
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!ok) {
      // Skipping a single byte lets a good character right after a broken lead byte still be
      // found.
      ++i;
      continue;
    }
    f(text.substr(i, n));
    i += n;
  }
}

}  // namespace

// Expects one whole, non-empty UTF-8 sequence, as forEachCharacter delivers it: the second byte is
// read without a further length check.
bool PortalSignIn::allowedCharacter(std::string_view c) {
  if (c.size() == 1) {
    const char a = c[0];
    return (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9') || a == ' ' || a == '.' ||
           a == '-' || a == '_' || a == '\'';
  }
  // Beyond ASCII: letters of every script; the C1 controls (U+0080..U+009F)
  // and the line and paragraph separators are no part of a name.
  const auto b0 = static_cast<unsigned char>(c[0]);
  const auto b1 = static_cast<unsigned char>(c[1]);
  if (b0 == 0xC2 && b1 < 0xA0) return false;
  // The mask ignores the lowest bit, so E2 80 A8 and E2 80 A9 (U+2028 and U+2029) are both caught.
  if (c.size() == 3 && b0 == 0xE2 && b1 == 0x80 && (static_cast<unsigned char>(c[2]) & 0xFE) == 0xA8) return false;
  return true;
}

std::string PortalSignIn::cleanName(std::string_view text) {
  std::string out;
  int count = 0;
  bool space = false;
  forEachCharacter(text, [&](std::string_view c) {
    if (!allowedCharacter(c) || count >= kMaxLength) return;
    if (c == " ") {
      // A space is only remembered here and written when another character follows, so "  Jan   K
      // " becomes "Jan K".
      space = !out.empty();
      return;
    }
    if (space && count + 1 < kMaxLength) {
      out += ' ';
      ++count;
    }
    space = false;
    out += c;
    ++count;
  });
  return out;
}

std::string PortalSignIn::playerId() {
  std::string id = Prefs::GetString(ComunityPage::kUidKey, "");
  if (id.empty()) {
    id = newGuidName();
    Prefs::SetString(ComunityPage::kUidKey, id);
  }
  return id;
}

void PortalSignIn::begin(Mode mode) {
  mode_ = mode;
  open_ = true;
  typed_ = Prefs::GetString(ComunityPage::kNameKey, "");
  Input::setTextEntry(true);
  refreshText();
}

void PortalSignIn::End() {
  open_ = false;
  Input::setTextEntry(false);
}

void PortalSignIn::onWylot() { End(); }

bool PortalSignIn::Confirm() {
  const std::string name = cleanName(typed_);
  // A name of spaces alone cleans to nothing; the entry then stays open for more typing.
  if (name.empty()) return false;
  Prefs::SetString(ComunityPage::kNameKey, name);
  // Called for its side effect: it makes the id if there is none, so the Save below covers name
  // and id together.
  playerId();
  Prefs::Save();
  Log::info("Portal name set: " + name);
  if (ComunityPage* page = ComunityPage::instance) page->onFacebookNameSet();
  End();
  return true;
}

// The limit counts characters, not bytes, and includes what is already typed: with 22 present,
// only the first two allowed characters of a longer input are taken.
void PortalSignIn::type(std::string_view utf8) {
  int count = 0;
  forEachCharacter(typed_, [&](std::string_view) { ++count; });
  forEachCharacter(utf8, [&](std::string_view c) {
    if (count >= kMaxLength || !allowedCharacter(c)) return;
    typed_ += c;
    ++count;
  });
}

// Continuation bytes go first and then their lead byte, so one press removes a whole character
// such as the two bytes C5 BC.
void PortalSignIn::backspace() {
  while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) typed_.pop_back();
  if (!typed_.empty()) typed_.pop_back();
}

void PortalSignIn::refreshText() {
  if (NameText) NameText->text = ComunityPage::displayName(typed_) + "_";
}

void PortalSignIn::update() {
  if (!open_) return;
  const std::string& text = Input::inputString();
  bool changed = false;
  if (!text.empty()) {
    type(text);
    changed = true;
  }
  if (Input::getKeyDown(Key::Backspace)) {
    backspace();
    changed = true;
  }
  if (changed) refreshText();
  // Handled after the typed text, so characters that arrive in the same frame as Return are
  // already in the name.
  if (Input::getKeyDown(Key::Return))
    if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->HandleButton(Buttons::Yes);
}

}  // namespace glz
