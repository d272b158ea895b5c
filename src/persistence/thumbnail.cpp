/*
 * Decodes a PNG in memory with libpng's simplified API: header first, then the size check, then
 * the pixels. The pixels go to a local buffer and are moved into the caller's picture only after
 * the read has succeeded, which keeps that picture intact on failure.
 */
#include "persistence/thumbnail.h"

#include <png.h>

#include <fmt/format.h>

namespace glz {

bool decodePng(std::span<const std::uint8_t> bytes, ThumbnailImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > png_uint_32(kMaxThumbnailSide) ||
      png.height > png_uint_32(kMaxThumbnailSide)) {
    error = fmt::format("picture of {} x {} pixels is larger than {} x {}", png.width, png.height,
                        kMaxThumbnailSide, kMaxThumbnailSide);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  // Four bytes per pixel, so the side limit caps this at 4096 x 4096 x 4 bytes, 64 MiB.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  image.width = int(png.width);
  image.height = int(png.height);
  image.rgba = std::move(pixels);
  return true;
}

}  // namespace glz
