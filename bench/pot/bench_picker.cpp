// One shaping frame of the workshop: the finger step on the nearest control
// point, the height and texture mapping, and the pot mesh following it
// (Freeze and the normal blend). Needs the generated assets of the build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "pot/picker.h"
#include "pot/skinned_mesh.h"

namespace glz::bench {
namespace {

void BM_ShapingFrame(benchmark::State& state) {
  const std::string assets = std::string(GLZ_BINARY_DIR) + "/assets";
  if (!std::filesystem::exists(assets + "/meshes/pots/pot_1000.glb")) {
    state.SkipWithError("no generated assets in the build");
    return;
  }
  Log::setConsole(false);
  Resources::clearRoots();
  Resources::addRoot(assets);
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  Screen::setSize(720, 1280);
  auto world = std::make_unique<World>();
  if (!SceneManager::loadSceneNow("Glazely") || !Picker::instance || !SkinnedMesh::instance) {
    state.SkipWithError("the workshop scene did not load");
    return;
  }
  world->step(0.02f);
  Picker& picker = *Picker::instance;
  SkinnedMesh& mesh = *SkinnedMesh::instance;
  picker.ActivateMode(ToolMode::Gniecenie);
  const float y = picker.PunktyKontrolne[3]->position().y;
  float h = 1.0f, step = 0.02f;
  for (auto _ : state) {
    // Out and in by 0.02 a frame: every frame widens or narrows the pot.
    if (h + step > 1.5f || h + step < 1.0f) step = -step;
    picker.prev_pick_distance = h;
    h += step;
    picker.GniecenieHit({h, y, 0});
    picker.UpdateHeight();
    mesh.update();
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = double(mesh.vertexCount);
  world.reset();
  Log::setConsole(true);
}
BENCHMARK(BM_ShapingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glz::bench
