/*
 * Holds one shared record of the GL context and works on the screen through it. start() fills the
 * record once a context is current, and stop() has the renderer release its GL objects before
 * marking the context unavailable. setScreenTarget() names the framebuffer and size that
 * readScreen() later reads. Screenshot requests queue up as paths until writePendingScreenshots()
 * passes them to writeScreenshot(), which reads the pixels, encodes them and writes the file.
 */
#include "platform/render/graphics.h"

#include <chrono>

#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"

namespace glz {
namespace {

struct GraphicsState {
  bool available = false;
  bool gles = false;
  uint32_t generation = 0;
  std::string prefix, device, version;
  unsigned screenFb = 0;
  int screenW = 0, screenH = 0;
  std::vector<std::string> pendingShots;
  std::vector<uint8_t> readback;
};

GraphicsState& state() {
  static GraphicsState s;
  return s;
}

std::string glText(GLenum what) {
  const GLubyte* s = glGetString(what);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

bool Graphics::start(bool gles) {
  GraphicsState& s = state();
  s.gles = gles;
  // Counted before the context is checked, so a start that fails also changes the generation.
  s.generation++;
  s.device = glText(GL_RENDERER);
  s.version = glText(GL_VERSION);
  // glGetString gives null when no context is current, which glText() turned into an empty string.
  if (s.device.empty()) {
    Log::error("No OpenGL context is current");
    return false;
  }
  // GLSL 3.30 core and GLSL ES 3.00 read the same shader text.
  s.prefix = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n#define GLZ_GLES 1\n"
                  : "#version 330 core\n";
  s.available = true;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  return true;
}

void Graphics::stop() {
  GraphicsState& s = state();
  if (!s.available) return;
  // The available flag stays true while these two run and is cleared after them; a second stop()
  // then returns at once.
  RenderSystem::releaseGpu();
  Shader::releaseAll();
  s.available = false;
}

bool Graphics::available() { return state().available; }
uint32_t Graphics::generation() { return state().generation; }
bool Graphics::gles() { return state().gles; }
const std::string& Graphics::shaderPrefix() { return state().prefix; }
const std::string& Graphics::deviceName() { return state().device; }
const std::string& Graphics::versionText() { return state().version; }

void Graphics::setScreenTarget(unsigned framebuffer, int width, int height) {
  state().screenFb = framebuffer;
  state().screenW = width;
  state().screenH = height;
}

unsigned Graphics::screenFramebuffer() { return state().screenFb; }
int Graphics::screenWidth() { return state().screenW; }
int Graphics::screenHeight() { return state().screenH; }

void Graphics::finishFrame() {
  if (!state().available) return;
  // A fence waited on at once: the frame's commands are flushed and drawn
  // before the next frame's logic starts, so a frame costs what it draws.
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) {
    glFinish();
    return;
  }
  constexpr GLuint64 kSecond = 1000000000ull;
  // Waits in steps of one second for as long as the fence times out; a signalled fence or a failed
  // wait ends the loop.
  while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
  }
  glDeleteSync(fence);
}

bool Graphics::readScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
  GraphicsState& s = state();
  if (!s.available || s.screenW <= 0 || s.screenH <= 0) return false;
  width = s.screenW;
  height = s.screenH;
  // Four bytes a pixel: 640 x 480 needs 1,228,800 bytes.
  rgba.resize(size_t(width) * size_t(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, s.screenFb);
  // A coarser alignment could pad rows beyond that size: at 8, a row 3 pixels wide takes 16 bytes
  // instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

bool Graphics::writeScreenshot(const std::string& path) {
  GraphicsState& s = state();
  int w = 0, h = 0;
  if (!readScreen(s.readback, w, h)) {
    Log::error("Screenshot " + path + " not written: nothing to read");
    return false;
  }
  // The screen is opaque whatever the blending left in its alpha.
  for (size_t i = 3; i < s.readback.size(); i += 4) s.readback[i] = 255;
  std::vector<uint8_t> png;
  if (!encodePng(s.readback.data(), w, h, png, 3, 1, true) || !writeFileBytes(path, png)) {
    Log::error("Screenshot " + path + " could not be written");
    return false;
  }
  return true;
}

void Graphics::requestScreenshot(std::string path) { state().pendingShots.push_back(std::move(path)); }
bool Graphics::screenshotPending() { return !state().pendingShots.empty(); }

void Graphics::writePendingScreenshots() {
  auto& shots = state().pendingShots;
  for (auto& p : shots) writeScreenshot(p);
  // Failed shots are dropped too, having been logged, and are not tried again.
  shots.clear();
}

}  // namespace glz
