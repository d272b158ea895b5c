#pragma once
// OpenGL entry points: libepoxy on the desktop (GL 3.3 core or GLES 3), the
// browser's WebGL2 headers on the web. Only the renderer includes this.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
