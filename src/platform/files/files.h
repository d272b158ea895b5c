#pragma once
// The player's persistent data folder and the files the game keeps in it
// (thumbnails, quest pictures, photos, the preferences store). Every name
// built from data is relative to the data folder and may not leave it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

class DataFolder {
public:
  // The data folder, created on first use: the override (--data-dir) when
  // set, else $XDG_DATA_HOME/glazely, else $HOME/.local/share/glazely.
  static const std::filesystem::path& path();
  // An empty path returns to the default.
  static void setOverride(const std::filesystem::path& folder);

  // One running game per data folder: claim() takes an advisory lock on
  // "glazely.lock" in the folder, held until release() or the end of the
  // process (a crash lets go of it too). HeldByAnother: another running game
  // holds it. Unavailable: the lock file cannot be made (a read-only folder);
  // the run goes on unlocked.
  enum class Claim { Ours, HeldByAnother, Unavailable };
  static Claim claim();
  static void release();

  // The user's config folder, $XDG_CONFIG_HOME/glazely or ~/.config/glazely.
  // Only read from, so it is not created.
  static std::filesystem::path configFolder();

  // The rules above without the process environment. A base directory that
  // is unset, empty or relative is ignored, as the XDG rules ask; `home`
  // unset falls back to the account's home directory.
  static std::filesystem::path defaultPath(const char* xdgDataHome, const char* home);
  static std::filesystem::path defaultConfigPath(const char* xdgConfigHome, const char* home);
};

class Files {
public:
  // The absolute path of `relative` inside the data folder, or nothing (and a
  // log line) when the name is empty, absolute, contains "..", or leaves the
  // folder by a symbolic link.
  static std::optional<std::filesystem::path> resolve(std::string_view relative);

  static bool exists(std::string_view relative);
  // Nothing when the file is missing (not logged) or unreadable (logged).
  static std::optional<std::string> readText(std::string_view relative);
  static std::optional<std::vector<std::uint8_t>> readBytes(std::string_view relative);
  // Atomic: the data goes to a temporary file that is renamed over the
  // target, so a reader never sees half a file. Parent folders are created.
  static bool writeText(std::string_view relative, std::string_view text);
  static bool writeBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
  static bool copy(std::string_view from, std::string_view to);
  // False when nothing was removed; a missing file is not logged.
  static bool remove(std::string_view relative);
  // Names in a folder of the data folder (the folder itself when empty), sorted.
  static std::vector<std::string> list(std::string_view relativeFolder = "");
};

}  // namespace glz
