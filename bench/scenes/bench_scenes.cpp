// Each scene of the game as the player has it, drawn on the headless context
// at a phone's size and finished every frame: the idle main menu, shaping
// with a finger on the clay, the kiln while firing, painting with the finger
// held on the pot, the auction of a collection pot and the photo studio.
// Beside them, in the same run, a bare frame (a clear and one full-screen
// textured quad), so that the figures can be judged on any machine.
//
// Counters: frame_ms (mean wall time of a frame), p95_ms, best_ms (the
// fastest frame: the steadiest figure on a busy machine), cpu_ms (the main
// thread's CPU per frame: the game's step and the submission), draws (draw
// calls per frame), smoothed_px (pixels of the pot's edge smoothing pass in
// the last frame), bare_ms (the bare frame at the same size), vs_bare
// (frame_ms / bare_ms) and peak_MB (the process's peak resident memory; run
// one scene per process to read it for that scene). With GLZ_BENCH_SHOTS=DIR
// the 21st frame of each scene is written to DIR/<scene>_<width>.png.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 bench_scenes --benchmark_filter=Kiln/width:540/
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/workshop_world.h"
#include "controls/buttons.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/jobs/jobs.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"

namespace glz::bench {
namespace {

constexpr float kDt = 1 / 60.0f;

enum class Scene { MainMenu, Shaping, Kiln, Painting, Auction, Studio };

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double peakMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Frames end when the picture is drawn, whether or not the renderer waits itself.
void finish() { glFinish(); }

// A pot record of the first order, as a collection pot or the studio's pot.
std::optional<DzbanekSave> vasePot() {
  auto text = Resources::load<TextAsset>("_emails/English/mail 03 Vase/dzbanek");
  return text ? fromXml(text->text) : std::nullopt;
}

// The game's scene on a headless context of width x (width * 16 / 9).
struct SceneWorld {
  HeadlessContext gl;
  std::unique_ptr<World> world;
  Connection<> input;
  std::string error;
  int width, height;
  bool fingerDown = false;
  Vector2 finger{0, 0};
  int step = 0;

  // loadScene false: the context, the store and the world only (a fresh
  // context, as the program has at its start).
  SceneWorld(Scene scene, int w, bool loadScene = true) : width(w), height(w * 16 / 9) {
    error = bench::useBuildAssets();
    if (!error.empty()) return;
    if (!gl.create(width, height, &error)) return;
    Screen::setSize(width, height);
    Prefs::DeleteAll();
    SaveGame::FirstEmail(1);
    auto pot = vasePot();
    if (!pot) {
      error = "the vase order's record did not load";
      return;
    }
    if (scene == Scene::Auction) {
      for (int id = 0; id < 2; ++id) {
        pot->save_id = id;
        Prefs::SetString(pot_keys::collectionKey(id), toXml(*pot));
      }
      SaveGame::setSaveID(2);
    }
    if (scene == Scene::Studio) {
      pot->save_id = 0;
      Prefs::SetString("Gallery Dzban", toXml(*pot));
      Prefs::SetInt("Gallery Dzban ID", 0);
      Prefs::SetInt("Gallery Mode", 0);
    }
    world = std::make_unique<World>();
    Input::reset();
    Input::setScreenSize(width, height);
    input = Input::attach(*world);
    if (!loadScene) return;
    if (!SceneManager::loadSceneNow(scene == Scene::Studio ? "Galeria" : "Glazely")) {
      error = "the scene did not load";
      return;
    }
    if (scene == Scene::Studio) {
      for (int i = 0; i < 240; ++i) settle();
      return;
    }
    GameMenu* menu = GameMenu::instance;
    if (!menu) {
      error = "the workshop has no menu";
      return;
    }
    auto waitFor = [&](MenuPage* page) {
      for (int i = 0; i < 900 && (menu->menu_is_being_switched || menu->AktywneMenu != page); ++i) settle();
      for (int i = 0; i < 120; ++i) settle();  // the camera flies in, the room settles
      if (menu->AktywneMenu != page) error = "the page did not come";
    };
    for (int i = 0; i < 900 && (menu->menu_is_being_switched || menu->menu_state != MenuState::MainMenu); ++i) settle();
    switch (scene) {
      case Scene::MainMenu: waitFor(menu->MainMenuPage); break;
      case Scene::Shaping:
        menu->HandleButton(Buttons::Create);
        waitFor(menu->ModelingPage);
        if (error.empty()) holdOnThePot(0.8f);
        break;
      case Scene::Kiln:
        menu->HandleButton(Buttons::Create);
        waitFor(menu->ModelingPage);
        menu->HandleButton(Buttons::Burn);
        for (int i = 0; i < 600 && menu->AktywneMenu != menu->BurnPage; ++i) settle();
        if (menu->AktywneMenu != menu->BurnPage) error = "the kiln page did not come";
        break;
      case Scene::Painting: {
        menu->SwithTo(menu->PaintingPage, Themes::Malowanie, false);
        waitFor(menu->PaintingPage);
        Picker* picker = Picker::instance;
        picker->SetGlinka(picker->findItem(14));
        picker->Wypal(true);
        picker->ActivateMode(ToolMode::Malowanie);
        picker->setPaintMode(MalowanieMode::Farby);
        picker->onSelectorButton(picker->findItem(101));
        settle();
        if (error.empty()) holdOnThePot(0);
        break;
      }
      case Scene::Auction:
        menu->HandleButton(Buttons::YourCollection);
        waitFor(menu->CollectionPage);
        menu->HandleButton(Buttons::Auction);
        waitFor(menu->SellPage);
        break;
      case Scene::Studio: break;
    }
  }
  ~SceneWorld() {
    input = {};
    Input::reset();
    world.reset();
    if (gl.valid()) gl.destroy();
    Resources::clearCache();
    Prefs::DeleteAll();
    Log::setConsole(true);
  }
  bool ready() const { return world && error.empty(); }

  // A finger on the pot half way up: on its side (x) or its front (x = 0).
  void holdOnThePot(float x) {
    Picker* picker = Picker::instance;
    const float mid = (picker->controlPoints().front()->position().y + picker->controlPoints().back()->position().y) / 2;
    Vector3 at{x, mid, 1.0f};
    RaycastHit front;
    if (x == 0 && Physics::Raycast({{0, mid, 20}, {0, 0, -1}}, front, kInfiniteDistance, 1 << Picker::kPaintLayer))
      at = front.point;
    const Vector3 s = Camera::main()->worldToScreenPoint(at);
    finger = {s.x, s.y};
    fingerDown = true;
    Input::pointerDown(0, finger);
    settle();
  }
  void settle() { world->step(kDt); }
  // One frame as the game runs it; a held finger moves a little (shaping works the clay).
  void frame(bool moveFinger) {
    if (fingerDown && moveFinger) {
      const float dx = float((step / 20) % 2 ? -1 : 1) * 3.0f * float(step % 20);
      Input::pointerMove(0, {finger.x + dx, finger.y});
    }
    ++step;
    world->step(kDt);
    RenderSystem::renderFrame();
    finish();
  }
};

// Clear and one full-screen textured quad: the least a frame costs at this size.
struct BareFrame {
  unsigned program = 0, vao = 0, vbo = 0, texture = 0;
  BareFrame() {
    const std::string vs = Graphics::shaderPrefix() +
                           "layout(location = 0) in vec2 p;\nout vec2 uv;\n"
                           "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const std::string fs = Graphics::shaderPrefix() +
                           "in vec2 uv;\nuniform sampler2D t;\nout vec4 c;\n"
                           "void main() { c = texture(t, uv); }\n";
    auto compile = [](GLenum kind, const std::string& text) {
      GLuint s = glCreateShader(kind);
      const char* src = text.c_str();
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      return s;
    };
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  ~BareFrame() {
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }
  void draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, Graphics::screenFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    finish();
  }
  // Median of `frames` bare frames, in seconds.
  double measure(int width, int height, int frames) {
    std::vector<double> t;
    for (int i = 0; i < frames + 5; ++i) {
      const double start = wallSeconds();
      draw(width, height);
      if (i >= 5) t.push_back(wallSeconds() - start);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  }
};

const char* sceneName(Scene s) {
  switch (s) {
    case Scene::MainMenu: return "main_menu";
    case Scene::Shaping: return "shaping";
    case Scene::Kiln: return "kiln";
    case Scene::Painting: return "painting";
    case Scene::Auction: return "auction";
    case Scene::Studio: return "studio";
  }
  return "scene";
}

void BM_Scene(benchmark::State& state, Scene scene) {
  const int width = int(state.range(0));
  SceneWorld w(scene, width);
  if (!w.ready()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  // smoothing:0 measures the scene without the pot's edge smoothing pass, so
  // that the pass's cost is read in the same run.
  if (state.range(1) == 0)
    for (Camera* c : Camera::allCameras()) c->edgeSmoothing = nullptr;
  const bool moveFinger = scene == Scene::Shaping;
  for (int i = 0; i < 20; ++i) w.frame(moveFinger);  // warm: shaders, atlases, buffers
  // The picture at a fixed frame, so that runs of different builds compare.
  if (const char* dir = std::getenv("GLZ_BENCH_SHOTS"); dir && *dir)
    Graphics::writeScreenshot(std::string(dir) + "/" + sceneName(scene) + "_" + std::to_string(width) + ".png");
  std::vector<double> times;
  times.reserve(100000);
  double cpu = 0;
  long draws = 0;
  int64_t triangles = 0;
  for (auto _ : state) {
    const double start = wallSeconds(), startCpu = threadSeconds();
    w.frame(moveFinger);
    cpu += threadSeconds() - startCpu;
    const double took = wallSeconds() - start;
    draws += RenderSystem::stats().drawCalls;
    triangles += RenderSystem::stats().triangles;
    state.SetIterationTime(took);
    times.push_back(took);
  }
  // A firing lasts a few seconds of game time: long runs see its end.
  if (scene == Scene::Kiln && GameMenu::instance->AktywneMenu != GameMenu::instance->BurnPage)
    state.counters["fired_out"] = 1;
  const double n = double(std::max<size_t>(times.size(), 1));
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  const double p95 = times.empty() ? 0 : times[std::min(times.size() - 1, size_t(0.95 * double(times.size())))];
  BareFrame bare;
  const double bareTime = bare.measure(w.width, w.height, 60);
  state.counters["frame_ms"] = sum / n * 1e3;
  state.counters["p95_ms"] = p95 * 1e3;
  state.counters["best_ms"] = times.empty() ? 0 : times.front() * 1e3;
  state.counters["cpu_ms"] = cpu / n * 1e3;
  state.counters["draws"] = double(draws) / n;
  state.counters["triangles"] = double(triangles) / n;
  state.counters["bare_ms"] = bareTime * 1e3;
  state.counters["vs_bare"] = bareTime > 0 ? sum / n / bareTime : 0;
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["smoothed_px"] = double(RenderSystem::stats().smoothedPixels);
}

// Start-up as the player has it: the splash scene "Startup" on a real clock
// (each frame's step is the time the last one took, as in the game), until the
// workshop's main menu shows and answers taps. Counters: menu_s (from the
// first frame to the menu answering), handover_s (the workshop scene loaded),
// shown_s (the workshop on screen, the splash gone), longest_ms (the longest
// frame from start to the menu) and its frame, load_ms (the frame that built
// the workshop), after_load_ms (the longest frame after it), over_100ms (the
// frames after it that took longer than 100 ms), worker_ms (the
// draws built ahead on a worker, compile_ahead.h; 0 when none were).
//
// shader_cache: 0 without the driver's disk shader cache (as the tests run),
// 1 a first start (an empty cache), 2 a second start (the cache the first
// start of the same run filled).
struct StartUpResult {
  std::string error;
  double menu = 0, handover = 0, shown = 0, longest = 0, longestAfterLoad = 0, loadFrame = 0, last = 0;
  int longestFrame = 0, over100 = 0;
};

StartUpResult startUpOnce(int width) {
  StartUpResult r;
  SceneWorld w(Scene::Studio, width, false);
  if (!w.world) {
    r.error = w.error;
    return r;
  }
  Prefs::DeleteAll();
  SaveGame::FirstEmail(1);
  // The program's clock: frames take the wall clock's time, finished jobs
  // complete at each frame's start.
  Time::setRealClock(true);
  Connection<> jobs = Jobs::attach(*w.world);
  const double t0 = wallSeconds();
  if (!SceneManager::loadSceneNow("Startup")) {
    Time::setRealClock(false);
    r.error = "the start-up scene did not load";
    return r;
  }
  double last = wallSeconds();
  float dt = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    w.world->step(dt);
    RenderSystem::renderFrame();
    finish();
    const double now = wallSeconds();
    const double took = now - last;
    last = now;
    if (took > r.longest) {
      r.longest = took;
      r.longestFrame = frame;
    }
    if (r.handover > 0) {
      r.longestAfterLoad = std::max(r.longestAfterLoad, took);
      r.over100 += took > 0.1;
    }
    dt = float(std::min(took, 0.1));
    if (r.handover == 0 && SceneManager::activeSceneName() == "Glazely") {
      r.handover = now - t0;
      r.loadFrame = took;
    }
    if (r.shown == 0 && r.handover > 0 && !RenderSystem::onlyCamera()) r.shown = now - t0;
    GameMenu* gm = GameMenu::instance;
    if (r.shown > 0 && gm && gm->menu_state == MenuState::MainMenu && !gm->menu_is_being_switched) {
      r.menu = now - t0;
      break;
    }
  }
  Time::setRealClock(false);
  r.last = last - t0;
  if (r.menu == 0) r.error = "the main menu did not come";
  return r;
}

void BM_StartUp(benchmark::State& state) {
  const int width = int(state.range(0));
  const int cache = int(state.range(1));
  const std::string folder = "/tmp/glz_bench_shader_cache_" + std::to_string(getpid());
  if (cache > 0) {
    // Read by the driver when the context is made.
    std::filesystem::remove_all(folder);
    setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
    setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
  }
  for (auto _ : state) {
    if (cache == 2) {
      const StartUpResult first = startUpOnce(width);
      if (!first.error.empty()) {
        state.SkipWithError(first.error.c_str());
        break;
      }
    }
    const StartUpResult r = startUpOnce(width);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(r.last);
    state.counters["menu_s"] = r.menu;
    state.counters["handover_s"] = r.handover;
    state.counters["shown_s"] = r.shown;
    state.counters["longest_ms"] = r.longest * 1e3;
    state.counters["longest_frame"] = r.longestFrame;
    state.counters["after_load_ms"] = r.longestAfterLoad * 1e3;
    state.counters["load_ms"] = r.loadFrame * 1e3;
    state.counters["over_100ms"] = r.over100;
    state.counters["worker_ms"] = CompileAhead::lastSeconds() * 1e3;
  }
  if (cache > 0) {
    unsetenv("MESA_SHADER_CACHE_DIR");
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(BM_StartUp)
    ->Args({540, 0})
    ->Args({540, 1})
    ->Args({540, 2})
    ->ArgNames({"width", "shader_cache"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The phone-sized screens, 360x640 to 1080x1920.
// Each with the edge smoothing; at 540 also without it.
void sizes(benchmark::internal::Benchmark* b) {
  for (int w : {360, 540, 720, 1080}) b->Args({w, 1});
  b->Args({540, 0});
  b->ArgNames({"width", "smoothing"})->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK_CAPTURE(BM_Scene, MainMenu, Scene::MainMenu)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Scene, Shaping, Scene::Shaping)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Scene, Kiln, Scene::Kiln)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Scene, Painting, Scene::Painting)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Scene, Auction, Scene::Auction)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Scene, Studio, Scene::Studio)->Apply(sizes);

}  // namespace
}  // namespace glz::bench
