#pragma once
// Settings of the build: base URLs of the online services, web links, the
// forced start language and the services' secrets. Each layer overrides the
// one before: build defaults < settings.json in the config folder <
// GLAZELY_* environment variables < --set key=value on the command line.
// Below them all lies portal.json, written by a community portal started on
// this machine: it is used only while no layer names another portal.
// Secrets have no value in the source; they come from the file or the
// environment only and their values are never logged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

enum class SettingSource { Default, File, Environment, CommandLine, Code };

class Settings {
public:
  // Starts again from the build defaults and applies the layers. `env`
  // is a null-terminated "NAME=value" array (may be null); `overrides` are
  // the "key=value" texts of --set.
  static void load(const std::filesystem::path& configDir, const char* const* env,
                   const std::vector<std::string>& overrides);
  // The same with the user's config folder and the process environment.
  static void loadFromSystem(const std::vector<std::string>& overrides);
  // Back to the build defaults alone.
  static void reset();

  // Empty for an unknown key.
  static std::string get(std::string_view key);
  static int getInt(std::string_view key, int defaultValue = 0);
  // "1", "true", "yes", "on" and "0", "false", "no", "off" (any case).
  static bool getBool(std::string_view key, bool defaultValue = false);
  // Whether the key has a non-empty value.
  static bool has(std::string_view key);
  // Sets a value above every layer (flags handled in code, tests).
  static void set(std::string_view key, std::string_view value);
  static SettingSource source(std::string_view key);

  static bool isSecret(std::string_view key);
  // "portal.base_url" -> "GLAZELY_PORTAL_BASE_URL".
  static std::string environmentName(std::string_view key);
  static std::vector<std::string> keys();
  // One info line per setting; a secret shows "<set>" or "<not set>".
  static void logAll();

  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kLocalPortalFileName = "portal.json";
};

}  // namespace glz
