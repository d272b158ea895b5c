// Decoration in the workshop scene: one painting step with a finger held on
// the pot (the ray against the pot's surface, the band blend and its upload,
// the bake request), the same in pattern mode (the marker), a paint step
// alone (PasteFarbe with its apply), the painting step with its bake drawn,
// and one bake of the decorated texture on the headless context. Needs the
// generated assets of the build.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/input/touch_input.h"
#include "decoration/bake_camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/render.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"
#include "support/workshop_world.h"

namespace glz::bench {
namespace {

// The workshop on its painting page with a pot fired in majolica. With `gl`
// the bake draws on a headless context; without, bake requests cost only
// their call.
struct Workshop : WorkshopWorld {
  Picker* picker = nullptr;

  explicit Workshop(bool withGl) : WorkshopWorld(withGl) {
    if (!loaded()) return;
    if (!Picker::instance) {
      error = "the workshop scene has no pot controller";
      return;
    }
    // The menu opens its first page, then painting as after the kiln.
    for (int i = 0; i < 60; ++i) world->step(1 / 60.0f);
    GameMenu* menu = GameMenu::instance;
    if (!menu || !menu->PaintingPage) {
      error = "the workshop has no painting page";
      return;
    }
    menu->SwithTo(menu->PaintingPage, Themes::Malowanie, false);
    for (int i = 0; i < 600 && menu->AktywneMenu != menu->PaintingPage; ++i) world->step(1 / 60.0f);
    for (int i = 0; i < 90; ++i) world->step(1 / 60.0f);
    picker = Picker::instance;
    picker->setHeight(0.6f);
    picker->UpdateHeight();
    picker->SetGlinka(picker->findItem(14));
    picker->Wypal(true);
    picker->ActivateMode(ToolMode::Malowanie);
    world->step(1 / 60.0f);
  }
  // A finger held on the front of the pot half way up.
  void holdOnThePot() {
    const float mid = (picker->controlPoints().front()->position().y + picker->controlPoints().back()->position().y) / 2;
    RaycastHit front;
    Vector3 at{0, mid, 1.0f};
    if (Physics::Raycast({{0, mid, 20}, {0, 0, -1}}, front, kInfiniteDistance, 1 << Picker::kPaintLayer)) at = front.point;
    const Vector3 s = Camera::main()->worldToScreenPoint(at);
    Input::pointerDown(0, {s.x, s.y});
    world->step(1 / 60.0f);
    world->step(1 / 60.0f);
  }
};

void select(Picker& picker, MalowanieMode mode, int id) {
  picker.setPaintMode(mode);
  picker.onSelectorButton(picker.findItem(id));
}

void BM_PaintingStep(benchmark::State& state) {
  Workshop w(false);
  if (!w.picker) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  select(*w.picker, MalowanieMode::Farby, 101);
  w.holdOnThePot();
  const auto before = w.picker->colourTexture()->getPixels32();
  for (auto _ : state) w.picker->MalowanieStep();
  if (w.picker->colourTexture()->getPixels32() == before) state.SkipWithError("the finger painted nothing");
}
BENCHMARK(BM_PaintingStep)->Unit(benchmark::kMicrosecond);

void BM_PatternStep(benchmark::State& state) {
  Workshop w(false);
  if (!w.picker) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  select(*w.picker, MalowanieMode::Wzorki, 320);
  w.holdOnThePot();
  for (auto _ : state) w.picker->MalowanieStep();
  if (!w.picker->markerLit()) state.SkipWithError("the marker did not show");
}
BENCHMARK(BM_PatternStep)->Unit(benchmark::kMicrosecond);

void BM_PasteFarbe(benchmark::State& state) {
  Workshop w(false);
  if (!w.picker) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  select(*w.picker, MalowanieMode::Farby, 101);
  int row = 0;
  for (auto _ : state) {
    w.picker->PasteFarbe(row);
    row = (row + 2) % 64;
  }
}
BENCHMARK(BM_PasteFarbe)->Unit(benchmark::kMicrosecond);

// The painting frame as the game runs it: the step above with the bake it
// asks for drawn on the headless context (CPU time is the target's measure).
void BM_PaintingStepWithBake(benchmark::State& state) {
  Workshop w(true);
  if (!w.picker || !BakeCamera::instance) {
    state.SkipWithError(w.error.empty() ? "no bake camera" : w.error.c_str());
    return;
  }
  select(*w.picker, MalowanieMode::Farby, 101);
  w.holdOnThePot();
  const int before = BakeCamera::instance->bakeCount();
  for (auto _ : state) {
    w.picker->MalowanieStep();
    glFinish();
  }
  state.counters["bakes"] = benchmark::Counter(double(BakeCamera::instance->bakeCount() - before),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintingStepWithBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// One bake: the CPU's part (draw submission) and, in real time, until the
// rasteriser has finished the texture.
void BM_Bake(benchmark::State& state) {
  Workshop w(true);
  if (!w.picker || !BakeCamera::instance) {
    state.SkipWithError(w.error.empty() ? "no bake camera" : w.error.c_str());
    return;
  }
  select(*w.picker, MalowanieMode::Wzorki, 320);
  for (int s = 0; s < 32; s += 4) w.picker->PasteTexture(s);
  BakeCamera& bake = *BakeCamera::instance;
  bake.Bake();
  glFinish();
  for (auto _ : state) {
    bake.Bake();
    glFinish();
  }
  state.counters["side"] = double(bake.getBakedTexture()->width());
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glz::bench
