#pragma once
// A world with a headless GL context of its own (Mesa's surfaceless EGL) and
// the authored assets; tests skip when this machine has no EGL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/headless_context.h"
#include "platform/render/texture.h"
#include "support/screen_region.h"
#include "support/test_world.h"

namespace glz::test {

using RegionStats = ScreenRegion;

class GlTest : public WorldTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Headless screen size; override in a fixture before SetUp runs.
  virtual int screenWidth() const { return 128; }
  virtual int screenHeight() const { return 128; }

  // Draws every camera and reads the screen back.
  void drawFrame();
  // Mean colour of the screen rectangle [x0, x1) x [y0, y1), origin bottom-left.
  RegionStats region(int x0, int y0, int x1, int y1) const;
  Color32 pixel(int x, int y) const;
  // Writes the last frame as PNG under the test's build folder (for a look).
  void saveFrame(const std::string& name) const;

  HeadlessContext gl;
  std::vector<uint8_t> screen;
  int width = 0, height = 0;
};

}  // namespace glz::test
