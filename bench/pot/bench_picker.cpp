// One shaping frame of the workshop: the finger step on the nearest control
// point, the height and texture mapping, and the pot mesh following it
// (Freeze and the normal blend). Needs the generated assets of the build.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "pot/picker.h"
#include "pot/skinned_mesh.h"
#include "support/workshop_world.h"

namespace glz::bench {
namespace {

void BM_ShapingFrame(benchmark::State& state) {
  WorkshopWorld w(false);
  if (!w.loaded() || !Picker::instance || !SkinnedMesh::instance) {
    state.SkipWithError(w.error.empty() ? "the workshop has no pot" : w.error.c_str());
    return;
  }
  World* world = w.world.get();
  world->step(0.02f);
  Picker& picker = *Picker::instance;
  SkinnedMesh& mesh = *SkinnedMesh::instance;
  picker.ActivateMode(ToolMode::Gniecenie);
  const float y = picker.controlPoints()[3]->position().y;
  float h = 1.0f, step = 0.02f;
  for (auto _ : state) {
    // Out and in by 0.02 a frame: every frame widens or narrows the pot.
    if (h + step > 1.5f || h + step < 1.0f) step = -step;
    picker.shaping().prev_pick_distance = h;
    h += step;
    picker.GniecenieHit({h, y, 0});
    picker.UpdateHeight();
    mesh.update();
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = double(mesh.vertexCount);
}
BENCHMARK(BM_ShapingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glz::bench
