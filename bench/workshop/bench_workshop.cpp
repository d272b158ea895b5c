// One whole frame of the workshop as the player has it: every component's
// step and the drawing, in the idle main menu, on the shaping page with a
// finger working the clay (also without the drawing: the game's own step),
// in the kiln while firing and at the auction of a collection pot. Counts
// the allocations a warm frame makes (the game makes none after start-up).
// Needs the generated assets of the build and the headless context.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "controls/buttons.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"
#include "support/allocation_count.h"
#include "support/workshop_world.h"

namespace glz::bench {
namespace {

constexpr float kDt = 1 / 60.0f;

// A player who has read the first mail, with `pots` pots in the collection
// made from the first order's record.
std::string readerWithPots(int pots) {
  SaveGame::FirstEmail(1);
  if (pots == 0) return {};
  auto text = Resources::load<TextAsset>("_emails/English/mail 03 Vase/dzbanek");
  auto pot = text ? fromXml(text->text) : std::nullopt;
  if (!pot) return "the vase order's record did not load";
  for (int id = 0; id < pots; ++id) {
    pot->save_id = id;
    Prefs::SetString(pot_keys::collectionKey(id), toXml(*pot));
  }
  SaveGame::setSaveID(pots);
  return {};
}

// The workshop drawn on the headless context, waited into its main menu.
struct Workshop : WorkshopWorld {
  explicit Workshop(int pots = 0) : WorkshopWorld(true, [pots] { return readerWithPots(pots); }) {
    if (!loaded()) return;
    GameMenu* menu = GameMenu::instance;
    if (!menu) {
      error = "the workshop has no menu";
      world.reset();
      return;
    }
    for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->menu_state != MenuState::MainMenu); ++i)
      settle();
  }
  bool draw = true;  // off: the game's own step alone, without the drawing
  void frame() {
    world->step(kDt);
    if (draw) RenderSystem::renderFrame();
  }
  // Waiting for a page: the frame logic alone (nothing is measured there).
  void settle() { world->step(kDt); }
  bool enterShaping() {
    GameMenu* menu = GameMenu::instance;
    menu->HandleButton(Buttons::Create);
    for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->ModelingPage); ++i) settle();
    for (int i = 0; i < 120; ++i) settle();  // the camera flies in
    return menu->AktywneMenu == menu->ModelingPage;
  }
};

// Runs warm frames and reports CPU per frame and allocations per frame.
template <class Step>
void measure(benchmark::State& state, Step step) {
  for (int i = 0; i < 30; ++i) step();  // warm: caches, atlases, buffers
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = allocationCount();
    step();
    allocations += allocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
}

void BM_MainMenuFrame(benchmark::State& state) {
  Workshop w;
  if (!w.loaded()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  measure(state, [&] { w.frame(); });
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ShapingFrame(benchmark::State& state) {
  Workshop w;
  if (!w.loaded() || !w.enterShaping()) {
    state.SkipWithError(w.error.empty() ? "the modelling page did not come" : w.error.c_str());
    return;
  }
  w.draw = state.range(0) != 0;
  // A finger on the belly of the pot, moving out and in a little.
  Picker* picker = Picker::instance;
  const float mid = (picker->controlPoints().front()->position().y + picker->controlPoints().back()->position().y) / 2;
  const Vector3 s = Camera::main()->worldToScreenPoint({0.8f, mid, 0});
  Input::pointerDown(0, {s.x, s.y});
  w.frame();
  const float before = picker->scaleOf(3).x;
  int n = 0;
  measure(state, [&] {
    const float dx = float((n++ / 20) % 2 ? -1 : 1) * 3.0f;
    Input::pointerMove(0, {s.x + dx * float(n % 20), s.y});
    w.frame();
  });
  Input::pointerUp(0, {s.x, s.y});
  if (picker->scaleOf(3).x == before) state.SkipWithError("the finger did not shape the pot");
}
BENCHMARK(BM_ShapingFrame)->Arg(1)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The kiln: the room darkens into the kiln theme, flames and sparks rise,
// the bar fills. A firing lasts a few seconds, so a fixed count of frames.
void BM_KilnFrame(benchmark::State& state) {
  Workshop w;
  if (!w.loaded() || !w.enterShaping()) {
    state.SkipWithError(w.error.empty() ? "the modelling page did not come" : w.error.c_str());
    return;
  }
  GameMenu* menu = GameMenu::instance;
  menu->HandleButton(Buttons::Burn);
  for (int i = 0; i < 600 && menu->AktywneMenu != menu->BurnPage; ++i) w.settle();
  if (menu->AktywneMenu != menu->BurnPage) {
    state.SkipWithError("the kiln page did not come");
    return;
  }
  measure(state, [&] { w.frame(); });
  if (menu->AktywneMenu != menu->BurnPage) state.SkipWithError("the firing ended while it was measured");
}
BENCHMARK(BM_KilnFrame)->Iterations(60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The auction of a collection pot: bids, knocks, marks, then the coins.
void BM_AuctionFrame(benchmark::State& state) {
  Workshop w(2);
  if (!w.loaded()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  GameMenu* menu = GameMenu::instance;
  menu->HandleButton(Buttons::YourCollection);
  for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->CollectionPage); ++i) w.settle();
  menu->HandleButton(Buttons::Auction);
  for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->SellPage); ++i) w.settle();
  if (menu->AktywneMenu != menu->SellPage) {
    state.SkipWithError("the auction page did not come");
    return;
  }
  measure(state, [&] { w.frame(); });
}
BENCHMARK(BM_AuctionFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace glz::bench
