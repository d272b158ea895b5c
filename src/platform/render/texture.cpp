/*
 * Keeps pictures as RGBA8 bytes in memory, bottom row first, and makes GL textures and render
 * targets for the renderer on demand. Edits change only memory and flags; the upload waits until
 * glTexture() finds a flag set. A picture read from a file gives up its bytes after upload:
 * readers bring them back through restorePixels(), while writers go through touchPixels(), which
 * also ends the tie to the file. GL names are remembered with the context generation they were
 * made in, and are made anew when it changes. Asset paths lead to files or built-in pictures
 * through the loaders at the end.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"

namespace glz {
namespace {

// Clamps first, so values outside 0..1 cannot wrap around in the byte. Halves round up: 0.5 gives
// 127.5 and is stored as 128.
uint8_t toByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return uint8_t(std::lround(v * 255.0f));
}

// Not owned. The RenderTexture destructor clears it, so that readPixels never follows a pointer to
// a destroyed target.
RenderTexture* gActive = nullptr;

}  // namespace

Color32 Color32::from(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// ------------------------------------------------------------------ Texture

Texture::~Texture() { releaseGl(); }

// Deletes the GL name only in the context generation that made it. After a context loss the same
// number may belong to another texture, so a stale name is just forgotten.
void Texture::releaseGl() {
  if (gl_ && Graphics::available() && glGeneration_ == Graphics::generation()) glDeleteTextures(1, &gl_);
  gl_ = 0;
}

// Makes no GL call: the flag has the next glTexture() set the sampler state again without
// uploading the pixels.
void Texture::setFilterMode(FilterMode f) {
  if (f != filter_) samplerDirty_ = true;
  filter_ = f;
}

void Texture::setWrapMode(TextureWrapMode w) {
  if (w != wrap_) samplerDirty_ = true;
  wrap_ = w;
}

// Works on whatever is bound to GL_TEXTURE_2D, so callers bind their texture first. Pass hasMips
// only for a texture with a mip chain: GL treats a texture as incomplete when its minifying filter
// asks for levels it lacks.
void Texture::applySampler(bool hasMips) {
  GLint mag = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (hasMips)
    min = filter_ == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
          : filter_ == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                            : GL_LINEAR_MIPMAP_LINEAR;
  GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  samplerDirty_ = false;
}

// ---------------------------------------------------------------- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format), mips_(mipChain) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Four bytes per pixel whatever the format, so a 2x2 RGB24 texture also takes 16 bytes. RGB24
  // differs in that its alpha bytes are held at 255.
  pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  if (format_ == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

bool Texture2D::wrapCoords(int& x, int& y) const {
  if (wrap_ == TextureWrapMode::Repeat) {
    // The remainder of a negative number is negative or zero in C++, hence the correction below:
    // with a width of 4, x = -1 stays -1 and then becomes 3, the last column.
    x %= width_;
    y %= height_;
    if (x < 0) x += width_;
    if (y < 0) y += height_;
  } else {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  return true;
}

// Const because readers call it; pixels_ is mutable for this purpose. It does nothing while the
// pixels are in memory or when there is no source file.
void Texture2D::restorePixels() const {
  if (!pixels_.empty() || sourceFile_.empty()) return;
  std::vector<uint8_t> bytes;
  Image img;
  std::string error;
  // The size must still match, because width_, height_ and the uploaded texture describe the
  // picture as first read.
  if (readFileBytes(sourceFile_, bytes) && decodeImage(bytes.data(), bytes.size(), img, &error) &&
      img.width == width_ && img.height == height_) {
    pixels_.resize(img.rgba.size());
    const size_t row = size_t(width_) * 4;
    // The decoded rows run top to bottom and ours bottom to top, so they are copied in reverse:
    // with a height of 4, decoded row 0 lands in row 3.
    for (int y = 0; y < height_; ++y)
      std::memcpy(&pixels_[size_t(height_ - 1 - y) * row], &img.rgba[size_t(y) * row], row);
    if (format_ == TextureFormat::RGB24)
      for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    return;
  }
  // The file changed or went away since it was read: readers get transparent
  // black, the GPU keeps the picture it has.
  Log::error("Texture '" + name + "': " + sourceFile_ + " could not be read again" +
             (error.empty() ? std::string() : ": " + error));
  // Filling the buffer also makes it non-empty, so later reads return at the top instead of trying
  // the file and logging again.
  pixels_.assign(byteSize(), 0);
}

// The order matters: with the path cleared first, restorePixels() would return at once and a
// dropped picture would stay empty.
void Texture2D::touchPixels() {
  restorePixels();
  sourceFile_.clear();
}

Color Texture2D::getPixel(int x, int y) const {
  restorePixels();
  wrapCoords(x, y);
  const uint8_t* p = &pixels_[index(x, y)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Texel centres lie at half steps, hence the -0.5. With a width of 4, u = 0.5 gives fx = 1.5:
// columns 1 and 2 in equal parts. At u = 0, fx is -0.5 and x0 is -1, which getPixel wraps to
// column 3 or clamps to column 0.
Color Texture2D::getPixelBilinear(float u, float v) const {
  float fx = u * float(width_) - 0.5f, fy = v * float(height_) - 0.5f;
  // floor, not a plain cast: a cast would turn -0.5 into 0 and make the weight tx negative.
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - float(x0), ty = fy - float(y0);
  Color a = getPixel(x0, y0), b = getPixel(x0 + 1, y0), c = getPixel(x0, y0 + 1), d = getPixel(x0 + 1, y0 + 1);
  auto mix = [](const Color& p, const Color& q, float t) {
    return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  };
  return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

// Writes outside the picture are dropped, whatever the wrap mode. The change stays in memory until
// apply() marks the texture for upload.
void Texture2D::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  touchPixels();
  uint8_t* p = &pixels_[index(x, y)];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = format_ == TextureFormat::RGB24 ? 255 : toByte(c.a);
}

std::vector<Color> Texture2D::getPixels() const {
  std::vector<Color> out;
  getPixels(out);
  return out;
}

// Fills the caller's vector, so that repeated reads of the same size can reuse its storage.
void Texture2D::getPixels(std::vector<Color>& out) const {
  restorePixels();
  out.resize(size_t(width_) * size_t(height_));
  const uint8_t* p = pixels_.data();
  for (auto& c : out) {
    c = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    p += 4;
  }
}

bool Texture2D::setPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != size_t(width_) * size_t(height_)) {
    Log::error("Texture2D::setPixels: " + std::to_string(pixels.size()) + " colours for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return false;
  }
  setPixels(0, 0, width_, height_, pixels.data());
  return true;
}

// The source is row by row with blockWidth entries each. As every pixel goes through setPixel, the
// parts of a block that hang over an edge are skipped and the rest is still written.
void Texture2D::setPixels(int x, int y, int blockWidth, int blockHeight, const Color* pixels) {
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) setPixel(x + i, y + j, pixels[size_t(j) * size_t(blockWidth) + size_t(i)]);
}

std::vector<Color32> Texture2D::getPixels32() const {
  restorePixels();
  std::vector<Color32> out(size_t(width_) * size_t(height_));
  // Copies bytes straight across, which relies on Color32 being exactly r, g, b, a in one byte
  // each. Changing that struct breaks this and setPixels32.
  std::memcpy(out.data(), pixels_.data(), pixels_.size());
  return out;
}

bool Texture2D::setPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != size_t(width_) * size_t(height_)) return false;
  // Only after the size check, so a refused call leaves a file picture tied to its file.
  touchPixels();
  std::memcpy(pixels_.data(), pixels.data(), pixels_.size());
  if (format_ == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  return true;
}

// Only sets flags; the upload happens in the next glTexture(). The mipmap choice stays in force
// for later uploads until apply() is called again.
void Texture2D::apply(bool updateMipmaps) {
  dirty_ = true;
  uploadMips_ = updateMipmaps;
}

bool Texture2D::resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  // Without this, a reader could try to restore the file's picture into a texture of another size.
  sourceFile_.clear();
  pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  dirty_ = true;
  return true;
}

bool Texture2D::readPixels(const RectInt& source, int destX, int destY) {
  if (!Graphics::available()) {
    Log::error("Texture2D::readPixels needs a graphics context");
    return false;
  }
  RenderTexture* rt = RenderTexture::active();
  unsigned fb = rt ? rt->glFramebuffer() : Graphics::screenFramebuffer();
  int srcW = rt ? rt->width() : Graphics::screenWidth();
  int srcH = rt ? rt->height() : Graphics::screenHeight();
  int x0 = std::max(0, source.x), y0 = std::max(0, source.y);
  // The block ends at whichever comes first: its own edge, the edge of the render target, or the
  // room left in this texture. Reading 100 columns from x = 0 to destX = 60 in a texture 128 wide
  // copies 68.
  int x1 = std::min({source.x + source.width, srcW, x0 + (width_ - destX)});
  int y1 = std::min({source.y + source.height, srcH, y0 + (height_ - destY)});
  if (x1 <= x0 || y1 <= y0 || destX < 0 || destY < 0) return false;
  int w = x1 - x0, h = y1 - y0;
  // Comes after the refusals, so that a read which copies nothing keeps the tie to the file. The
  // untouched part of the picture must be in memory before the block is written over it.
  touchPixels();
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  // Rows must arrive without padding. A larger alignment left by other code would pad them: at 8,
  // a row of 3 pixels takes 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A block as wide as the texture is contiguous in pixels_, so GL can write it in place. Narrower
  // blocks go through the scratch buffer and are copied row by row to their column.
  if (destX == 0 && w == width_) {
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, &pixels_[index(0, destY)]);
  } else {
    static std::vector<uint8_t> scratch;
    scratch.resize(size_t(w) * size_t(h) * 4);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    for (int j = 0; j < h; ++j)
      std::memcpy(&pixels_[index(destX, destY + j)], &scratch[size_t(j) * size_t(w) * 4], size_t(w) * 4);
  }
  // The framebuffer's alpha was copied along with the colours, so the opaque alpha of RGB24 has to
  // be put back.
  if (format_ == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  return true;
}

bool Texture2D::loadImage(const uint8_t* data, size_t size) {
  Image img;
  std::string error;
  // Decodes into a local image and touches the members only after success, which is how a damaged
  // picture leaves the texture unchanged.
  if (!decodeImage(data, size, img, &error)) {
    Log::error("Texture '" + name + "' not loaded: " + error);
    return false;
  }
  width_ = img.width;
  height_ = img.height;
  sourceFile_.clear();
  pixels_.resize(img.rgba.size());
  size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&pixels_[size_t(height_ - 1 - y) * row], &img.rgba[size_t(y) * row], row);
  if (format_ == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  // Marks the texture itself, so a loaded picture is uploaded at its next use without a call to
  // apply().
  dirty_ = true;
  return true;
}

std::vector<uint8_t> Texture2D::encodeToPNG() const {
  restorePixels();
  std::vector<uint8_t> out;
  encodePng(pixels_.data(), width_, height_, out, format_ == TextureFormat::RGB24 ? 3 : 4, 6, true);
  return out;
}

std::vector<uint8_t> Texture2D::encodeToJPG(int quality) const {
  restorePixels();
  std::vector<uint8_t> out;
  encodeJpeg(pixels_.data(), width_, height_, quality, out, true);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::fromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readFileBytes(path, bytes)) {
    Log::error("Texture file not readable: " + path);
    return nullptr;
  }
  // The 1x1 size is a placeholder that loadImage replaces. Mipmaps are on, which lets the mip
  // filters chosen in loadPicture take effect.
  auto tex = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, true);
  tex->name = std::filesystem::path(path).stem().string();
  if (!tex->loadImage(bytes)) return nullptr;
  // Has to follow loadImage, which clears the path. From here on the pixels may be dropped and
  // read again.
  tex->sourceFile_ = path;
  return tex;
}

// Each picture is made on first request and then shared by all callers, so changing one changes it
// for everybody. A name not listed here gives white.
std::shared_ptr<Texture2D> Texture2D::builtin(const std::string& which) {
  static std::shared_ptr<Texture2D> white, black, grey, bump, particle;
  auto solid = [](std::shared_ptr<Texture2D>& slot, Color c, const char* name) {
    if (!slot) {
      slot = std::make_shared<Texture2D>(1, 1);
      slot->setPixel(0, 0, c);
      slot->name = name;
    }
    return slot;
  };
  if (which == "black") return solid(black, {0, 0, 0, 1}, "black");
  if (which == "grey" || which == "gray") return solid(grey, {0.5f, 0.5f, 0.5f, 1}, "grey");
  // The usual flat normal map colour: x and y near the middle of their range, z at full, so the
  // surface normal is left as it is.
  if (which == "bump") return solid(bump, {0.5f, 0.5f, 1.0f, 1}, "bump");
  if (which == "particle") {
    if (!particle) {
      // A soft round spot: the default look of fire and sparks.
      const int n = 64;
      particle = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, true);
      particle->name = "particle";
      particle->setWrapMode(TextureWrapMode::Clamp);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          // Maps pixel centres to -1..1, so the spot is centred between the middle pixels and
          // reaches zero at the edge of the inscribed circle.
          float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
          float d = std::sqrt(dx * dx + dy * dy);
          float a = std::clamp(1.0f - d, 0.0f, 1.0f);
          // Smooths the linear falloff at both ends: 0.5 stays 0.5, while 0.25 drops to about
          // 0.16. The colour channels get the same value as alpha, as in a premultiplied picture.
          a = a * a * (3 - 2 * a);
          particle->setPixel(x, y, {a, a, a, a});
        }
    }
    return particle;
  }
  return solid(white, {1, 1, 1, 1}, "white");
}

size_t Texture2D::dropFileCopy() {
  // Pixels without a source file are the only copy in memory, so they are kept and 0 is returned.
  if (sourceFile_.empty() || pixels_.empty()) return 0;
  const size_t bytes = pixels_.size();
  pixels_.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  pixels_.shrink_to_fit();
  return bytes;
}

size_t Texture2D::dropUndrawnFileCopies() {
  size_t bytes = 0;
  // Textures whose pixels are already gone add 0. Copies that a reader brought back after the
  // upload are dropped too, so a pointer from data() must not be held across this call.
  Resources::forEachCached<Texture2D>([&bytes](Texture2D& t) { bytes += t.dropFileCopy(); });
  return bytes;
}

// Returns the name without promising that it is bound: an unchanged texture returns early.
// Otherwise the texture is bound on the active unit while it is updated.
unsigned Texture2D::glTexture() {
  if (!Graphics::available()) return 0;
  // The old name died with its context, so it is dropped without a delete and the pixels are
  // marked for a full upload.
  if (gl_ && glGeneration_ != Graphics::generation()) {
    gl_ = 0;
    dirty_ = true;
  }
  if (!gl_) {
    glGenTextures(1, &gl_);
    glGeneration_ = Graphics::generation();
    dirty_ = true;
    samplerDirty_ = true;
    // A new name has no storage yet; the zero size makes the upload below allocate it with
    // glTexImage2D rather than write into it.
    glWidth_ = glHeight_ = 0;
  }
  if (!dirty_ && !samplerDirty_) return gl_;
  glBindTexture(GL_TEXTURE_2D, gl_);
  if (dirty_) {
    restorePixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage of the right size is reused; any other size needs a new allocation.
    if (glWidth_ == width_ && glHeight_ == height_)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glWidth_ = width_;
    glHeight_ = height_;
    if (mips_ && uploadMips_) glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    samplerDirty_ = true;
    if (!sourceFile_.empty()) {
      // The file has them; the GPU draws from its own copy.
      pixels_.clear();
      pixels_.shrink_to_fit();
    }
  }
  applySampler(mips_);
  return gl_;
}

// ------------------------------------------------------------ RenderTexture

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
  // No GL object is made here. create() runs on the first glTexture() or glFramebuffer().
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  wrap_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
  if (gActive == this) gActive = nullptr;
  // Frees the framebuffer and depth buffer, which the base class does not know about. The base
  // destructor then finds gl_ at 0.
  release();
}

void RenderTexture::setSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  // Must come before the new size is stored only in effect, not in GL terms: the objects go now,
  // and the next use creates them at the new size. An equal size returns above and keeps the
  // picture.
  release();
  width_ = width;
  height_ = height;
}

bool RenderTexture::isCreated() const { return gl_ && glGeneration_ == Graphics::generation(); }

bool RenderTexture::create() {
  if (!Graphics::available()) return false;
  if (isCreated()) return true;
  // Names left from an earlier context are forgotten, not deleted, since they mean nothing in the
  // present one.
  gl_ = fbo_ = depthRb_ = 0;
  glGeneration_ = Graphics::generation();
  glGenTextures(1, &gl_);
  glBindTexture(GL_TEXTURE_2D, gl_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  applySampler(false);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
  if (depth_ > 0) {
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Depths from 1 to 16 get a 16-bit buffer, larger ones 24 bits.
    glRenderbufferStorage(GL_RENDERBUFFER, depth_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width_,
                          height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // A fresh target starts transparent black, as on every GPU we know of.
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 0);
  // glClear obeys the depth mask; if the last draw had turned depth writes off, the depth buffer
  // would not be cleared.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | (depth_ > 0 ? GL_DEPTH_BUFFER_BIT : 0));
  // Binds the screen, not the target that was bound before, so a caller binds its own framebuffer
  // after this.
  glBindFramebuffer(GL_FRAMEBUFFER, Graphics::screenFramebuffer());
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("RenderTexture '" + name + "' could not be created (" + std::to_string(width_) + "x" +
               std::to_string(height_) + ")");
    release();
    return false;
  }
  return true;
}

// Can be called repeatedly. Size and sampler settings survive, so a later create() builds an equal
// but empty target.
void RenderTexture::release() {
  if (Graphics::available() && glGeneration_ == Graphics::generation()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  }
  fbo_ = depthRb_ = 0;
  releaseGl();
}

RenderTexture* RenderTexture::active() { return gActive; }
// Only records the target for readPixels; it neither binds a framebuffer nor takes ownership.
void RenderTexture::setActive(RenderTexture* target) { gActive = target; }

unsigned RenderTexture::glTexture() {
  if (!create()) return 0;
  // create() sets the sampler state of a new target, so this covers changes made afterwards.
  if (samplerDirty_) {
    glBindTexture(GL_TEXTURE_2D, gl_);
    applySampler(false);
  }
  return gl_;
}

// When the target cannot be created the screen's framebuffer is returned, and drawing goes there.
unsigned RenderTexture::glFramebuffer() { return create() ? fbo_ : Graphics::screenFramebuffer(); }

// ------------------------------------------------------------------- assets

namespace {

std::shared_ptr<RenderTexture> loadRenderTextureFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  // Parses without exceptions, so an unreadable or malformed file ends up in the check below as a
  // discarded value.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::error("Render texture file is not a JSON object: " + p.string());
    return nullptr;
  }
  auto rt = std::make_shared<RenderTexture>(j.value("width", 256), j.value("height", 256), j.value("depth", 24));
  // Two stems for the double extension: "bake.rendertexture.json" becomes "bake.rendertexture",
  // then "bake". With the single extension the second stem changes nothing.
  rt->name = p.stem().stem().string();
  if (j.value("filter", std::string("bilinear")) == "point") rt->setFilterMode(FilterMode::Point);
  if (j.value("wrap", std::string("clamp")) == "repeat") rt->setWrapMode(TextureWrapMode::Repeat);
  return rt;
}

std::shared_ptr<Texture2D> loadPicture(const std::filesystem::path& p) {
  auto tex = Texture2D::fromFile(p.string());
  if (tex) {
    // Pictures under "_brushes/" and the like are drawn minified on the pot
    // and on the floor at a slant. The room's backdrops face the camera at
    // about one scale: one mip level is enough there, and it halves what the
    // software renderer reads for the largest part of the screen.
    const std::string where = p.generic_string();
    const bool backdrop = where.find("/_themes/") != std::string::npos || where.find("/_photothemes/") != std::string::npos;
    tex->setFilterMode(backdrop ? FilterMode::Bilinear : FilterMode::Trilinear);
  }
  return tex;
}

// The initialiser registers both loaders as a side effect; the constant itself is never read.
[[maybe_unused]] const bool gLoaders = [] {
  Resources::registerLoader<Texture2D>({".png", ".jpg", ".jpeg"}, loadPicture);
  Resources::registerLoader<RenderTexture>({".rendertexture", ".rendertexture.json"}, loadRenderTextureFile);
  return true;
}();

}  // namespace

std::shared_ptr<Texture> loadTextureAsset(const std::string& path) {
  // rfind at position 0 is a prefix test, and 8 is the length of "builtin/": "builtin/white" asks
  // for "white".
  if (path.rfind("builtin/", 0) == 0) return Texture2D::builtin(path.substr(8));
  if (path.find(".rendertexture") != std::string::npos) return Resources::load<RenderTexture>(path);
  return Resources::load<Texture2D>(path);
}

void FieldTraits<std::shared_ptr<Texture>>::load(std::shared_ptr<Texture>& v, const nlohmann::json& j,
                                                  LoadContext& ctx) {
  // A JSON null is a valid value that clears the field, unlike a path that finds nothing, which is
  // reported.
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.fail("expected a texture path, got " + j.dump());
  v = loadTextureAsset(j.get<std::string>());
  if (!v) ctx.fail("texture not found: " + j.get<std::string>());
}

}  // namespace glz
