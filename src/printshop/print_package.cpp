/*
 * Builds ZIP archives in memory with libzip and encodes textures as JPEG. zip writes the entries
 * into a buffer source, closes the archive, then opens that same source again to copy out the
 * finished bytes, so the source has to outlive the archive handle. In zip, each failure goes
 * through fail, which logs the reason and gives the empty result to return; jpeg signals failure
 * by returning no bytes.
 */
#include "printshop/print_package.h"

#include <fmt/format.h>
#include <zip.h>

#include <ctime>
#include <memory>

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace glz::print_package {
namespace {

// libzip's default is the slowest level; 6 (zlib's default) is three times
// faster for a few percent more bytes.
constexpr zip_uint32_t kDeflateLevel = 6;

struct ZipDeleter {
  // Drops the archive without writing it, which is what an early return needs.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct SourceDeleter {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};

std::optional<std::vector<uint8_t>> fail(const char* what, zip_error_t* error) {
  Log::error(fmt::format("Print package: {}: {}", what, error ? zip_error_strerror(error) : "unknown"));
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> zip(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive is written into a growing buffer source, kept after close.
  std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) return fail("no buffer", &error);
  zip_t* raw = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!raw) return fail("cannot open the archive", &error);
  std::unique_ptr<zip_t, ZipDeleter> archive(raw);
  // The opened archive takes over one reference to the source. This adds another, so that the
  // buffer is still there after the archive closes.
  zip_source_keep(buffer.get());

  const time_t now = std::time(nullptr);
  for (const ZipEntry& e : entries) {
    // The last argument leaves the bytes with the caller. libzip doesn't copy them and reads them
    // only at zip_close, so they must stay valid until then.
    zip_source_t* src = zip_source_buffer(archive.get(), e.bytes.data(), e.bytes.size(), 0);
    if (!src) return fail("cannot add an entry", zip_get_error(archive.get()));
    // A repeated name replaces the earlier entry. Once added, the source belongs to the archive;
    // only after a failure must it be freed here.
    const zip_int64_t index = zip_file_add(archive.get(), e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(src);
      return fail("cannot add an entry", zip_get_error(archive.get()));
    }
    // libzip stamps entries in local time (DOS date) from a time_t.
    if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateLevel) < 0 ||
        zip_file_set_mtime(archive.get(), zip_uint64_t(index), now, 0) < 0)
      return fail("cannot set an entry's method or time", zip_get_error(archive.get()));
  }
  // The entries are read and compressed here. On failure the handle stays open, so its error can
  // be read and the deleter discards it.
  if (zip_close(archive.get()) < 0) return fail("cannot write the archive", zip_get_error(archive.get()));
  archive.release();  // closed: the archive is gone

  if (zip_source_open(buffer.get()) < 0) return fail("cannot read the archive back", zip_source_error(buffer.get()));
  std::vector<uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  // Only a size hint: the loop below reads until 0 marks the end.
  if (zip_source_stat(buffer.get(), &st) == 0 && (st.valid & ZIP_STAT_SIZE)) bytes.reserve(size_t(st.size));
  uint8_t chunk[1 << 16];
  for (;;) {
    const zip_int64_t got = zip_source_read(buffer.get(), chunk, sizeof chunk);
    if (got < 0) {
      zip_source_close(buffer.get());
      return fail("cannot read the archive back", zip_source_error(buffer.get()));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  zip_source_close(buffer.get());
  return bytes;
}

std::vector<uint8_t> jpeg(const Texture2D* picture) {
  std::vector<uint8_t> out;
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return out;
  const std::vector<Color32> pixels = picture->getPixels32();
  // The encoder is given only the dimensions, so a short pixel list would make it read past the
  // end.
  if (pixels.size() != size_t(picture->width()) * size_t(picture->height())) return out;
  // Texture rows start at the bottom, pictures at the top.
  if (!encodeJpeg(reinterpret_cast<const uint8_t*>(pixels.data()), picture->width(), picture->height(), kJpegQuality,
                  out, true))
    out.clear();
  return out;
}

}  // namespace glz::print_package
