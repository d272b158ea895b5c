/*
 * Filters and encodes float pictures. The per-pixel passes hand whole rows to a small thread pool,
 * where a row writes only its own pixels and so needs no locks. Neighbour lookups wrap round the
 * edges, which keeps results tileable. Values stay float until encoding, where they are clamped
 * and reduced to 8 bits.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <stdexcept>
#include <thread>

#include <png.h>

namespace glz::assetgen {

// The remainder keeps the sign of its left side, so negatives need a correction: at width 8, x =
// -1 gives -1 and then 7. The image must not be empty.
const float* Image::wrapped(int x, int y) const {
  x %= width;
  y %= height;
  if (x < 0) x += width;
  if (y < 0) y += height;
  return at(x, y);
}

void forRows(int height, const std::function<void(int)>& f) {
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of one.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::atomic<int> next{0};
  auto work = [&] {
    // Each thread takes the next unclaimed row, so slow rows do not hold up a fixed share. Calls
    // to f overlap and come in no set order, and f must not throw on a pool thread.
    for (int y = next++; y < height; y = next++) f(y);
  };
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < n; ++i) pool.emplace_back(work);
  // The calling thread works too, which is why the pool starts counting at 1. The joins must
  // follow, because the workers use this function's locals by reference.
  work();
  for (auto& t : pool) t.join();
}

// Needs at least three channels; a fourth is left as it was.
void fillRgb(Image& img, const std::function<glm::dvec3(double, double)>& f) {
  forRows(img.height, [&](int y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::dvec3 c = f(double(x) / img.width, double(y) / img.height);
      float* p = img.at(x, y);
      p[0] = float(c.r);
      p[1] = float(c.g);
      p[2] = float(c.b);
    }
  });
}

// Reads channel 0 of the height map. With left 0.4, right 0.6 and strength 10, dx is 1, and on an
// otherwise level spot the pixel becomes about 0.146, 0.5, 0.854.
Image normalMapFromHeight(const Image& h, double strength) {
  Image n(h.width, h.height, 3);
  forRows(h.height, [&](int y) {
    for (int x = 0; x < h.width; ++x) {
      const double dx = (h.wrapped(x + 1, y)[0] - h.wrapped(x - 1, y)[0]) * 0.5 * strength;
      // Picture rows grow downward; the map's y points up.
      const double dy = (h.wrapped(x, y - 1)[0] - h.wrapped(x, y + 1)[0]) * 0.5 * strength;
      glm::dvec3 v(-dx, -dy, 1.0);
      v /= std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      float* p = n.at(x, y);
      p[0] = float(v.x * 0.5 + 0.5);
      p[1] = float(v.y * 0.5 + 0.5);
      p[2] = float(v.z * 0.5 + 0.5);
    }
  });
  return n;
}

namespace {
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}
}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> rows(static_cast<size_t>(img.width) * img.height * img.channels);
  // Rounds to nearest after clamping, so 0.5 becomes 128 and 1.2 becomes 255.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<std::uint8_t>(std::lround(std::clamp(img.px[i], 0.f, 1.f) * 255.f));

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("libpng: out of memory");
  // libpng reports errors by jumping back here with a non-zero result, so this has to be set
  // before the writing calls below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: encoding failed");
  }
  const int type = img.channels == 1 ? PNG_COLOR_TYPE_GRAY
                   : img.channels == 3 ? PNG_COLOR_TYPE_RGB
                                       : PNG_COLOR_TYPE_RGBA;
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8, type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < img.height; ++y)
    png_write_row(png, &rows[static_cast<size_t>(y) * img.width * img.channels]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace glz::assetgen
