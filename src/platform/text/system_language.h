#pragma once
// The device's language, named as the localisation tables name languages
// ("English", "German", "Japanese", ...). On the desktop it comes from the
// locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); "Unknown" when
// none is set or it names no language known here.
#include <string>
#include <string_view>

namespace glz {

class SystemLanguage {
public:
  static std::string name();
  // "de_DE.UTF-8" -> "German", "pt-BR" -> "Portuguese", "C" -> "Unknown".
  static std::string fromLocale(std::string_view locale);
  // Tests and the command line pin the answer; an empty name unpins it.
  static void setOverride(std::string_view language);
};

}  // namespace glz
