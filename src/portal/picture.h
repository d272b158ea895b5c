#pragma once
// Pictures the portal takes in and makes: PNG photos are decoded whole (a
// picture that does not decode is refused before anything is stored), JPEG
// pictures are checked, and the gallery's small JPEG is made from the photo.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glz::portal {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, rows top first
};

inline constexpr int kMaxPictureSide = 4096;

// Nothing when `bytes` is not a whole PNG no larger than kMaxPictureSide a side.
std::optional<RgbaImage> decodePng(std::string_view bytes);
// Whether `bytes` decodes as a JPEG no larger than kMaxPictureSide a side.
bool jpegDecodes(std::string_view bytes);
// The picture scaled down (never up) to fit a `side` x `side` square, laid on
// white, as a baseline JPEG.
std::string thumbnailJpeg(const RgbaImage& image, int side, int quality);

// "image/png", "image/jpeg" or empty, from the first bytes.
std::string_view pictureType(std::string_view bytes);

}  // namespace glz::portal
