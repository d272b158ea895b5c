/*
 * Keeps one program-wide language state and swaps text tables in it. A language name leads to a
 * row, the row to a resource, and the parsed table replaces the old one only after parsing
 * succeeds. Init and SelectLanguage set the name and the initialized flag before they call
 * LoadLanguage, which takes the name from the state. Lookups then read the displayed table, or the
 * unshaped copy kept beside it for Arabic.
 */
#include "text/text_manager.h"

#include <fmt/format.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/shaper.h"
#include "platform/text/system_language.h"
#include "text/text_settings.h"
#include "text/text_table.h"

namespace glz {
namespace {

// English must stay first with id 0: LoadLanguage falls back to kLanguages[0] and takes id 0 to
// mean English. Ids 5 and 6 are also fixed in isAsian, and 11 must match kArabicId.
constexpr std::array<LanguageRow, 12> kLanguages{{
    {"English", "_localization/loc_EN", 0, "LanguageButtonEN"},
    {"French", "_localization/loc_FR", 1, "LanguageButtonFR"},
    {"Italian", "_localization/loc_IT", 2, "LanguageButtonIT"},
    {"Polish", "_localization/loc_PL", 3, "LanguageButtonPL"},
    {"German", "_localization/loc_DE", 4, "LanguageButtonDE"},
    {"Japanese", "_localization/loc_JP", 5, "LanguageButtonJP"},
    {"Chinese", "_localization/loc_CS", 6, "LanguageButtonCN"},
    {"Spanish", "_localization/loc_ES", 7, "LanguageButtonES"},
    {"Russian", "_localization/loc_RU", 8, "LanguageButtonRU"},
    {"Korean", "_localization/loc_KR", 9, "LanguageButtonKR"},
    {"Portuguese", "_localization/loc_PT", 10, "LanguageButtonPT"},
    {"Arabic", "_localization/loc_AR", 11, "LanguageButtonAR"},
}};

struct State {
  TextManager::Table l;
  TextManager::Table logical;  // a right-to-left table as written; empty otherwise
  bool hasTable = false;
  std::string selected_language;
  // Id of the table in l, not of the requested name: an unknown name that falls back to English
  // keeps its name above but gets id 0 here. It is -1 until a table has parsed.
  int selected_language_id = -1;
  bool initialized = false;
  bool notifying = false;  // onLanguageLoaded listeners are running
  Signal<> loaded;
};

State& state() {
  // Built on first call, so code running during static initialization can already use it.
  static State s;
  return s;
}

}  // namespace

const std::array<LanguageRow, 12>& TextManager::languages() { return kLanguages; }

// The match is exact, including case. The pointer refers to the constant array and stays valid for
// the whole run; an unknown name gives null.
const LanguageRow* TextManager::findLanguage(std::string_view name) {
  for (auto& row : kLanguages)
    if (row.name == name) return &row;
  return nullptr;
}

const LanguageRow* TextManager::findLanguageByButton(std::string_view button) {
  for (auto& row : kLanguages)
    if (row.button == button) return &row;
  return nullptr;
}

void TextManager::Init() {
  State& s = state();
  s.selected_language = Prefs::HasKey(kSelectedLanguageKey) ? Prefs::GetString(kSelectedLanguageKey)
                                                            : SystemLanguage::name();
  // Settled before the load: a listener of the load that looks a text up
  // reads the fresh table instead of starting Init over again.
  s.initialized = true;
  LoadLanguage();
}

void TextManager::LoadLanguage() {
  State& s = state();
  const LanguageRow* row = findLanguage(s.selected_language);
  std::shared_ptr<TextAsset> asset = row ? Resources::loadText(row->resource) : nullptr;
  if (!asset) {
    if (row)
      Log::warning(fmt::format("TextManager: no table \"{}\" for {}; English is used", row->resource, row->name));
    row = &kLanguages[0];
    asset = Resources::loadText(row->resource);
  }
  Table fresh;
  bool parsed = false;
  if (asset && !asset->text.empty()) {
    parsed = parseTextTable(row->resource, asset->text, fresh);
    // If German is broken while Polish is loaded, Polish and id 3 stay; with no earlier table,
    // English is loaded. The id test avoids parsing a broken English table twice.
    if (!parsed && !s.hasTable && row->id != 0) {
      // Nothing to keep from before: English stands in for the broken table.
      row = &kLanguages[0];
      asset = Resources::loadText(row->resource);
      parsed = asset && !asset->text.empty() && parseTextTable(row->resource, asset->text, fresh);
    }
  } else if (!asset) {
    Log::error(fmt::format("TextManager: the English table \"{}\" is missing", kEnglishTable));
  }
  // A table that did not parse leaves the previous one, with its language id,
  // in place: shaping it again would undo the shaping.
  if (parsed) {
    s.logical.clear();
    if (row->id == kArabicId) {
      // Copied before the loop, which overwrites the texts of fresh with their shaped form.
      s.logical = fresh;
      for (auto& [id, text] : fresh) text = TextShaper::shapeRightToLeft(text);
    }
    s.l = std::move(fresh);
    s.hasTable = true;
    s.selected_language_id = row->id;
  }
  // A listener that loads again gets its table, but the round of listeners
  // already running is not started over inside itself.
  if (s.notifying) return;
  // Clears the flag on scope exit, so a listener that throws cannot leave later loads silent.
  struct Notifying {
    bool& on;
    explicit Notifying(bool& flag) : on(flag) { on = true; }
    ~Notifying() { on = false; }
  } notifying(s.notifying);
  // Also reached when parsing failed and the previous table stayed.
  s.loaded.emit();
}

std::optional<std::string> TextManager::GetStringByID(std::string_view id) {
  State& s = state();
  // Listeners of a load read the table just loaded.
  if (!s.initialized && !s.notifying) Init();
  if (!s.hasTable) return std::nullopt;
  auto it = s.l.find(id);
  if (it == s.l.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> TextManager::GetLogicalStringByID(std::string_view id) {
  State& s = state();
  // Only an Arabic load fills this table; for other languages the displayed text already is the
  // written one.
  if (s.logical.empty()) return GetStringByID(id);
  auto it = s.logical.find(id);
  if (it == s.logical.end()) return std::nullopt;
  return it->second;
}

bool TextManager::isAsian() {
  // Tests the loaded table, so Japanese shown through the English fallback counts as not Asian.
  // Korean, id 9, is not included either.
  int id = state().selected_language_id;
  return id == 5 || id == 6;
}

void TextManager::SelectLanguage(std::string_view language) {
  State& s = state();
  s.selected_language = std::string(language);
  Prefs::SetString(kSelectedLanguageKey, language);
  s.initialized = true;
  LoadLanguage();
  // Must follow the load, because captions fetch their texts from the new table.
  TextSettings::UpdateAll();
}

std::string TextManager::getSelectedLanguage() { return state().selected_language; }

void TextManager::ApplyStartLanguage() {
  State& s = state();
  std::string forced = Settings::get("start_language");
  if (!forced.empty()) {
    if (findLanguage(forced)) {
      SelectLanguage(forced);
      return;
    }
    Log::warning(fmt::format("TextManager: start_language \"{}\" is not one of the languages; it is ignored", forced));
  }
  std::string wanted =
      Prefs::HasKey(kSelectedLanguageKey) ? Prefs::GetString(kSelectedLanguageKey) : SystemLanguage::name();
  // The wanted language is already loaded, so neither the load nor the caption refresh is
  // repeated.
  if (s.initialized && s.hasTable && wanted == s.selected_language) return;
  Init();
  TextSettings::UpdateAll();
}

int TextManager::selectedLanguageId() { return state().selected_language_id; }
bool TextManager::initialized() { return state().initialized; }
bool TextManager::hasTable() { return state().hasTable; }
const TextManager::Table& TextManager::table() { return state().l; }

// Listeners stay connected and the stored preference is kept, so the next GetStringByID runs Init
// and picks that choice up again.
void TextManager::Reset() {
  State& s = state();
  s.l.clear();
  s.logical.clear();
  s.hasTable = false;
  s.selected_language.clear();
  s.selected_language_id = -1;
  s.initialized = false;
  s.notifying = false;
}

Signal<>& TextManager::onLanguageLoaded() { return state().loaded; }

}  // namespace glz
