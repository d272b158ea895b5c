#pragma once
// PNG (libpng) and JPEG (TurboJPEG) pictures in memory. Pixels are RGBA8 with
// the TOP row first, as the files store them; Texture2D flips to its
// bottom-up rows.
#include <cstdint>
#include <string>
#include <vector>

namespace glz {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat detectImageFormat(const uint8_t* data, size_t size);

// Decodes a PNG or JPEG; false with a reason in *error when the data is not a
// readable picture (the image is left empty).
bool decodeImage(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);

// channels 3 drops alpha. level 1 is fast (screenshots), 6 is libpng's default.
// bottomUp: the rows start at the bottom (GL read-back order).
bool encodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out, int channels = 4,
               int level = 6, bool bottomUp = false);
// quality 1..100; alpha is dropped.
bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                bool bottomUp = false);

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out);
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace glz
