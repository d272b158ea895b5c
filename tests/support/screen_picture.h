#pragma once
// The screen as a picture test sees it: one frame drawn, read back and
// written under the build folder, and the mean colour of a part of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"

namespace glz::test {

// Draws a frame, reads the screen into `rgba` (w x h, four bytes a pixel)
// and writes it as <build folder>/<name>. Fails the test when the screen
// cannot be read or encoded.
inline void shootScreen(const std::string& name, std::vector<uint8_t>& rgba, int& w, int& h) {
  RenderSystem::renderFrame();
  ASSERT_TRUE(Graphics::readScreen(rgba, w, h));
  std::vector<uint8_t> png;
  ASSERT_TRUE(encodePng(rgba.data(), w, h, png, 3, 1, true));
  writeFileBytes(std::string(GLZ_BINARY_DIR) + "/" + name, png);
}

// Mean colour of the screen inside a world-space box seen by `cam`.
inline Color meanColour(const std::vector<uint8_t>& rgba, int w, const Camera& cam, Vector3 lo, Vector3 hi) {
  const Vector3 a = cam.worldToScreenPoint(lo), b = cam.worldToScreenPoint(hi);
  double r = 0, g = 0, bl = 0;
  int n = 0;
  for (int y = int(a.y); y < int(b.y); ++y)
    for (int x = int(a.x); x < int(b.x); ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      r += p[0], g += p[1], bl += p[2];
      ++n;
    }
  if (n == 0) return {};
  return {float(r / n / 255), float(g / n / 255), float(bl / n / 255), 1};
}

}  // namespace glz::test
