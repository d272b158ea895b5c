/*
 * Works out which language the device uses. name() returns the pinned answer if there is one,
 * otherwise it goes through the locale variables in order and hands the first usable value to
 * fromLocale(), which looks its leading letters up in a fixed table. The pin is the only state,
 * shared by setOverride() and name().
 */
#include "platform/text/system_language.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace glz {
namespace {

// A static inside a function is built on first use, so the pin also works when asked for during
// static initialisation.
std::optional<std::string>& pinned() {
  static std::optional<std::string> p;
  return p;
}

struct Code {
  std::string_view code;
  std::string_view name;
};

// ISO 639-1 codes of the languages a device reports, as the engine names them.
constexpr Code kCodes[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

std::string SystemLanguage::fromLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // Stops at the first non-letter: "pt-BR" gives "pt". The cast matters because isalpha is
    // undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  }
  // The whole code must match, so "eng" or an empty code ends as "Unknown".
  for (auto& k : kCodes)
    if (k.code == code) return std::string(k.name);
  return "Unknown";
}

std::string SystemLanguage::name() {
  if (pinned()) return *pinned();
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view value(v);
    // LANGUAGE is a list of preferences, "de:en".
    value = value.substr(0, value.find(':'));
    // Neutral locales such as "C.UTF-8" name no language, so the next variable gets its turn.
    if (value.empty() || value == "C" || value.rfind("C.", 0) == 0 || value == "POSIX") continue;
    // The first usable variable decides, even when its language is not in the table: LANGUAGE=xx
    // with LANG=de gives "Unknown".
    return fromLocale(value);
  }
  return "Unknown";
}

// The name is stored as given and not checked against the table.
void SystemLanguage::setOverride(std::string_view language) {
  if (language.empty()) pinned().reset();
  else pinned() = std::string(language);
}

}  // namespace glz
