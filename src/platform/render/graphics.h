#pragma once
// The GL context as the renderer sees it: whether one is current, what it is,
// where "the screen" is (the window's framebuffer or the headless one) and the
// screenshots asked for. The window backend (or a test) creates the context
// and calls start(); everything else in the renderer checks available().
#include <cstdint>
#include <string>
#include <vector>

namespace glz {

class Graphics {
public:
  // Called with a current context; gles: the context speaks GLSL ES 3.00.
  static bool start(bool gles);
  // Releases every GL object of the renderer; call before the context goes.
  static void stop();
  static bool available();
  // Bumped on every start(); GL names from an older context are not deleted.
  static uint32_t generation();

  static bool gles();
  // "#version ..." and precision lines put in front of every shader.
  static const std::string& shaderPrefix();
  static const std::string& deviceName();  // GL_RENDERER
  static const std::string& versionText(); // GL_VERSION

  // The framebuffer that stands for the screen (0 in a window) and its size.
  static void setScreenTarget(unsigned framebuffer, int width, int height);
  static unsigned screenFramebuffer();
  static int screenWidth();
  static int screenHeight();

  // Waits until the GPU has drawn everything asked so far. The renderer calls
  // it after every frame drawn off screen: nothing presents there, and
  // Mesa's software renderer would otherwise queue frames without bound (a
  // stall of seconds and a growing heap, then thousands drawn at once).
  static void finishFrame();

  // Reads the screen's current pixels, bottom row first, RGBA8.
  static bool readScreen(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the screen as PNG (fast compression); false and a log line on failure.
  static bool writeScreenshot(const std::string& path);

  // Screenshots requested by the game or tests, written after the next drawn frame.
  static void requestScreenshot(std::string path);
  static bool screenshotPending();
  static void writePendingScreenshots();
};

}  // namespace glz
