#pragma once
// Textures: pictures on the CPU (Texture2D, pixel access and codecs) and
// render targets on the GPU (RenderTexture). Pixel (0, 0) is the bottom-left
// corner, texture coordinate v = 0 the bottom row, as GL samples them.
//
// Assets: Resources::load<Texture2D>("_brushes/clay1") finds .png/.jpg files;
// Resources::load<RenderTexture>("textures/bake.rendertexture") reads a small
// JSON {"width": 512, "height": 512, "depth": 0}, so a camera and the materials
// that show its picture share one object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/types.h"

namespace glz {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;
  static Color32 from(const Color& c);
  Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
};

class Texture {
public:
  Texture() = default;
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }

  FilterMode filterMode() const { return filter_; }
  void setFilterMode(FilterMode f);
  TextureWrapMode wrapMode() const { return wrap_; }
  void setWrapMode(TextureWrapMode w);

  // Renderer side: the GL texture, uploaded or created when needed; 0 without GL.
  virtual unsigned glTexture() = 0;

protected:
  void releaseGl();
  void applySampler(bool hasMips);

  int width_ = 0, height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  unsigned gl_ = 0;
  uint32_t glGeneration_ = 0;
  bool samplerDirty_ = true;
};

class Texture2D : public Texture {
public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  TextureFormat format() const { return format_; }
  bool mipChain() const { return mips_; }

  // Pixels by coordinates; outside the picture the wrap mode decides.
  Color getPixel(int x, int y) const;
  Color getPixelBilinear(float u, float v) const;
  void setPixel(int x, int y, const Color& c);
  std::vector<Color> getPixels() const;
  void getPixels(std::vector<Color>& out) const;
  // Bottom row first, width * height entries; other sizes are refused.
  bool setPixels(const std::vector<Color>& pixels);
  void setPixels(int x, int y, int blockWidth, int blockHeight, const Color* pixels);
  std::vector<Color32> getPixels32() const;
  bool setPixels32(const std::vector<Color32>& pixels);
  // Raw RGBA8, bottom row first.
  const uint8_t* data() const {
    restorePixels();
    return pixels_.data();
  }
  uint8_t* data() {
    touchPixels();
    return pixels_.data();
  }
  size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }
  // Whether the pixels are in memory now: a picture read from a file keeps
  // only its GPU copy once uploaded and reads the file again when asked.
  bool pixelsInMemory() const { return !pixels_.empty(); }
  // A picture read from a file and not changed since lets go of its pixels
  // before it was ever uploaded (the file brings them back when asked);
  // returns the bytes let go.
  size_t dropFileCopy();
  // Every cached file picture not drawn yet lets go of its pixels: called
  // once a scene is on screen, when what it shows has been uploaded.
  static size_t dropUndrawnFileCopies();

  // Sends the pixels to the GPU (at the next draw when no context is current).
  void apply(bool updateMipmaps = true);
  // New size; the contents become undefined (cleared to transparent black).
  bool resize(int width, int height);

  // Copies a block of the current render target (RenderTexture::active(), or
  // the screen) to (destX, destY); needs a GL context. apply() to upload.
  bool readPixels(const RectInt& source, int destX, int destY);

  // Decodes PNG or JPEG data into this texture (resizing it). A damaged picture
  // leaves the texture as it was, logs the reason and returns false.
  bool loadImage(const uint8_t* data, size_t size);
  bool loadImage(const std::vector<uint8_t>& bytes) { return loadImage(bytes.data(), bytes.size()); }
  std::vector<uint8_t> encodeToPNG() const;
  std::vector<uint8_t> encodeToJPG(int quality = 75) const;

  // Reads a picture file; null (and a log line) when unreadable.
  static std::shared_ptr<Texture2D> fromFile(const std::string& path);
  // Built-in 1x1 or small pictures: "white", "black", "grey", "bump", "particle".
  static std::shared_ptr<Texture2D> builtin(const std::string& which);

  unsigned glTexture() override;

private:
  size_t index(int x, int y) const { return (size_t(y) * size_t(width_) + size_t(x)) * 4; }
  bool wrapCoords(int& x, int& y) const;
  // Brings back the pixels of a file picture whose copy was dropped.
  void restorePixels() const;
  // Before the pixels change: they are brought back and stay from now on
  // (they no longer match the file).
  void touchPixels();

  TextureFormat format_;
  bool mips_;
  bool dirty_ = true;
  bool uploadMips_ = true;
  int glWidth_ = 0, glHeight_ = 0;
  // Restored from `sourceFile_` by readers after an upload dropped them.
  mutable std::vector<uint8_t> pixels_;
  // The file the pixels came from, while they are unchanged since.
  std::string sourceFile_;
};

class RenderTexture : public Texture {
public:
  // depth: 0 (none), 16 or 24 bits.
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture() override;

  int depth() const { return depth_; }
  // Changes the size; the picture is lost.
  void setSize(int width, int height);
  bool create();
  void release();
  bool isCreated() const;

  // The render target that readPixels reads from; null for the screen.
  static RenderTexture* active();
  static void setActive(RenderTexture* target);

  unsigned glTexture() override;
  unsigned glFramebuffer();

private:
  int depth_;
  unsigned fbo_ = 0, depthRb_ = 0;
};

// Scene files name textures by asset path; ".rendertexture" paths load render targets.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
  static void load(std::shared_ptr<Texture>& v, const nlohmann::json& j, LoadContext& ctx);
};
std::shared_ptr<Texture> loadTextureAsset(const std::string& path);

}  // namespace glz
