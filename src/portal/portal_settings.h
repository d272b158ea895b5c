#pragma once
// The portal's settings. Layers, each over the one before: defaults < the
// settings file (a JSON object of texts) < GLAZELY_* environment variables <
// --set key=value. The keys the game shares (the two upload salts, the
// counter key, the service addresses) have the same names and environment
// variables as the game's settings, so one file serves both on one machine.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glz::portal {

class PortalSettings {
public:
  // Secrets shared with the game and their lengths.
  static constexpr const char* kUploadSalt = "portal.upload_salt";                 // 42 printable
  static constexpr const char* kUploadSecondSalt = "portal.upload_second_salt";    // 35 printable
  static constexpr const char* kCounterKey = "counters.key";                       // 20 letters/digits
  static constexpr std::size_t kUploadSaltLength = 42;
  static constexpr std::size_t kUploadSecondSaltLength = 35;
  static constexpr std::size_t kCounterKeyLength = 20;
  // Marks a file that a local start generated; only such a file gets its
  // service addresses rewritten at each start.
  static constexpr const char* kLocalMarker = "portal.local";

  // `env` is a null-terminated "NAME=value" array (may be null).
  void load(const std::filesystem::path& file, const char* const* env,
            const std::vector<std::string>& overrides);

  std::string get(std::string_view key) const;
  long long getInt(std::string_view key, long long defaultValue) const;
  bool getBool(std::string_view key, bool defaultValue) const;
  void set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }

  // Texts that are not allowed for a key; empty when every value is usable.
  std::vector<std::string> problems() const;
  bool secretsComplete() const;

  // For a portal on this machine: creates the secrets that no layer gave
  // (random, of the lengths above) and writes them to the settings file, with
  // the game's service addresses pointing at `baseUrl`, so that the game on
  // this machine reads the same values. Other keys of the file are kept.
  // Returns false (and logs) when the file cannot be written.
  bool prepareLocalFile(const std::string& baseUrl);

  const std::filesystem::path& file() const { return file_; }

  static bool isSecret(std::string_view key);
  static std::string environmentName(std::string_view key);
  // The default settings file: $XDG_CONFIG_HOME/glazely/portal.json, the
  // game's own config folder.
  static std::filesystem::path defaultFile(const char* xdgConfigHome, const char* home);
  // `length` random characters: letters and digits only when `alnum`, else
  // any printable ASCII but space, quote and backslash.
  static std::string randomSecret(std::size_t length, bool alnum);

private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> fromFile_;
};

}  // namespace glz::portal
