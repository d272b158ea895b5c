#include "app/app.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"

namespace glz {
namespace {

volatile std::sig_atomic_t gQuit = 0;

void onSignal(int) { gQuit = 1; }

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void addAssetRoots(const AppOptions& options) {
  for (auto& r : options.assetRoots) Resources::addRoot(r);
  if (const char* env = std::getenv("GLAZELY_ASSETS"); env && *env) Resources::addRoot(env);
  std::stringstream roots(GLZ_DEFAULT_ASSET_ROOTS);
  std::string root;
  while (std::getline(roots, root, ':'))
    if (!root.empty()) Resources::addRoot(root);
}

}  // namespace

void requestQuit() { gQuit = 1; }

int runApp(AppOptions options) {
  if (!options.logFile.empty()) Log::openFile(options.logFile);
  if (!options.headless && !haveDisplay()) {
    options.headless = true;
    Log::info("No display found: running headless");
  }
  if (!options.dataDir.empty()) DataFolder::setOverride(options.dataDir);
  Settings::loadFromSystem(options.settings);
  Random::seed(options.seed ? *options.seed
                            : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  addAssetRoots(options);

  Prefs::open(DataFolder::path() / "prefs.sqlite");

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  int status = 0;
  {
    World world;
    int commitHook = world.onFrameEnd.connect([] { Prefs::commitFrame(); });

    auto backends = Backends::createAll();
    size_t started = 0;
    for (; started < backends.size(); ++started) {
      if (!backends[started]->start(options, world)) {
        Log::error(std::string("Could not start ") + backends[started]->name());
        status = 1;
        break;
      }
    }

    if (status == 0) {
      std::string scene = options.scene.empty() ? kStartupScene : options.scene;
      if (!SceneManager::loadSceneNow(scene)) status = 2;
    }

    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; status == 0 && !gQuit && !world.quitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
      bool running = true;
      for (auto& b : backends) running &= b->pollEvents();
      if (!running) break;
      float dt = options.fixedDt;
      if (dt <= 0) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
        dt = dt > 0.1f ? 0.1f : dt;  // a long stall must not fling the pot
      }
      world.step(dt);
      bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
      for (auto& b : backends) b->endFrame(lastFrame);
    }

    world.quit();
    world.onFrameEnd.disconnect(commitHook);
    for (size_t i = started; i-- > 0;) backends[i]->stop();
  }
  Prefs::Save();
  Prefs::close();
  Log::closeFile();
  return status;
}

}  // namespace glz
