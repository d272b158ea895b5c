#pragma once
// What the game may ask about the machine it runs on.
#include <filesystem>

namespace glz {

class SystemInfo {
public:
  // Logical processors (0 when unknown).
  static int processorCount();
  // Physical memory in MB (0 when unknown).
  static long long systemMemoryMB();
  // The account's home folder from the user database (empty when unknown);
  // for when $HOME is unset or not absolute.
  static std::filesystem::path accountHome();
};

}  // namespace glz
