#pragma once
// The print packages: ZIP archives (deflate, entries stamped with the local
// date and time) built in memory, and the JPEG pictures that go in them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

class Texture2D;

struct ZipEntry {
  std::string name;
  std::string_view bytes;  // not owned: must outlive the call
};

namespace print_package {

// Picture quality of every JPEG the printing service receives.
inline constexpr int kJpegQuality = 95;

// The archive of `entries` in their order; none (and the reason logged) on failure.
std::optional<std::vector<uint8_t>> zip(const std::vector<ZipEntry>& entries);
// Baseline JPEG of a picture at kJpegQuality; empty for a missing or empty picture.
std::vector<uint8_t> jpeg(const Texture2D* picture);

inline std::string_view view(const std::vector<uint8_t>& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

}  // namespace print_package
}  // namespace glz
