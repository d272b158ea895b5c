#include "platform/render/edge_smoothing.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"

namespace glz {
namespace {

const char* kVertex =
    "layout(location = 0) in vec2 p;\n"
    "uniform vec4 rectNdc;\n"  // x0, y0, x1, y1 in the viewport's clip space
    "void main() { gl_Position = vec4(mix(rectNdc.xy, rectNdc.zw, p), 0.0, 1.0); }\n";

// Four half-texel taps at the corners (bilinear: each averages four pixels)
// give the edge's direction; two or four taps along it give the blend, kept
// only if it stays within the neighbours' brightness (else it crossed the
// edge). Flat areas are left as they are, after the first five taps.
const char* kFragment =
    "uniform sampler2D src;\n"
    "uniform vec2 texel;\n"
    "out vec4 outColor;\n"
    "float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"
    "void main() {\n"
    "  vec2 uv = gl_FragCoord.xy * texel;\n"
    "  vec4 m = texture(src, uv);\n"
    "  float lNW = luma(texture(src, uv + vec2(-0.5, 0.5) * texel).rgb);\n"
    "  float lNE = luma(texture(src, uv + vec2(0.5, 0.5) * texel).rgb);\n"
    "  float lSW = luma(texture(src, uv + vec2(-0.5, -0.5) * texel).rgb);\n"
    "  float lSE = luma(texture(src, uv + vec2(0.5, -0.5) * texel).rgb);\n"
    "  float lM = luma(m.rgb);\n"
    "  float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));\n"
    "  float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));\n"
    "  if (hi - lo < max(0.04, hi * 0.1)) { outColor = m; return; }\n"
    "  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));\n"
    "  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);\n"
    "  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);\n"
    "  dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * texel;\n"
    "  vec3 a = 0.5 * (texture(src, uv - dir * (1.0 / 6.0)).rgb + texture(src, uv + dir * (1.0 / 6.0)).rgb);\n"
    "  vec3 b = 0.5 * a + 0.25 * (texture(src, uv - dir * 0.5).rgb + texture(src, uv + dir * 0.5).rgb);\n"
    "  float lB = luma(b);\n"
    "  vec3 c = (lB < lo || lB > hi) ? a : b;\n"
    "  outColor = vec4(c, m.a);\n"
    "}\n";

struct Pass {
  uint32_t generation = ~0u;
  GLuint program = 0, vao = 0, vbo = 0, texture = 0;
  GLint locRect = -1, locTexel = -1, locSrc = -1;
  int texW = 0, texH = 0;
  bool failed = false;
};

Pass& pass() {
  static Pass p;
  return p;
}

GLuint compile(GLenum kind, const std::string& text) {
  GLuint s = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    Log::error(std::string("Edge smoothing shader does not compile: ") + buf);
  }
  return s;
}

bool ready(Pass& p) {
  if (p.generation == Graphics::generation()) return !p.failed;
  // A new context: the old names mean nothing in it.
  p = Pass{};
  p.generation = Graphics::generation();
  GLuint v = compile(GL_VERTEX_SHADER, Graphics::shaderPrefix() + kVertex);
  GLuint f = compile(GL_FRAGMENT_SHADER, Graphics::shaderPrefix() + kFragment);
  p.program = glCreateProgram();
  glAttachShader(p.program, v);
  glAttachShader(p.program, f);
  glLinkProgram(p.program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::error("Edge smoothing shader does not link; edges stay as drawn");
    p.failed = true;
    return false;
  }
  p.locRect = glGetUniformLocation(p.program, "rectNdc");
  p.locTexel = glGetUniformLocation(p.program, "texel");
  p.locSrc = glGetUniformLocation(p.program, "src");
  const float quad[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenVertexArrays(1, &p.vao);
  glBindVertexArray(p.vao);
  glGenBuffers(1, &p.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindVertexArray(0);
  glGenTextures(1, &p.texture);
  return true;
}

// The copy texture bound on unit 0, as large as the target.
void bindCopy(Pass& p, int fbWidth, int fbHeight) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  if (p.texW != fbWidth || p.texH != fbHeight) {
    // The copy is as large as the target, so that a pixel's place is the
    // same in both; made again only when the target's size changes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbWidth, fbHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p.texW = fbWidth;
    p.texH = fbHeight;
  }
}

}  // namespace

bool EdgeSmoothing::warmDraw(int fbWidth, int fbHeight, WarmDraw& out) {
  Pass& p = pass();
  if (fbWidth <= 0 || fbHeight <= 0 || !ready(p)) return false;
  bindCopy(p, fbWidth, fbHeight);
  glUseProgram(p.program);
  glUniform1i(p.locSrc, 0);
  out.program = p.program;
  out.vao = p.vao;
  out.blend = BlendMode::Opaque;
  out.cull = CullMode::Off;
  out.zWrite = false;
  out.depthEnabled = false;
  out.textureCount = 1;
  out.textures[0] = {0, p.texture};
  return true;
}

void EdgeSmoothing::apply(int x, int y, int w, int h, int fbWidth, int fbHeight) {
  Pass& p = pass();
  if (w <= 0 || h <= 0 || fbWidth <= 0 || fbHeight <= 0 || !ready(p)) return;
  bindCopy(p, fbWidth, fbHeight);
  // The blend reads a few pixels around each one: copy a margin as well.
  const int cx0 = std::max(0, x - kMargin), cy0 = std::max(0, y - kMargin);
  const int cx1 = std::min(fbWidth, x + w + kMargin), cy1 = std::min(fbHeight, y + h + kMargin);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, cx0, cy0, cx0, cy0, cx1 - cx0, cy1 - cy0);

  GLint vp[4] = {0, 0, fbWidth, fbHeight};
  glGetIntegerv(GL_VIEWPORT, vp);
  auto ndc = [](int v, int origin, int size) { return float(v - origin) / float(size) * 2.0f - 1.0f; };
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(p.program);
  glUniform4f(p.locRect, ndc(x, vp[0], vp[2]), ndc(y, vp[1], vp[3]), ndc(x + w, vp[0], vp[2]),
              ndc(y + h, vp[1], vp[3]));
  glUniform2f(p.locTexel, 1.0f / float(fbWidth), 1.0f / float(fbHeight));
  glUniform1i(p.locSrc, 0);
  glBindVertexArray(p.vao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace glz
