#pragma once
// A test world with a headless GL context of its own and the authored assets
// (shaders); tests skip where this machine has no EGL. Header only, so other
// suites can use it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "support/screen_region.h"
#include "support/test_world.h"

namespace glz::test {

// Mean colour of a screen rectangle, 0..1.
class GlWorldTest : public WorldTest {
protected:
  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    Resources::addRoot(GLZ_BINARY_DIR "/assets");
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    std::string error;
    if (!gl.create(screenWidth(), screenHeight(), &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
  }
  void TearDown() override {
    world.reset();
    gl.destroy();
    Resources::clearCache();
    Resources::clearRoots();
    WorldTest::TearDown();
  }
  virtual int screenWidth() const { return 128; }
  virtual int screenHeight() const { return 128; }

  // Draws every camera and reads the screen back (bottom row first).
  void drawFrame() {
    RenderSystem::renderFrame();
    ASSERT_TRUE(Graphics::readScreen(screen, width, height));
  }
  // Writes the last frame as PNG under the build folder, for a look.
  std::string saveFrame(const std::string& name) const {
    std::vector<uint8_t> png;
    const std::string path = GLZ_BINARY_DIR "/" + name;
    if (encodePng(screen.data(), width, height, png, 3, 1, true)) writeFileBytes(path, png);
    return path;
  }

  // Mean colour of [x0, x1) x [y0, y1) of the last frame, origin bottom-left.
  ScreenRegion region(int x0, int y0, int x1, int y1) const {
    return meanRegion(screen, width, height, x0, y0, x1, y1);
  }

  HeadlessContext gl;
  std::vector<uint8_t> screen;
  int width = 0, height = 0;
};

}  // namespace glz::test
