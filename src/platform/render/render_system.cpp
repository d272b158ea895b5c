#include "platform/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/mesh/mesh.h"
#include "platform/render/camera.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/edge_smoothing.h"
#include "platform/render/gl.h"
#include "platform/render/gl_state.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"

namespace glz {
namespace {

// The attributes start at bytes 0, 12, 24 and 32. uploadMesh writes this layout and bindMesh
// describes it to GL, so a change here has to be made in both.
constexpr size_t kVertexBytes = 36;  // position 3f, normal 3f, uv 2f, colour 4ub

// While the main context is lent (compile_ahead.h) the stand-in context draws
// the splash with vertex arrays of its own: vertex arrays are not shared
// between contexts, the buffers they read are. They carry the lending's count.

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLuint standInVao = 0;
  uint32_t standInStamp = 0;
  uint32_t generation = 0;
  uint64_t version = 0;
  // Both numbers count indices, not bytes; the draw call multiplies the offset by 4.
  struct Range {
    uint32_t offset, count;
  };
  std::vector<Range> subs;
  bool badLogged = false;
};

void releaseGpuMesh(void* p) {
  auto* g = static_cast<GpuMesh*>(p);
  if (Graphics::available() && g->generation == Graphics::generation() && g->vbo) {
    if (CompileAhead::lent()) {
      // The main context's vertex array cannot be reached from the stand-in.
      if (g->standInVao && g->standInStamp == CompileAhead::lendings()) glDeleteVertexArrays(1, &g->standInVao);
    } else if (g->vao) {
      glDeleteVertexArrays(1, &g->vao);
    }
    glDeleteBuffers(1, &g->vbo);
    glDeleteBuffers(1, &g->ebo);
  }
  delete g;
}

// The planes point inwards and are not normalised. Only the sign of a sum is tested, and both of
// its terms scale with the plane's length.
struct Frustum {
  Vector4 planes[6];
  void from(const Matrix4& m) {
    // Rows of the view-projection matrix (glm is column-major).
    Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps -w <= x <= w. The left half, x + w >= 0, is row 3 plus row 0; the other
    // planes follow in the same way.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // A box is rejected only when it lies wholly behind one plane. With plane (1,0,0,1) and a box of
  // size 2, centre x = -3 gives d = -2, r = 1 and is culled, while x = -1.5 gives -0.5 + 1 and
  // stays. Boxes near a frustum corner may pass although they are outside.
  bool sees(const Bounds& b) const {
    Vector3 c = b.center, e = b.size * 0.5f;
    for (const Vector4& p : planes) {
      float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
      float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
      if (d + r < 0) return false;
    }
    return true;
  }
};

// Mirrors the GL state last set here, so that repeated calls can be skipped. The value -1 equals
// no real setting, so the first set after a reset reaches GL. Code that changes this state
// directly must reset the cache afterwards.
struct GlCache {
  int blend = -1, cull = -1, zwrite = -1, ztest = -1;
  GLuint program = 0;
  const Material* material = nullptr;
  void reset() {
    blend = cull = zwrite = ztest = -1;
    program = 0;
    material = nullptr;
  }
};

struct State {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Camera*> order;
  DrawList list;
  RenderStats stats;
  std::vector<uint8_t> vertexStaging;
  std::vector<uint32_t> indexStaging;
  uint64_t passStamp = 0;
  GlCache gl;
  int depthOfRender = 0;
  bool opaqueBackToFront = false;  // the depth fighting check
  // While set, the only camera that draws (a splash over a loading scene).
  Camera* onlyCamera = nullptr;
  std::function<void()> overlay;
  // Warming: draws are made once, out of sight, for what they cost the
  // first time (programs, textures, meshes, the software renderer's code).
  bool warming = false;
  bool warmedAll = true;
  std::chrono::steady_clock::time_point warmDeadline;
  std::set<std::pair<const void*, const void*>> warmed;  // material, mesh
  // Recording: the warming pass notes the draws for a worker to make first
  // (compile_ahead.h) instead of drawing them.
  // A draw is noted again when its textures changed since (a script gave a
  // material another picture after the scene loaded).
  bool recording = false;
  std::set<std::vector<unsigned>> recorded;  // program, state and textures of each noted draw
  std::vector<WarmDraw> ahead;
  State() {
    renderers.reserve(1024);
    cameras.reserve(16);
    lights.reserve(16);
    order.reserve(16);
  }
};

// Built on first use, so registration works whatever the order of static initialisation.
State& state() {
  static State s;
  return s;
}

template <class T>
void addUnique(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void removeOne(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  // erase keeps the order of the rest, which decides ties between cameras and between draw items.
  if (it != v.end()) v.erase(it);
}

void setBlend(BlendMode b) {
  GlCache& c = state().gl;
  if (c.blend == int(b)) return;
  c.blend = int(b);
  gl_state::blend(b);
}

void setCull(CullMode m) {
  GlCache& c = state().gl;
  if (c.cull == int(m)) return;
  c.cull = int(m);
  gl_state::cull(m);
}

void setDepth(bool write, bool test) {
  GlCache& c = state().gl;
  if (c.zwrite != int(write)) {
    c.zwrite = int(write);
    gl_state::depthWrite(write);
  }
  if (c.ztest != int(test)) {
    c.ztest = int(test);
    gl_state::depthTest(test);
  }
}

// Falls back to white when the shader lacks the property or names no default texture for it.
Texture* defaultTexture(const Shader& shader, int property) {
  const ShaderProperty* sp = shader.findProperty(property);
  static const std::string white = "white";
  return Texture2D::builtin(sp && !sp->defaultTexture.empty() ? sp->defaultTexture : white).get();
}

// The GL texture a material's texture uniform samples (uploaded on first use,
// which binds it on the active unit).
unsigned boundTexture(const Shader& shader, const Shader::Uniform& u, const Material::Property* prop) {
  Texture* t = prop && prop->texture ? prop->texture.get() : defaultTexture(shader, u.property);
  unsigned id = t->glTexture();
  if (!id) id = Texture2D::builtin("white")->glTexture();
  return id;
}

void bindMaterial(const Shader& shader, const Shader::Program& p, const Material& m) {
  for (const auto& u : p.material) {
    const Material::Property* prop = m.find(u.property);
    switch (u.kind) {
      case Shader::Uniform::Texture: {
        // Active first: an upload binds the texture on the active unit.
        glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
        glBindTexture(GL_TEXTURE_2D, boundTexture(shader, u, prop));
        break;
      }
      case Shader::Uniform::TextureST: {
        Vector4 st = prop ? prop->st : Vector4(1, 1, 0, 0);
        glUniform4f(u.location, st.x, st.y, st.z, st.w);
        break;
      }
      case Shader::Uniform::Float: {
        float v = prop ? prop->value.x : 0.0f;
        if (!prop)
          if (const ShaderProperty* sp = shader.findProperty(u.property)) v = sp->value.x;
        glUniform1f(u.location, v);
        break;
      }
      case Shader::Uniform::Vector: {
        Vector4 v = prop ? prop->value : Vector4(0);
        if (!prop)
          if (const ShaderProperty* sp = shader.findProperty(u.property)) v = sp->value;
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      default: break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Room for two lights with four floats each. The fourth position value is 0 for a directional
// light and 1 / range otherwise; the fourth colour value is the intensity.
struct PassLights {
  float pos[8];
  float color[8];
};

void gatherLights(PassLights& out) {
  // Slots left unfilled keep zero colour and intensity.
  std::memset(&out, 0, sizeof out);
  int n = 0;
  // Directional lights first: they light the whole room.
  for (int pass = 0; pass < 2 && n < 2; ++pass)
    for (Light* l : state().lights) {
      if (n >= 2) break;
      if (!l->isActiveAndEnabled()) continue;
      bool directional = l->lightType == LightType::Directional;
      if ((pass == 0) != directional) continue;
      Transform& t = l->transform();
      if (directional) {
        Vector3 toLight = -t.forward();
        out.pos[n * 4 + 0] = toLight.x;
        out.pos[n * 4 + 1] = toLight.y;
        out.pos[n * 4 + 2] = toLight.z;
        out.pos[n * 4 + 3] = 0;
      } else {
        Vector3 p = t.position();
        out.pos[n * 4 + 0] = p.x;
        out.pos[n * 4 + 1] = p.y;
        out.pos[n * 4 + 2] = p.z;
        // A range of 10 gives 0.1. The lower limit prevents a division by zero and caps the result
        // at 10000.
        out.pos[n * 4 + 3] = 1.0f / std::max(l->range, 1e-4f);
      }
      out.color[n * 4 + 0] = l->color.r;
      out.color[n * 4 + 1] = l->color.g;
      out.color[n * 4 + 2] = l->color.b;
      out.color[n * 4 + 3] = l->intensity;
      ++n;
    }
}

bool uploadMesh(const Mesh& mesh, GpuMesh& g, GLuint vao) {
  State& s = state();
  const size_t n = mesh.vertices.size();
  s.vertexStaging.resize(n * kVertexBytes);
  uint8_t* out = s.vertexStaging.data();
  const bool hasN = mesh.normals.size() == n, hasUv = mesh.uv.size() == n, hasC = mesh.colors.size() == n;
  for (size_t i = 0; i < n; ++i, out += kVertexBytes) {
    float f[8];
    const Vector3& p = mesh.vertices[i];
    f[0] = p.x;
    f[1] = p.y;
    f[2] = p.z;
    Vector3 nn = hasN ? mesh.normals[i] : Vector3(0, 1, 0);
    f[3] = nn.x;
    f[4] = nn.y;
    f[5] = nn.z;
    Vector2 uv = hasUv ? mesh.uv[i] : Vector2(0);
    f[6] = uv.x;
    f[7] = uv.y;
    std::memcpy(out, f, sizeof f);
    Color32 c = hasC ? Color32::from(mesh.colors[i]) : Color32{255, 255, 255, 255};
    out[32] = c.r;
    out[33] = c.g;
    out[34] = c.b;
    out[35] = c.a;
  }
  size_t total = 0;
  for (auto& sm : mesh.subMeshes) total += sm.size();
  s.indexStaging.resize(total);
  g.subs.resize(mesh.subMeshes.size());
  size_t at = 0;
  bool bad = false;
  for (size_t k = 0; k < mesh.subMeshes.size(); ++k) {
    const auto& sm = mesh.subMeshes[k];
    uint32_t count = uint32_t(sm.size() - sm.size() % 3);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t idx = sm[i];
      if (idx >= n) {
        bad = true;
        idx = 0;
      }
      s.indexStaging[at + i] = idx;
    }
    g.subs[k] = {uint32_t(at), count};
    at += sm.size();
  }
  if (bad && !g.badLogged) {
    g.badLogged = true;
    Log::error("Mesh '" + mesh.name + "' has triangle indices past its " + std::to_string(n) + " vertices");
  }
  GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertexStaging.size()), s.vertexStaging.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.indexStaging.size() * 4), s.indexStaging.data(), usage);
  g.version = mesh.version();
  s.stats.meshUploads++;
  return true;
}

// The draw as the worker is to make it ahead: textures are uploaded here.
WarmDraw warmDraw(const Shader& shader, const Shader::Program& p, const Material& m) {
  WarmDraw w;
  w.program = p.id;
  w.blend = shader.blend();
  w.cull = shader.cull();
  w.zWrite = shader.zWrite();
  w.zTest = shader.zTest();
  for (const auto& u : p.material)
    if (u.kind == Shader::Uniform::Texture && w.textureCount < WarmDraw::kUnits) {
      glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
      w.textures[w.textureCount++] = {u.unit, boundTexture(shader, u, m.find(u.property))};
    }
  glActiveTexture(GL_TEXTURE0);
  return w;
}

}  // namespace

// ------------------------------------------------------------------ DrawList

void DrawList::begin(const Camera& camera) {
  items_.clear();
  const Transform& t = camera.transform();
  eye_ = t.position();
  forward_ = t.forward();
  ortho_ = camera.orthographic;
}

void DrawList::add(const Mesh* mesh, int subMesh, Material* material, const Matrix4* model, Renderer* renderer,
                   const Vector3& center) {
  if (!mesh || !material) return;
  DrawItem d;
  d.mesh = mesh;
  d.subMesh = subMesh;
  d.material = material;
  d.model = model;
  d.renderer = renderer;
  d.queue = material->renderQueue();
  // Measured along the view direction, not as a straight distance. From the origin looking down
  // -z, centres (0,0,-5) and (3,0,-5) both have depth 5.
  d.depth = glm::dot(center - eye_, forward_);
  // Serves only to bring equal shader and material pairs together. Two pairs that share a key cost
  // extra state changes, not correctness, since the draw loop compares the real program and
  // material.
  d.stateKey = reinterpret_cast<uintptr_t>(material->shader().get()) ^ (reinterpret_cast<uintptr_t>(material) >> 4);
  d.order = uint32_t(items_.size());
  items_.push_back(d);
}

// ------------------------------------------------------------- registration

void RenderSystem::add(Renderer* r) { addUnique(state().renderers, r); }
void RenderSystem::remove(Renderer* r) { removeOne(state().renderers, r); }
void RenderSystem::add(Camera* c) { addUnique(state().cameras, c); }
void RenderSystem::remove(Camera* c) {
  removeOne(state().cameras, c);
  if (state().onlyCamera == c) state().onlyCamera = nullptr;
}
void RenderSystem::add(Light* l) { addUnique(state().lights, l); }
void RenderSystem::remove(Light* l) { removeOne(state().lights, l); }
const std::vector<Camera*>& RenderSystem::cameras() { return state().cameras; }
const std::vector<Light*>& RenderSystem::lights() { return state().lights; }
const std::vector<Renderer*>& RenderSystem::renderers() { return state().renderers; }
const RenderStats& RenderSystem::stats() { return state().stats; }
void RenderSystem::resetStats() { state().stats = {}; }

void RenderSystem::releaseGpu() {
  CompileAhead::stop();
  state().gl.reset();
  state().ahead.clear();
  state().recorded.clear();
}
void RenderSystem::setOpaqueBackToFront(bool on) { state().opaqueBackToFront = on; }

// A vertex array of the renderer's layout over the mesh's buffers.
static GLuint makeVertexArray(GLuint vbo, GLuint ebo) {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(24));
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexBytes, reinterpret_cast<void*>(32));
  return vao;
}

bool RenderSystem::bindMesh(const Mesh& mesh) {
  if (!Graphics::available() || mesh.vertices.empty()) return false;
  auto* g = static_cast<GpuMesh*>(mesh.gpu.data);
  if (!g) {
    g = new GpuMesh();
    mesh.gpu.data = g;
    MeshGpuSlot::release = releaseGpuMesh;
  }
  if (g->generation != Graphics::generation()) {
    *g = GpuMesh();
    g->generation = Graphics::generation();
  }
  if (!g->vbo) {
    glGenBuffers(1, &g->vbo);
    glGenBuffers(1, &g->ebo);
    g->version = 0;
  }
  GLuint vao;
  if (CompileAhead::lent()) {
    if (g->standInStamp != CompileAhead::lendings()) {
      g->standInVao = 0;
      g->standInStamp = CompileAhead::lendings();
    }
    if (!g->standInVao) g->standInVao = makeVertexArray(g->vbo, g->ebo);
    vao = g->standInVao;
  } else {
    if (!g->vao) g->vao = makeVertexArray(g->vbo, g->ebo);
    vao = g->vao;
  }
  if (g->version != mesh.version()) uploadMesh(mesh, *g, vao);
  else glBindVertexArray(vao);
  return true;
}

// ------------------------------------------------------------------ drawing

// A blended draw whose colour is fully transparent (a faded-out flash or
// panel) changes no pixel; the software renderer would still blend them all.
static bool invisible(const Shader& shader, const Material& m) {
  static const int colorId = Shader::propertyToID("_Color");
  if (shader.blend() != BlendMode::Alpha) return false;
  const Material::Property* c = m.find(colorId);
  return c && c->value.w < 0.5f / 255.0f;
}

// The pixels of the camera's viewport in which a clipped renderer may draw:
// its clip box as the camera shows it (at the renderer's depth), inside the viewport.
static void clipRect(const Camera& camera, const Renderer& r, int vx, int vy, int vw, int vh, int& x, int& y,
                     int& w, int& h) {
  const float z = r.transform().position().z;
  const Vector3 a = camera.worldToScreenPoint({r.clipMin().x, r.clipMin().y, z});
  const Vector3 b = camera.worldToScreenPoint({r.clipMax().x, r.clipMax().y, z});
  const float x0 = std::max(float(vx), std::min(a.x, b.x)), x1 = std::min(float(vx + vw), std::max(a.x, b.x));
  const float y0 = std::max(float(vy), std::min(a.y, b.y)), y1 = std::min(float(vy + vh), std::max(a.y, b.y));
  x = int(std::lround(x0));
  y = int(std::lround(y0));
  w = int(std::lround(x1)) - x;
  h = int(std::lround(y1)) - y;
}

void RenderSystem::renderFrame() {
  if (!Graphics::available()) return;
  State& s = state();
  // The stand-in context (compile_ahead.h) draws no overlay.
  if (CompileAhead::lent() && s.overlay) CompileAhead::stop();
  s.stats = {};
  s.order.clear();
  for (Camera* c : s.cameras)
    if (c->isActiveAndEnabled() && (!s.onlyCamera || c == s.onlyCamera)) s.order.push_back(c);
  // Targets first (their pictures feed the screen's cameras), then by depth;
  // insertion sort keeps registration order among equals.
  for (size_t i = 1; i < s.order.size(); ++i) {
    Camera* c = s.order[i];
    size_t j = i;
    auto before = [](const Camera* a, const Camera* b) {
      bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
      if (at != bt) return at;
      return a->depth < b->depth;
    };
    while (j > 0 && before(c, s.order[j - 1])) {
      s.order[j] = s.order[j - 1];
      --j;
    }
    s.order[j] = c;
  }
  for (size_t i = 0; i < s.order.size(); ++i) renderCamera(*s.order[i]);
  glBindFramebuffer(GL_FRAMEBUFFER, Graphics::screenFramebuffer());
  if (s.overlay) {
    s.overlay();
    s.gl.reset();  // the overlay changed GL state behind the cache
  }
  // Off screen (headless runs, tests, benchmarks) no swap paces the frames.
  if (Graphics::screenFramebuffer() != 0) Graphics::finishFrame();
}

void RenderSystem::setOnlyCamera(Camera* camera) { state().onlyCamera = camera; }
void RenderSystem::setOverlay(std::function<void()> draw) { state().overlay = std::move(draw); }
Camera* RenderSystem::onlyCamera() { return state().onlyCamera; }

bool RenderSystem::warmUp(double seconds) {
  State& s = state();
  if (!Graphics::available()) return true;  // nothing to get ready
  if (s.depthOfRender > 0) return false;
  // A worker is building the draws' code in the main context.
  if (CompileAhead::working()) {
    CompileAhead::paceFrame();
    return false;
  }
  s.warmDeadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  auto pass = [&s] {
    s.warming = true;
    s.warmedAll = true;
    for (size_t i = 0; i < s.cameras.size(); ++i) {
      Camera* c = s.cameras[i];
      if (c == s.onlyCamera || !c->isActiveAndEnabled()) continue;
      renderCamera(*c);
      if (!s.warmedAll) break;
    }
    s.warming = false;
    glBindFramebuffer(GL_FRAMEBUFFER, Graphics::screenFramebuffer());
    return s.warmedAll;
  };
  if (CompileAhead::available()) {
    // Noted here, drawn on the worker; noted again if a texture changed since.
    s.recording = true;
    const bool recordedAll = pass();
    s.recording = false;
    if (!recordedAll) return false;
    for (Camera* c : s.cameras) {
      if (c == s.onlyCamera || !c->isActiveAndEnabled() || c->targetTexture || !c->edgeSmoothing) continue;
      // The pot's edge smoothing pass: its vertex array is made in the main context.
      WarmDraw w;
      w.prepare = [width = Graphics::screenWidth(), height = Graphics::screenHeight()](WarmDraw& d) {
        return EdgeSmoothing::warmDraw(width, height, d);
      };
      if (s.recorded.insert({0u}).second) s.ahead.push_back(std::move(w));
      break;
    }
    if (!s.ahead.empty()) {
      std::vector<WarmDraw> draws;
      draws.swap(s.ahead);
      if (CompileAhead::start(std::move(draws))) return false;
    } else if (CompileAhead::lent()) {
      return true;  // all built in the main context
    }
  }
  return pass();
}

void RenderSystem::noteAhead(const WarmDraw& w) {
  State& s = state();
  std::vector<unsigned> key{w.program, w.vao, unsigned(w.blend), unsigned(w.cull), unsigned(w.zWrite),
                            unsigned(w.zTest), unsigned(w.depthEnabled)};
  for (int t = 0; t < w.textureCount; ++t) key.push_back(w.textures[t].texture);
  if (s.recorded.insert(std::move(key)).second) s.ahead.push_back(w);
}

void RenderSystem::renderCamera(Camera& camera) {
  if (!Graphics::available()) return;
  State& s = state();
  if (s.depthOfRender > 0) {
    // A renderer asked a camera to draw while another draws: not supported.
    Log::warning("Camera::Render called while a camera is drawing; ignored");
    return;
  }
  // Render targets are the main context's: while the splash draws in the
  // stand-in (compile_ahead.h) they draw in the main one, which a worker
  // building code in it gives back. The edge smoothing pass and warming
  // draws come only once the main context is back for good.
  const bool mainOnly = !s.warming && camera.targetTexture;
  if (CompileAhead::lent() && (s.warming ? !s.recording : bool(camera.edgeSmoothing))) CompileAhead::stop();
  if (mainOnly) CompileAhead::beginMain();
  s.depthOfRender++;
  s.stats.cameras++;
  s.passStamp++;
  s.gl.reset();

  RenderTexture* rt = s.warming ? nullptr : camera.targetTexture.get();
  GLuint fb = Graphics::screenFramebuffer();
  if (rt) {
    if (!rt->create()) {
      s.depthOfRender--;
      if (mainOnly) CompileAhead::endMain();
      return;
    }
    fb = rt->glFramebuffer();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  int vx, vy, vw, vh;
  camera.pixelRect(vx, vy, vw, vh);
  // Warming draws into one pixel of the screen; the camera that draws next clears it.
  glViewport(vx, vy, s.warming ? 1 : vw, s.warming ? 1 : vh);

  if (camera.clearFlags != CameraClearFlags::Nothing && !s.warming) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }

  const Matrix4 vp = camera.viewProjectionMatrix();
  Frustum frustum;
  frustum.from(vp);
  const Vector3 eye = camera.transform().position();
  PassLights lights;
  gatherLights(lights);
  const Color ambient = RenderSettings::ambientLight();
  const float time = Time::time();

  DrawList& list = s.list;
  list.begin(camera);
  const uint32_t mask = uint32_t(camera.cullingMask);
  for (size_t i = 0; i < s.renderers.size(); ++i) {
    Renderer* r = s.renderers[i];
    if (!r->isActiveAndEnabled()) continue;
    int layer = r->gameObject().layer();
    if (!(mask & (1u << (layer & 31)))) continue;
    if (!frustum.sees(r->bounds())) continue;
    r->collect(camera, list);
  }
  auto& items = list.items();
  // Opaque front to back, so that the software renderer's depth test skips
  // the shading of what is hidden (backdrops have a later queue of their own
  // and fill only what is left); state breaks ties. Blended back to front.
  const bool backToFront = s.opaqueBackToFront;
  std::sort(items.begin(), items.end(), [backToFront](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue < kTransparentQueue) {
      if (a.depth != b.depth) return backToFront ? a.depth > b.depth : a.depth < b.depth;
      if (a.stateKey != b.stateKey) return a.stateKey < b.stateKey;
    } else if (a.depth != b.depth) {
      return a.depth > b.depth;
    }
    return a.order < b.order;
  });

  // The scissor of clipped renderers, set only when it changes.
  bool scissorOn = false;
  int sx = 0, sy = 0, sw = -1, sh = -1;
  for (const DrawItem& d : items) {
    Material& m = *d.material;
    Shader* shader = m.shader().get();
    if (!shader) continue;
    Shader::Program* p = shader->program();
    if (!p) continue;
    if (invisible(*shader, m)) continue;
    if (s.warming) {
      if (!s.warmedAll) break;
      if (s.warmed.count({&m, d.mesh})) continue;
      if (s.recording) {
        // Not the programs the stand-in draws with (the splash's): one
        // program is not drawn in two contexts at once.
        if (p->standIn || !bindMesh(*d.mesh)) continue;
        noteAhead(warmDraw(*shader, *p, m));
        if (std::chrono::steady_clock::now() >= s.warmDeadline) s.warmedAll = false;
        continue;
      }
      s.warmed.insert({&m, d.mesh});
    }
    if (!bindMesh(*d.mesh)) continue;
    auto* g = static_cast<GpuMesh*>(d.mesh->gpu.data);
    if (size_t(d.subMesh) >= g->subs.size() || g->subs[size_t(d.subMesh)].count == 0) continue;

    if (d.renderer && d.renderer->clipped() && !s.warming) {
      int cx, cy, cw, ch;
      clipRect(camera, *d.renderer, vx, vy, vw, vh, cx, cy, cw, ch);
      if (cw <= 0 || ch <= 0) continue;  // the window shows none of it
      if (!scissorOn) glEnable(GL_SCISSOR_TEST);
      if (!scissorOn || cx != sx || cy != sy || cw != sw || ch != sh) glScissor(cx, cy, cw, ch);
      scissorOn = true;
      sx = cx, sy = cy, sw = cw, sh = ch;
    } else if (scissorOn) {
      glDisable(GL_SCISSOR_TEST);
      scissorOn = false;
    }
    setBlend(shader->blend());
    setCull(shader->cull());
    setDepth(shader->zWrite(), shader->zTest());
    if (CompileAhead::lent()) p->standIn = true;
    bool programChanged = s.gl.program != p->id;
    if (programChanged) {
      glUseProgram(p->id);
      s.gl.program = p->id;
    }
    if (p->cameraStamp != s.passStamp) {
      p->cameraStamp = s.passStamp;
      if (p->locMatrixVP >= 0) glUniformMatrix4fv(p->locMatrixVP, 1, GL_FALSE, &vp[0][0]);
      if (p->locCameraPos >= 0) glUniform3f(p->locCameraPos, eye.x, eye.y, eye.z);
      if (p->locLightPos >= 0) glUniform4fv(p->locLightPos, 2, lights.pos);
      if (p->locLightColor >= 0) glUniform4fv(p->locLightColor, 2, lights.color);
      if (p->locAmbient >= 0) glUniform4f(p->locAmbient, ambient.r, ambient.g, ambient.b, ambient.a);
      if (p->locTime >= 0) glUniform4f(p->locTime, time / 20, time, time * 2, time * 3);
      s.gl.material = nullptr;
    }
    const Matrix4& model = *d.model;
    if (p->locObjectToWorld >= 0) glUniformMatrix4fv(p->locObjectToWorld, 1, GL_FALSE, &model[0][0]);
    if (p->locNormalMatrix >= 0) {
      glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
      glUniformMatrix3fv(p->locNormalMatrix, 1, GL_FALSE, &nm[0][0]);
    }
    if (programChanged || s.gl.material != &m) {
      bindMaterial(*shader, *p, m);
      s.gl.material = &m;
    }
    const auto& range = g->subs[size_t(d.subMesh)];
    glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(range.offset) * 4));
    s.stats.drawCalls++;
    s.stats.triangles += range.count / 3;
    if (s.warming) {
      // The driver compiles a draw's code when it runs the draw, not when it
      // is asked for it: finish each warming draw so the frame's share is
      // measured by what it really cost.
      glFinish();
      if (std::chrono::steady_clock::now() >= s.warmDeadline) s.warmedAll = false;
    }
  }
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (!s.warming && !rt && camera.edgeSmoothing && camera.edgeSmoothing->isActiveAndEnabled())
    smoothEdges(camera, *camera.edgeSmoothing, vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  s.gl.reset();
  s.depthOfRender--;
  if (mainOnly) CompileAhead::endMain();
}

void RenderSystem::smoothEdges(const Camera& camera, const Renderer& target, int vx, int vy, int vw, int vh) {
  // The renderer's box on the screen, a pixel or two wider for the edge's
  // blend; all of the view if the box reaches behind the camera.
  const Bounds b = target.bounds();
  float x0 = float(vx + vw), y0 = float(vy + vh), x1 = float(vx), y1 = float(vy);
  bool behind = false;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
    const Vector3 p = camera.worldToScreenPoint(corner);
    if (p.z <= camera.nearClipPlane) behind = true;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  if (behind) x0 = float(vx), y0 = float(vy), x1 = float(vx + vw), y1 = float(vy + vh);
  const int ix0 = std::max(vx, int(std::floor(x0)) - 2), iy0 = std::max(vy, int(std::floor(y0)) - 2);
  const int ix1 = std::min(vx + vw, int(std::ceil(x1)) + 2), iy1 = std::min(vy + vh, int(std::ceil(y1)) + 2);
  if (ix1 <= ix0 || iy1 <= iy0) return;
  EdgeSmoothing::apply(ix0, iy0, ix1 - ix0, iy1 - iy0, Screen::width(), Screen::height());
  state().stats.smoothedPixels += (ix1 - ix0) * (iy1 - iy0);
}

}  // namespace glz
