// Rendering costs on the headless (software) context:
//   the CPU work of submitting the demo scene's frame (tiny target, so the
//   rasteriser costs nothing), with the heap allocations per frame;
//   whole frames of a 10,000-triangle lit, textured scene at 720x1280;
//   reading the screen back and writing it as a fast PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/mesh/primitives.h"
#include "platform/render/gl.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render.h"
#include "support/allocation_count.h"

namespace glz::bench {
namespace {

struct Context {
  HeadlessContext gl;
  bool ok = false;
  Context(int w, int h) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    Log::setConsole(false);
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    std::string error;
    ok = gl.create(w, h, &error);
  }
};

void finish() {
  // A one-pixel read waits for the rasteriser, as a swap or a screenshot would.
  uint8_t px[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

void BM_SubmitDemoFrame(benchmark::State& state) {
  Context ctx(8, 16);
  if (!ctx.ok) {
    state.SkipWithError("no headless OpenGL");
    return;
  }
  World world;
  if (!SceneManager::loadSceneNow("RenderDemo")) {
    state.SkipWithError("demo scene did not load");
    return;
  }
  for (int i = 0; i < 5; ++i) {
    world.step(1 / 60.0f);
    RenderSystem::renderFrame();
    finish();
  }
  long allocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    world.step(1 / 60.0f);
    long before = allocationCount();
    RenderSystem::renderFrame();
    allocs += allocationCount() - before;
    ++frames;
    state.PauseTiming();
    finish();
    state.ResumeTiming();
  }
  state.counters["draws"] = RenderSystem::stats().drawCalls;
  state.counters["triangles"] = double(RenderSystem::stats().triangles);
  state.counters["allocs/frame"] = frames ? double(allocs) / double(frames) : 0.0;
}
BENCHMARK(BM_SubmitDemoFrame)->Unit(benchmark::kMicrosecond);

// The demo scene as the program draws it headless at 720x1280.
void BM_DemoFrame720x1280(benchmark::State& state) {
  Context ctx(720, 1280);
  if (!ctx.ok) {
    state.SkipWithError("no headless OpenGL");
    return;
  }
  World world;
  if (!SceneManager::loadSceneNow("RenderDemo")) {
    state.SkipWithError("demo scene did not load");
    return;
  }
  for (int i = 0; i < 5; ++i) {
    world.step(1 / 60.0f);
    RenderSystem::renderFrame();
    finish();
  }
  for (auto _ : state) {
    world.step(1 / 60.0f);
    RenderSystem::renderFrame();
    finish();
  }
}
BENCHMARK(BM_DemoFrame720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();

// A lit, textured scene of about 10,000 triangles: a bumped pot-like sphere,
// a floor and a dozen small spheres, two lights.
void BM_Lit10kTrianglesFrame720x1280(benchmark::State& state) {
  Context ctx(720, 1280);
  if (!ctx.ok) {
    state.SkipWithError("no headless OpenGL");
    return;
  }
  World world;
  RenderSettings::setAmbientLight({0.25f, 0.22f, 0.2f, 1});
  GameObject& cam = GameObject::create("Camera");
  cam.transform().setPosition({0, 1.2f, 5});
  cam.transform().lookAt({0, 0.6f, 0});
  cam.addComponent<Camera>().fieldOfView = 45;
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({-40, -30, 0});
  sun.addComponent<Light>();
  GameObject& fill = GameObject::create("Fill");
  fill.transform().setPosition({2, 1, 2});
  auto& point = fill.addComponent<Light>();
  point.lightType = LightType::Point;
  point.range = 12;

  auto tex = std::make_shared<Texture2D>(256, 256, TextureFormat::RGBA32, true);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tex->setPixel(x, y, {0.6f + 0.3f * ((x / 16 + y / 16) % 2), 0.4f, 0.3f, 1});
  tex->apply();
  auto pot = std::make_shared<Material>("Bumped Specular");
  pot->setMainTexture(tex);
  auto plain = std::make_shared<Material>("Diffuse");
  plain->setMainTexture(tex);
  int64_t triangles = 0;
  auto add = [&](std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at) {
    GameObject& o = GameObject::create("Shape");
    o.transform().setPosition(at);
    for (auto& sm : mesh->subMeshes) triangles += int64_t(sm.size() / 3);
    o.addComponent<MeshFilter>().sharedMesh = std::move(mesh);
    o.addComponent<MeshRenderer>().setSharedMaterial(std::move(m));
  };
  add(makeSphere(1.0f, 80, 40), pot, {0, 0.8f, 0});       // 6,400 triangles
  add(makePlane(8, 8), plain, {0, -0.2f, 0});
  for (int i = 0; i < 12; ++i)                           // 12 x 320, six in front, six behind
    add(makeSphere(0.14f, 20, 8), plain, {-0.75f + 0.3f * float(i % 6), 0, i < 6 ? 1.4f : -1.2f});
  for (int i = 0; i < 3; ++i) {
    world.step(1 / 60.0f);
    RenderSystem::renderFrame();
    finish();
  }
  for (auto _ : state) {
    world.step(1 / 60.0f);
    RenderSystem::renderFrame();
    finish();
  }
  state.counters["triangles"] = double(RenderSystem::stats().triangles);
  state.counters["draws"] = RenderSystem::stats().drawCalls;
  (void)triangles;
}
BENCHMARK(BM_Lit10kTrianglesFrame720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Screenshot720x1280(benchmark::State& state) {
  Context ctx(720, 1280);
  if (!ctx.ok) {
    state.SkipWithError("no headless OpenGL");
    return;
  }
  glClearColor(0.3f, 0.5f, 0.7f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<uint8_t> rgba, png;
  int w = 0, h = 0;
  for (auto _ : state) {
    Graphics::readScreen(rgba, w, h);
    // Something like a picture, so the compressor has work.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = uint8_t((i / 4) % 720 / 3);
    encodePng(rgba.data(), w, h, png, 3, 1, true);
  }
  state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_Screenshot720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glz::bench
