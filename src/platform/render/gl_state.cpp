/*
 * Turns a shader's blend, cull and depth settings into GL calls made at once on the current
 * context, with no memory here of what was set before.
 */
#include "platform/render/gl_state.h"

#include "platform/render/gl.h"

namespace glz::gl_state {

void blend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Colour blends by alpha; the target's alpha accumulates coverage.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

void cull(CullMode mode) {
  if (mode == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
  }
}

void depthWrite(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
// Switching GL_DEPTH_TEST off would also stop depth writes, so the test is passed by GL_ALWAYS
// instead and depthWrite() keeps its effect.
void depthTest(bool on) { glDepthFunc(on ? GL_LEQUAL : GL_ALWAYS); }

}  // namespace glz::gl_state
