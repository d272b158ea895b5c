/*
 * Checks, decodes and shrinks picture bytes held in memory. decodePng and jpegDecodes both decode
 * the whole picture, so a good header alone does not pass. The RgbaImage from decodePng is what
 * thumbnailJpeg takes, while pictureType only compares leading bytes. No function keeps state
 * between calls.
 */
#include "portal/picture.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace glz::portal {

std::optional<RgbaImage> decodePng(std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
    png_image_free(&image);
    return std::nullopt;
  }
  // PNG_IMAGE_SIZE below depends on the format, so this must be set first. At four bytes a pixel
  // the largest buffer is 4096 * 4096 * 4 = 67108864 bytes.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  // Reads every row, so a cut or corrupted stream fails here.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

bool jpegDecodes(std::string_view bytes) {
  tjhandle h = tjInitDecompress();
  if (!h) return false;
  int w = 0, hgt = 0, sub = 0, space = 0;
  bool ok = tjDecompressHeader3(h, reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned long>(bytes.size()), &w, &hgt, &sub, &space) == 0 &&
            w > 0 && hgt > 0 && w <= kMaxPictureSide && hgt <= kMaxPictureSide;
  if (ok) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * hgt * 3);
    // Without the stop-on-warning flag a cut JPEG could count as decoded, since the library only
    // warns about it.
    ok = tjDecompress2(h, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<unsigned long>(bytes.size()), pixels.data(), w, 0, hgt, TJPF_RGB,
                       TJFLAG_STOPONWARNING) == 0;
  }
  tjDestroy(h);
  return ok;
}

std::string thumbnailJpeg(const RgbaImage& image, int side, int quality) {
  // A 1024 x 512 picture at side 256 gets min(0.25, 0.5) = 0.25, so 256 x 128. The cap of 1.0
  // keeps small pictures at their own size.
  const double scale = std::min(1.0, std::min(double(side) / image.width, double(side) / image.height));
  const int w = std::max(1, int(image.width * scale + 0.5));
  const int h = std::max(1, int(image.height * scale + 0.5));
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  // Each output pixel averages the source pixels it covers, over white.
  for (int y = 0; y < h; ++y) {
    const int y0 = y * image.height / h, y1 = std::max(y0 + 1, (y + 1) * image.height / h);
    for (int x = 0; x < w; ++x) {
      // From 300 columns to 256, column 5 averages source columns 5 and 6 (1500 / 256 = 5, 1800 /
      // 256 = 7).
      const int x0 = x * image.width / w, x1 = std::max(x0 + 1, (x + 1) * image.width / w);
      double acc[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a + 255.0 * (1.0 - a);
        }
      const double n = double(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<unsigned char>(acc[c] / n + 0.5);
    }
  }
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  std::string out;
  // Given a null buffer the library allocates the JPEG itself, so tjFree must release it. On
  // failure the result stays empty.
  if (tj && tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, quality, 0) == 0)
    out.assign(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  if (tj) tjDestroy(tj);
  return out;
}

std::string_view pictureType(std::string_view bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return "image/png";
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xff\xd8\xff", 3) == 0) return "image/jpeg";
  return {};
}

}  // namespace glz::portal
