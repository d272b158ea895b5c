#pragma once
// Whole-file reads and writes, for checking what the game left on disk.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace glz::test {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace glz::test
