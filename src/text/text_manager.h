#pragma once
// Localisation: one JSON table per language under "_localization/", text ids
// to texts. TextManager is a static service: it loads the selected
// language's table, answers lookups and switches languages at run time,
// refreshing every caption (TextSettings) on a switch. Arabic tables are
// shaped for right-to-left display as they load.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/reflect.h"
#include "platform/core/signal.h"
#include "text/text_table.h"

namespace glz {

struct LanguageRow {
  std::string_view name;      // stored and compared name
  std::string_view resource;  // table resource
  int id;                     // selected_language_id
  std::string_view button;    // language button of the language page
};

class TextManager {
public:
  using Table = TextTable;

  static constexpr std::string_view kEnglishTable = "_localization/loc_EN";
  static constexpr int kArabicId = 11;

  // The twelve languages, in id order.
  static const std::array<LanguageRow, 12>& languages();
  static const LanguageRow* findLanguage(std::string_view name);
  static const LanguageRow* findLanguageByButton(std::string_view button);

  // selected_language = the stored choice ("SelectedLanguage"), else the
  // device's language; then loads its table. Stores nothing.
  static void Init();
  // Loads the table of selected_language (English for any other name or a
  // missing table); an Arabic table is shaped; listeners of
  // onLanguageLoaded then run (the mailbox prepares its glyphs there) and
  // look texts up in the fresh table. A load asked for by one of those
  // listeners installs its table without telling the listeners again.
  static void LoadLanguage();
  // The text of an id; none without a table or for an unknown id. Runs Init
  // first when it has not run.
  static std::optional<std::string> GetStringByID(std::string_view id);
  // The same text as written in its table, before a right-to-left table is
  // shaped for display: a text with arguments is filled in this order and
  // shaped after, so that numbers and names take their places in the line.
  static std::optional<std::string> GetLogicalStringByID(std::string_view id);
  // Japanese and Chinese are laid out character by character.
  static bool isAsian();
  // Selects, stores the choice, loads the table and refreshes every caption.
  static void SelectLanguage(std::string_view language);
  static std::string getSelectedLanguage();

  // The language the main scene starts in. The build setting
  // "start_language" forces one (and stores it, as a choice would); empty,
  // the player's stored choice stays, else the device's language, else
  // English.
  static void ApplyStartLanguage();

  static int selectedLanguageId();
  static bool initialized();
  static bool hasTable();
  static const Table& table();
  // Forgets the loaded table and the selection (tests; a fresh start).
  static void Reset();

  // Raised after every table load.
  static Signal<>& onLanguageLoaded();

  static constexpr const char* kSelectedLanguageKey = "SelectedLanguage";
};

}  // namespace glz
