#pragma once
// The preferences store: the game's persistent key-value store of integers and
// texts. Values are cached in memory; the changes of a frame are committed to
// SQLite (WAL) in one transaction at the end of that frame, and Save() forces a
// durable commit. A crash therefore loses at most the current frame.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

class Prefs {
public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every stored key that begins with `prefix`, in no set order (a scan of
  // what exists, never of a numbered range).
  static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
  // Durable flush to disk (fsync'd commit).
  static void Save();

  // Engine side. Without open() the store lives in memory only (tests, tools).
  // A file that cannot be opened or read is moved aside and a fresh store begun.
  // False when the store is not writable now: read-only (its rows are loaded
  // and the changes written once it can be written), in use by another
  // program, or unusable (memory only).
  static bool open(const std::filesystem::path& file);
  static void close();
  static bool isOpen();
  // Called by the frame loop at the end of every frame. When the changes
  // cannot be written (a full disk, a read-only file) they are kept and a
  // write is tried again once a second until it succeeds.
  static void commitFrame();
  // True while an opened store's changes cannot reach its file (the game
  // tells the player; nothing is lost while it runs).
  static bool savesFailing();
  // The last open() found the file locked by another program (not damaged,
  // not ours to use).
  static bool inUseElsewhere();
};

}  // namespace glz
