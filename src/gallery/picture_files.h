#pragma once
// Picture files that leave the device: PNG chunk checksums rewritten in place,
// the upload picture, and the poster (a very large still of the scene).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace glz {

class PNG {
public:
  PNG() = delete;

  // CRC-32 (reflected polynomial 0xEDB88320) lookup table, built once.
  static std::array<uint32_t, 256> crc_table;
  static void make_crc_table();
  // Runs the CRC register over buffor[offset, offset + len); the part of that
  // range that lies outside the buffer is not read. No pre- or post-inversion.
  static uint32_t update_crc(uint32_t crc, const std::vector<uint8_t>& buffor, int offset, int len);

  // Rewrites the checksum of every chunk behind the signature so each one is
  // the CRC-32 of the chunk's type and data. A conforming file is left as it
  // was. A file that is not a PNG, or whose chunk runs past the end, keeps
  // every byte from that chunk on untouched; the answer is false then.
  static bool correctCRCsInPNG(std::vector<uint8_t>& PNG_FILE);

  // The texture as PNG with checksums corrected (empty when encoding failed).
  static std::vector<uint8_t> IDEncodeToPNG(const Texture2D& texture);

private:
  static bool table_ready;
};

class PosterMaker : public Component {
  GLZ_COMPONENT(PosterMaker)
public:
  static constexpr int kPosterWidth = 3400;
  static constexpr int kPosterHeight = 6400;
  static constexpr const char* kPosterFile = "Poster.png";

  // Scene field: the camera to render the poster with.
  Camera* TheCamera = nullptr;

  // Renders TheCamera at poster size and writes "Poster.png" into the data
  // folder, replacing an older one. False (and a log line) when it could not.
  bool Fotka() { return FotkaSized(kPosterWidth, kPosterHeight); }
  // The same at another size (tools and tests).
  bool FotkaSized(int width, int height);
};

}  // namespace glz
