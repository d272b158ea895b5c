#pragma once
// The GL calls for a shader's fixed state, shared by the renderer (behind its
// cache of what is set) and the worker that builds draws ahead (compile_ahead.h),
// so that both make exactly the same state.
#include "platform/render/shader.h"

namespace glz::gl_state {

void blend(BlendMode mode);
void cull(CullMode mode);
void depthWrite(bool on);
void depthTest(bool on);  // LEQUAL, or ALWAYS: the depth test stays enabled

}  // namespace glz::gl_state
