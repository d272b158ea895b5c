#pragma once
// EdgeSmoothing: smooths the jagged edges in one rectangle of what a camera
// has just drawn (the screen area of the pot), a post pass in the manner of
// FXAA: the rectangle is copied to a texture and drawn back, each pixel
// blended along the edge that runs through it, found from the brightness of
// its neighbours. Only the rectangle is paid for; on the software renderer a
// pass over the whole frame would cost as much as a good part of the frame.
// Plain GLSL 3.30 / ES 3.00 (WebGL2): a texture copy and one quad.
#include <cstdint>

namespace glz {

struct WarmDraw;

class EdgeSmoothing {
public:
  // Gets the pass ready for a target of that size and describes its draw,
  // for building its code ahead (compile_ahead.h). False: the pass cannot run.
  static bool warmDraw(int fbWidth, int fbHeight, WarmDraw& out);
  // Smooths pixels [x, x + w) x [y, y + h) of the bound framebuffer, whose
  // size is fbWidth x fbHeight; the viewport must cover the rectangle.
  // Leaves blending, culling and depth writes off and the depth test on.
  static void apply(int x, int y, int w, int h, int fbWidth, int fbHeight);
  // Pixels read around the rectangle for the blend (the copy's margin).
  static constexpr int kMargin = 6;
};

}  // namespace glz
