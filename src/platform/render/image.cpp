/*
 * Decodes PNG and JPEG data into RGBA8 pixels, encodes such pixels back, and reads and writes
 * whole files. decodeImage() picks the decoder from the leading bytes, not from a file name, and
 * empties the output first. Decoded pictures have four bytes per pixel with no row padding, the
 * top row first; the encoders take the same layout and can also read it bottom row first. The PNG
 * functions leave libpng errors by longjmp, which shapes how their locals are held.
 */
#include "platform/render/image.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace glz {
namespace {

// Bounds both sides before the pixel buffer is allocated, since the sizes come from the data
// itself.
constexpr int kMaxSide = 16384;

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

struct PngReadSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Supplies libpng from memory. png_error() does not return, so the copy runs only when n more
// bytes exist.
void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngReadSource*>(png_get_io_ptr(png));
  if (src->pos + n > src->size) png_error(png, "truncated PNG data");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void pngWarning(png_structp, png_const_charp) {}

// libpng requires an error handler not to return. The message is kept in the caller's string
// before the jump discards the reason.
void pngErrorFn(png_structp png, png_const_charp msg) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = msg;
  png_longjmp(png, 1);
}

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
  std::string pngMessage;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngMessage, pngErrorFn, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  PngReadSource src{data, size, 0};
  // Everything touched after setjmp lives outside this frame's locals.
  std::vector<png_bytep>* rows = new std::vector<png_bytep>();
  // Volatile because it changes after setjmp; an ordinary local could hold an indeterminate value
  // after the jump back.
  volatile bool ok = false;
  // Returns 0 when first called and nonzero when pngErrorFn() jumps here, so this branch handles
  // every libpng error raised below, including the explicit png_error() calls.
  if (setjmp(png_jmpbuf(png))) {
    setError(error, "damaged PNG: " + pngMessage);
    out = {};
  } else {
    png_set_read_fn(png, &src, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) png_error(png, "unsupported picture size");
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // From here the transforms bring every colour type to 8-bit RGBA. A palette picture without
    // transparency, for example, expands to RGB and then gets an opaque filler byte.
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Filler is added only when neither an alpha channel nor a tRNS chunk supplies the fourth
    // byte; otherwise a pixel would have too many.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below assume exactly w * 4 bytes, so any other layout must stop before
    // libpng writes through them.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");
    out.width = int(w);
    out.height = int(h);
    out.rgba.assign(size_t(w) * h * 4, 0);
    rows->resize(h);
    // Each pointer aims into out.rgba, so libpng decodes in place; the vector must not be resized
    // until reading ends. Whole-picture reading also lets interlaced passes revisit rows.
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = out.rgba.data() + size_t(y) * w * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    ok = true;
  }
  // Reached after success and error alike, so the row list and libpng's structures are released
  // once on either path.
  delete rows;
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool decodeJpeg(const uint8_t* data, size_t size, Image& out, std::string* error) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return false;
  int w = 0, h = 0, sub = 0, space = 0;
  bool ok = false;
  if (tjDecompressHeader3(tj, data, (unsigned long)size, &w, &h, &sub, &space) != 0) {
    setError(error, std::string("damaged JPEG: ") + tjGetErrorStr2(tj));
  } else if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    setError(error, "damaged JPEG: unsupported picture size");
  } else {
    out.width = w;
    out.height = h;
    out.rgba.assign(size_t(w) * h * 4, 0);
    // A nonzero result alone does not reject the picture: damage that the library reports as a
    // warning keeps the pixels it decoded, and only a fatal error clears them.
    if (tjDecompress2(tj, data, (unsigned long)size, out.rgba.data(), w, w * 4, h, TJPF_RGBA, TJFLAG_ACCURATEDCT) !=
            0 &&
        tjGetErrorCode(tj) == TJERR_FATAL) {
      setError(error, std::string("damaged JPEG: ") + tjGetErrorStr2(tj));
      out = {};
    } else {
      ok = true;
    }
  }
  tjDestroy(tj);
  return ok;
}

struct PngWriteSink {
  std::vector<uint8_t>* out;
};

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* sink = static_cast<PngWriteSink*>(png_get_io_ptr(png));
  sink->out->insert(sink->out->end(), data, data + n);
}
void pngFlush(png_structp) {}

}  // namespace

// Checks the length before reading, so short data yields Unknown.
ImageFormat detectImageFormat(const uint8_t* data, size_t size) {
  static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, pngSig, 8) == 0) return ImageFormat::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

bool decodeImage(const uint8_t* data, size_t size, Image& out, std::string* error) {
  out = {};
  if (!data || size == 0) {
    setError(error, "empty picture data");
    return false;
  }
  switch (detectImageFormat(data, size)) {
    case ImageFormat::Png: return decodePng(data, size, out, error);
    case ImageFormat::Jpeg: return decodeJpeg(data, size, out, error);
    default: setError(error, "not a PNG or JPEG picture"); return false;
  }
}

// Input always has four bytes per pixel; channels sets only what is stored, and 3 drops the alpha.
// On failure out is left empty.
bool encodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out, int channels, int level,
               bool bottomUp) {
  out.clear();
  if (!rgba || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  PngWriteSink sink{&out};
  std::vector<uint8_t>* row = new std::vector<uint8_t>(size_t(width) * size_t(channels));
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png))) {
    out.clear();
  } else {
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level < 0 ? 0 : (level > 9 ? 9 : level));
    // At low levels one fixed filter saves libpng from trying several on each row.
    if (level <= 2) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      // With height 4 and bottomUp set, output row 0 comes from source row 3 and output row 3 from
      // source row 0.
      int srcY = bottomUp ? height - 1 - y : y;
      const uint8_t* src = rgba + size_t(srcY) * size_t(width) * 4;
      if (channels == 4) {
        std::memcpy(row->data(), src, size_t(width) * 4);
      } else {
        uint8_t* d = row->data();
        for (int x = 0; x < width; ++x, src += 4, d += 3) {
          d[0] = src[0];
          d[1] = src[1];
          d[2] = src[2];
        }
      }
      png_write_row(png, row->data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  delete row;
  png_destroy_write_struct(&png, &info);
  return ok;
}

bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out, bool bottomUp) {
  out.clear();
  if (!rgba || width <= 0 || height <= 0) return false;
  // Out-of-range quality is clamped to 1..100 instead of failing.
  quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  tjhandle tj = tjInitCompress();
  if (!tj) return false;
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  int flags = TJFLAG_ACCURATEDCT | (bottomUp ? TJFLAG_BOTTOMUP : 0);
  // With jpeg null the library allocates the buffer itself, so it must go back through tjFree()
  // after the copy. The colour is stored at half resolution both ways, and JPEG keeps no alpha.
  bool ok = tjCompress2(tj, rgba, width, width * 4, height, TJPF_RGBA, &jpeg, &size, TJSAMP_420, quality, flags) == 0;
  if (ok) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return ok;
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff n = in.tellg();
  // tellg() gives -1 on failure, which must not become a huge size_t. An empty file succeeds with
  // an empty out.
  if (n < 0) return false;
  in.seekg(0);
  out.resize(size_t(n));
  if (n > 0) in.read(reinterpret_cast<char*>(out.data()), n);
  return bool(in);
}

// Writes beside the destination and renames afterwards, so a failed open or write reported here
// leaves an existing file at path untouched.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream, flushing its buffer, before the rename.
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!o) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace glz
