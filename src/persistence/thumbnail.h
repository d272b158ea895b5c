#pragma once
// Collection thumbnails as decoded pictures. The gallery writes one PNG per
// collection pot into the data folder; the selector shows it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glz {

// An 8-bit RGBA picture, rows top first. A new one is the blank picture shown
// when a thumbnail is missing: 256 x 256, every pixel (0, 0, 0, 0).
struct ThumbnailImage {
  static constexpr int kBlankSize = 256;
  int width = kBlankSize;
  int height = kBlankSize;
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t(kBlankSize) * kBlankSize * 4, 0);
};

// Thumbnails are small; a picture claiming more than this on a side is refused
// before anything is allocated for it.
inline constexpr int kMaxThumbnailSide = 4096;

// Decodes PNG bytes into `image` (which takes the picture's size). On failure
// `image` is left as it was and `error` says why.
bool decodePng(std::span<const std::uint8_t> bytes, ThumbnailImage& image, std::string& error);

}  // namespace glz
