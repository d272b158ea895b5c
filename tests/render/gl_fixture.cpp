/*
 * Runs a test world that draws into a headless GL context. SetUp makes the context, or skips the
 * test if it can't; drawFrame renders and copies the screen into a buffer; region, pixel and
 * saveFrame read only that buffer, so they show the last drawFrame.
 */
#include "render/gl_fixture.h"

#include <cstdlib>

#include "platform/core/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"

namespace glz::test {

void GlTest::SetUp() {
  // Shader caches stay out of $HOME.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  WorldTest::SetUp();
  Resources::addRoot(GLZ_SOURCE_DIR "/assets");
  std::string error;
  if (!gl.create(screenWidth(), screenHeight(), &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
}

void GlTest::TearDown() {
  // Objects (and their GL names) go before the context.
  world.reset();
  gl.destroy();
  WorldTest::TearDown();
}

void GlTest::drawFrame() {
  RenderSystem::renderFrame();
  ASSERT_TRUE(Graphics::readScreen(screen, width, height));
}

RegionStats GlTest::region(int x0, int y0, int x1, int y1) const {
  return meanRegion(screen, width, height, x0, y0, x1, y1);
}

Color32 GlTest::pixel(int x, int y) const {
  // Four bytes a pixel: at width 180, pixel (2, 1) starts at byte (180 + 2) * 4 = 728.
  const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void GlTest::saveFrame(const std::string& name) const {
  std::vector<uint8_t> png;
  if (encodePng(screen.data(), width, height, png, 3, 1, true)) writeFileBytes(GLZ_BINARY_DIR "/" + name, png);
}

}  // namespace glz::test
