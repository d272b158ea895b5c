#pragma once
// The preferences store: the game's persistent key-value store of integers and
// texts. Values are cached in memory; the changes of a frame are committed to
// SQLite (WAL) in one transaction at the end of that frame, and Save() forces a
// durable commit. A crash therefore loses at most the current frame.
#include <filesystem>
#include <string>
#include <string_view>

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
  // Durable flush to disk (fsync'd commit).
  static void Save();

  // Engine side. Without open() the store lives in memory only (tests, tools).
  // A file that cannot be opened or read is moved aside and a fresh store begun.
  static bool open(const std::filesystem::path& file);
  static void close();
  static bool isOpen();
  // Called by the frame loop at the end of every frame.
  static void commitFrame();
};

}  // namespace glz
