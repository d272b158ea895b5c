/*
 * Turns rendered pictures into PNG bytes and writes a poster file from a camera. IDEncodeToPNG
 * encodes a texture and then has correctCRCsInPNG walk the chunks and rewrite each checksum, using
 * a lookup table built on first need. FotkaSized borrows the camera for one render into a target
 * of its own, reads the pixels back and sends them through that path.
 */
#include "gallery/picture_files.h"

#include <algorithm>
#include <memory>

#include "platform/files/files.h"

namespace glz {

std::array<uint32_t, 256> PNG::crc_table{};
bool PNG::table_ready = false;

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers with the highest byte first. The caller must make sure four bytes are
// there from at.
uint32_t readBigEndian(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

void writeBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 24);
  b[at + 1] = uint8_t(v >> 16);
  b[at + 2] = uint8_t(v >> 8);
  b[at + 3] = uint8_t(v);
}

}  // namespace

// Entry n is the CRC-32 of the single byte n, in the reflected form PNG uses, so update_crc can
// take a byte at a time instead of a bit.
void PNG::make_crc_table() {
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
  table_ready = true;
}

// Continues a running value without the inversions before and after; the caller supplies those.
// The range is clipped to the buffer, in 64 bits so that offset + len cannot overflow.
uint32_t PNG::update_crc(uint32_t crc, const std::vector<uint8_t>& buffor, int offset, int len) {
  if (!table_ready) make_crc_table();
  const int64_t begin = offset < 0 ? 0 : offset;
  const int64_t end = std::min<int64_t>(int64_t(offset) + int64_t(len), int64_t(buffor.size()));
  for (int64_t i = begin; i < end; ++i) crc = crc_table[(crc ^ buffor[size_t(i)]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// Works in place and stops at the first chunk that does not fit; chunks before it have already
// been rewritten by then.
bool PNG::correctCRCsInPNG(std::vector<uint8_t>& PNG_FILE) {
  const size_t size = PNG_FILE.size();
  if (size < 8 || !std::equal(kSignature, kSignature + 8, PNG_FILE.begin())) {
    Log::error("PNG: not a PNG file, checksums left as they are");
    return false;
  }
  size_t at = 8;
  while (at < size) {
    // A chunk is length (4), type (4), data (L) and checksum (4). One that
    // does not fit would have us write past the end of the file.
    if (size - at < 12) {
      Log::error("PNG: truncated chunk at byte " + std::to_string(at) + ", checksums from there left as they are");
      return false;
    }
    const uint32_t length = readBigEndian(PNG_FILE, at);
    // The subtraction cannot wrap, because at least 12 bytes are known to remain.
    if (length > size - at - 12) {
      Log::error("PNG: chunk at byte " + std::to_string(at) + " runs past the end of the file, checksums from there left as they are");
      return false;
    }
    // The checksum covers type and data but not the length field. For a 13-byte header chunk at
    // byte 8, that is the 17 bytes from 12 on; the result goes to byte 29 and the next chunk
    // starts at 33.
    const uint32_t crc = update_crc(0xFFFFFFFFu, PNG_FILE, int(at + 4), int(length) + 4) ^ 0xFFFFFFFFu;
    writeBigEndian(PNG_FILE, at + 8 + length, crc);
    at += size_t(length) + 12;
  }
  return true;
}

std::vector<uint8_t> PNG::IDEncodeToPNG(const Texture2D& texture) {
  std::vector<uint8_t> bytes = texture.encodeToPNG();
  if (bytes.empty()) {
    Log::error("PNG: the picture could not be encoded");
    return bytes;
  }
  correctCRCsInPNG(bytes);
  return bytes;
}

GLZ_REGISTER(PosterMaker, Component) {
  t.field("TheCamera", &PosterMaker::TheCamera);
  t.method("Fotka", &PosterMaker::Fotka);
}

// Returns true only once the file is written; each failure is logged and returns false.
bool PosterMaker::FotkaSized(int width, int height) {
  if (!TheCamera) {
    Log::error("PosterMaker: no camera to render the poster with");
    return false;
  }
  auto target = std::make_shared<RenderTexture>(width, height, 24);
  if (!target->create()) {
    Log::error("PosterMaker: no render target of " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  // Kept so that the camera can be handed back on both the good and the failed read; nothing
  // returns between here and the restore.
  std::shared_ptr<RenderTexture> previous = TheCamera->targetTexture;
  TheCamera->targetTexture = target;
  TheCamera->Render();
  Texture2D picture(width, height, TextureFormat::RGB24, false);
  // Has to come before the old target is put back, while the camera still points at the poster's
  // own.
  const bool read = TheCamera->readPixels(picture);
  // The camera goes back to what it drew into before, and the target is let go.
  TheCamera->targetTexture = previous;
  target->release();
  target.reset();
  if (!read) {
    Log::error("PosterMaker: the poster could not be read back");
    return false;
  }
  std::vector<uint8_t> png = PNG::IDEncodeToPNG(picture);
  if (png.empty() || !Files::writeBytes(kPosterFile, png)) {
    Log::error("PosterMaker: \"Poster.png\" not written");
    return false;
  }
  return true;
}

}  // namespace glz
