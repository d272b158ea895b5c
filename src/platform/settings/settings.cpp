/*
 * Holds the program's settings as one table of texts, each with the layer it came from. load()
 * starts from the built-in defaults and lays the settings file, the environment and the command
 * line over them in that order; a later layer replaces an earlier one. The local portal's file
 * comes last, yet fills only keys still at their default. Readers convert the text when asked, and
 * set() changes a value until the next load() or reset().
 */
#include "platform/settings/settings.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace glz {
namespace {

// This list decides which keys count as known. Other keys are still stored when a file or --set
// names them, but with a warning.
struct Default {
  const char* key;
  const char* value;
};

// The build's defaults. Service addresses are empty until a build or a
// player's settings file names them; the secrets must stay empty here.
constexpr std::array kDefaults{
    Default{"portal.base_url", ""},
    Default{"quests.base_url", ""},
    Default{"news.base_url", ""},
    Default{"news.test_base_url", ""},
    Default{"quests.active", ""},
    Default{"print.base_url", ""},
    Default{"viewer.pot", ""},  // the pot a viewer without a hosting page shows, "<user>/<pot>"
    Default{"maker.web_url", ""},
    Default{"help.url", ""},
    Default{"store.url", ""},
    Default{"start_language", ""},
    Default{"service.mail_domain", ""},  // appended to the host's customer-service mail name
    Default{"console", ""},              // the developer console over the workshop (--console)
    Default{"portal.upload_salt", ""},
    Default{"portal.upload_second_salt", ""},
    Default{"counters.key", ""},
    Default{"print.api_key", ""},
};

// The source is kept beside the text because an empty text may have been set on purpose;
// applyLocalPortal tells the two cases apart by it.
struct Value {
  std::string text;
  SettingSource source = SettingSource::Default;
};

using Table = std::map<std::string, Value, std::less<>>;

Table defaults() {
  Table t;
  for (const Default& d : kDefaults) t.emplace(d.key, Value{d.value, SettingSource::Default});
  return t;
}

// Built on first use, so it does not depend on the order of static initialisation. Callers get the
// live table, so changes must not run alongside reads on another thread.
Table& table() {
  static Table t = defaults();
  return t;
}

bool known(std::string_view key) {
  for (const Default& d : kDefaults)
    if (key == d.key) return true;
  return false;
}

// Replaces text and source without comparing layers: the last call wins. Precedence therefore
// rests entirely on the order of calls in load().
void put(std::string_view key, std::string value, SettingSource source) {
  Table& t = table();
  auto it = t.find(key);
  if (it == t.end()) it = t.emplace(std::string(key), Value{}).first;
  it->second = Value{std::move(value), source};
}

void applyFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Having no settings file is normal and is passed over without a message.
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error(fmt::format(
        "Settings: \"{}\" is not a JSON object of settings; it is ignored", file.string()));
    return;
  }
  // Keys are full dotted names at the top level. A nested object such as {"portal": {"base_url":
  // "x"}} is refused as not a plain value.
  for (const auto& [key, v] : doc.items()) {
    std::string text;
    // Everything becomes text, so the number 8080 is stored as "8080". A null stores an empty text
    // that still counts as set by the file.
    if (v.is_string()) text = v.get<std::string>();
    else if (v.is_boolean()) text = v.get<bool>() ? "true" : "false";
    else if (v.is_number()) text = v.dump();
    else if (v.is_null()) text.clear();
    else {
      Log::warning(fmt::format("Settings: \"{}\" in \"{}\" is not a plain value; ignored", key,
                               file.string()));
      continue;
    }
    if (!known(key))
      Log::warning(fmt::format("Settings: unknown key \"{}\" in \"{}\"", key, file.string()));
    put(key, std::move(text), SettingSource::File);
  }
}

// Looks up each key already in the table, including unknown ones the settings file added, so this
// has to run after applyFile. The array must end with a null pointer.
void applyEnvironment(const char* const* env) {
  if (!env) return;
  // Names are derived from the keys: the mapping back would be ambiguous
  // ("upload_salt" holds an underscore of its own).
  for (auto& [key, value] : table()) {
    const std::string name = Settings::environmentName(key);
    for (const char* const* e = env; *e; ++e) {
      std::string_view entry(*e);
      // The '=' must follow the name directly; otherwise a longer variable that begins with the
      // same name would match too. "NAME=" sets an empty value.
      if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
          entry[name.size()] == '=') {
        value = Value{std::string(entry.substr(name.size() + 1)), SettingSource::Environment};
      }
    }
  }
}

void applyOverrides(const std::vector<std::string>& overrides) {
  for (const std::string& o : overrides) {
    // Splits at the first '=', so a value may contain more of them: "quests.active=a=b" sets
    // "a=b". An empty key is refused.
    auto eq = o.find('=');
    if (eq == std::string::npos || eq == 0) {
      Log::warning(fmt::format("Settings: ignored --set \"{}\" (expected key=value)", o));
      continue;
    }
    std::string_view key = std::string_view(o).substr(0, eq);
    if (!known(key)) Log::warning(fmt::format("Settings: unknown key \"{}\" in --set", key));
    put(key, o.substr(eq + 1), SettingSource::CommandLine);
  }
}

// The file a portal started on this machine writes (its address and the
// secrets it made). It fills only what no other layer set, and only while the
// player's settings name no other portal, so the local secrets never go to
// someone else's server.
void applyLocalPortal(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error(fmt::format("Settings: \"{}\" is not a JSON object of settings; it is ignored", file.string()));
    return;
  }
  const auto base = doc.find("portal.base_url");
  if (base == doc.end() || !base->is_string()) return;
  // Reads the result of the other layers, which is why this function must run after them.
  const std::string chosen = Settings::get("portal.base_url");
  // An exact text comparison: the same address with a trailing slash counts as another portal, and
  // nothing is taken from the file.
  if (!chosen.empty() && chosen != base->get<std::string>()) return;
  for (const auto& [key, v] : doc.items()) {
    // The source is tested, not the text, so a key that another layer set to empty stays empty.
    // Unknown keys and values that are not strings are skipped without a message.
    if (!known(key) || !v.is_string() || Settings::source(key) != SettingSource::Default) continue;
    put(key, v.get<std::string>(), SettingSource::File);
  }
}

const char* sourceName(SettingSource s) {
  switch (s) {
    case SettingSource::Default: return "default";
    case SettingSource::File: return "settings file";
    case SettingSource::Environment: return "environment";
    case SettingSource::CommandLine: return "command line";
    case SettingSource::Code: return "code";
  }
  return "";
}

bool endsWith(std::string_view s, std::string_view tail) {
  // The size test comes first because the unsigned subtraction would wrap around for a shorter
  // text.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

void Settings::load(const std::filesystem::path& configDir, const char* const* env,
                    const std::vector<std::string>& overrides) {
  // Starts afresh, so values from an earlier load() or set() are lost.
  reset();
  if (!configDir.empty()) applyFile(configDir / kFileName);
  applyEnvironment(env);
  applyOverrides(overrides);
  if (!configDir.empty()) applyLocalPortal(configDir / kLocalPortalFileName);
}

void Settings::loadFromSystem(const std::vector<std::string>& overrides) {
  load(DataFolder::configFolder(), ::environ, overrides);
}

void Settings::reset() { table() = defaults(); }

// An unknown key and an unset one both give an empty text; has() does not tell them apart either.
std::string Settings::get(std::string_view key) {
  const Table& t = table();
  auto it = t.find(key);
  return it == t.end() ? std::string() : it->second.text;
}

int Settings::getInt(std::string_view key, int defaultValue) {
  const std::string v = get(key);
  int out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be a number that fits an int. "12px", " 12", "+5", an empty text and an
  // overflowing value all give the default.
  return ec == std::errc() && end == v.data() + v.size() && !v.empty() ? out : defaultValue;
}

// Ignores case, so "Yes" and "ON" count as true. An empty or unrecognised text gives the default.
bool Settings::getBool(std::string_view key, bool defaultValue) {
  std::string v = get(key);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
  if (v == "0" || v == "false" || v == "no" || v == "off") return false;
  return defaultValue;
}

bool Settings::has(std::string_view key) {
  const Table& t = table();
  auto it = t.find(key);
  return it != t.end() && !it->second.text.empty();
}

// Overrides every layer, and accepts unknown keys without a warning.
void Settings::set(std::string_view key, std::string_view value) {
  put(key, std::string(value), SettingSource::Code);
}

SettingSource Settings::source(std::string_view key) {
  const Table& t = table();
  auto it = t.find(key);
  return it == t.end() ? SettingSource::Default : it->second.source;
}

bool Settings::isSecret(std::string_view key) {
  // By the last part of the name, so that a secret added later is covered
  // without a list to keep in step.
  auto dot = key.rfind('.');
  std::string_view last = dot == std::string_view::npos ? key : key.substr(dot + 1);
  for (std::string_view word : {"key", "salt", "secret", "token", "password"}) {
    if (last == word) return true;
    // The word must stand alone after an underscore: "upload_salt" is a secret, "monkey" is not.
    if (endsWith(last, word) && last.size() > word.size() &&
        last[last.size() - word.size() - 1] == '_')
      return true;
  }
  return false;
}

// "portal.base_url" becomes the prefix followed by PORTAL_BASE_URL. Dots and underscores end up
// alike, so two keys differing only in that would share a variable.
std::string Settings::environmentName(std::string_view key) {
  std::string name = "GLAZELY_";
  for (char c : key)
    name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// In the map's sorted order, with unknown keys that were stored along the way.
std::vector<std::string> Settings::keys() {
  std::vector<std::string> out;
  for (const auto& entry : table()) out.push_back(entry.first);
  return out;
}

void Settings::logAll() {
  for (const auto& [key, v] : table()) {
    // For a secret the log tells only whether it is set, so a new secret needs a name that
    // isSecret() recognises.
    std::string shown = isSecret(key) ? (v.text.empty() ? "<not set>" : "<set>")
                                      : fmt::format("\"{}\"", v.text);
    Log::info(fmt::format("Settings: {} = {} ({})", key, shown, sourceName(v.source)));
  }
}

}  // namespace glz
