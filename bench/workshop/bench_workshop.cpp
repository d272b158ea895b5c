// One whole frame of the workshop as the player has it: every component's
// step and the drawing, in the idle main menu and on the shaping page with a
// finger working the clay (also without the drawing: the game's own
// step). Counts the allocations a warm frame makes (the
// game makes none after start-up). Needs the generated assets of the build
// and the headless context.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/headless_context.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/buttons.h"
#include "shell/menu/game_menu.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the program; the frees pair with the mallocs below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace glz::bench {
namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr float kDt = 1 / 60.0f;

struct Workshop {
  HeadlessContext gl;
  std::unique_ptr<World> world;
  Connection<> input;
  std::string error;

  // `pots`: that many pots in the collection, made from the first order's record.
  explicit Workshop(int pots = 0) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const std::string assets = std::string(GLZ_BINARY_DIR) + "/assets";
    if (!std::filesystem::exists(assets + "/meshes/pots/pot_1000.glb")) {
      error = "no generated assets in the build";
      return;
    }
    Log::setConsole(false);
    Resources::clearRoots();
    Resources::addRoot(assets);
    Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
    if (!gl.create(kWidth, kHeight, &error)) return;
    Screen::setSize(kWidth, kHeight);
    world = std::make_unique<World>();
    Prefs::DeleteAll();
    SaveGame::FirstEmail(1);  // a player who has read the first mail
    if (pots > 0) {
      auto text = Resources::load<TextAsset>("_emails/English/mail 03 Vase/dzbanek");
      auto pot = text ? fromXml(text->text) : std::nullopt;
      if (!pot) {
        error = "the vase order's record did not load";
        return;
      }
      for (int id = 0; id < pots; ++id) {
        pot->save_id = id;
        Prefs::SetString(pot_keys::collectionKey(id), toXml(*pot));
      }
      SaveGame::setSaveID(pots);
    }
    Input::reset();
    Input::setScreenSize(kWidth, kHeight);
    input = Input::attach(*world);
    if (!SceneManager::loadSceneNow("Glazely") || !GameMenu::instance) {
      error = "the workshop scene did not load";
      world.reset();
      return;
    }
    GameMenu* menu = GameMenu::instance;
    for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->menu_state != MenuState::MainMenu); ++i)
      frame();
  }
  ~Workshop() {
    input = {};
    Input::reset();
    world.reset();
    if (gl.valid()) gl.destroy();
    Resources::clearCache();
    Log::setConsole(true);
  }
  bool draw = true;  // off: the game's own step alone, without the drawing
  void frame() {
    world->step(kDt);
    if (draw) RenderSystem::renderFrame();
  }
  bool enterShaping() {
    GameMenu* menu = GameMenu::instance;
    menu->HandleButton(Buttons::Create);
    for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->ModelingPage); ++i) frame();
    for (int i = 0; i < 120; ++i) frame();  // the camera flies in
    return menu->AktywneMenu == menu->ModelingPage;
  }
};

// Runs warm frames and reports CPU per frame and allocations per frame.
template <class Step>
void measure(benchmark::State& state, Workshop& w, Step step) {
  for (int i = 0; i < 30; ++i) step();  // warm: caches, atlases, buffers
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    step();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
}

void BM_MainMenuFrame(benchmark::State& state) {
  Workshop w;
  if (!w.world) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  measure(state, w, [&] { w.frame(); });
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ShapingFrame(benchmark::State& state) {
  Workshop w;
  if (!w.world || !w.enterShaping()) {
    state.SkipWithError(w.error.empty() ? "the modelling page did not come" : w.error.c_str());
    return;
  }
  w.draw = state.range(0) != 0;
  // A finger on the belly of the pot, moving out and in a little.
  Picker* picker = Picker::instance;
  const float mid = (picker->PunktyKontrolne.front()->position().y + picker->PunktyKontrolne.back()->position().y) / 2;
  const Vector3 s = Camera::main()->worldToScreenPoint({0.8f, mid, 0});
  Input::pointerDown(0, {s.x, s.y});
  w.frame();
  const float before = picker->PunktyKontrolne[3]->localScale().x;
  int n = 0;
  measure(state, w, [&] {
    const float dx = float((n++ / 20) % 2 ? -1 : 1) * 3.0f;
    Input::pointerMove(0, {s.x + dx * float(n % 20), s.y});
    w.frame();
  });
  Input::pointerUp(0, {s.x, s.y});
  if (picker->PunktyKontrolne[3]->localScale().x == before) state.SkipWithError("the finger did not shape the pot");
}
BENCHMARK(BM_ShapingFrame)->Arg(1)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The kiln: the room darkens into the kiln theme, flames and sparks rise,
// the bar fills. A firing lasts a few seconds, so a fixed count of frames.
void BM_KilnFrame(benchmark::State& state) {
  Workshop w;
  if (!w.world || !w.enterShaping()) {
    state.SkipWithError(w.error.empty() ? "the modelling page did not come" : w.error.c_str());
    return;
  }
  GameMenu* menu = GameMenu::instance;
  menu->HandleButton(Buttons::Burn);
  for (int i = 0; i < 600 && menu->AktywneMenu != menu->BurnPage; ++i) w.frame();
  if (menu->AktywneMenu != menu->BurnPage) {
    state.SkipWithError("the kiln page did not come");
    return;
  }
  measure(state, w, [&] { w.frame(); });
  if (menu->AktywneMenu != menu->BurnPage) state.SkipWithError("the firing ended while it was measured");
}
BENCHMARK(BM_KilnFrame)->Iterations(60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The auction of a collection pot: bids, knocks, marks, then the coins.
void BM_AuctionFrame(benchmark::State& state) {
  Workshop w(2);
  if (!w.world) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  GameMenu* menu = GameMenu::instance;
  menu->HandleButton(Buttons::YourCollection);
  for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->CollectionPage); ++i) w.frame();
  menu->HandleButton(Buttons::Auction);
  for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->SellPage); ++i) w.frame();
  if (menu->AktywneMenu != menu->SellPage) {
    state.SkipWithError("the auction page did not come");
    return;
  }
  measure(state, w, [&] { w.frame(); });
}
BENCHMARK(BM_AuctionFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace glz::bench
