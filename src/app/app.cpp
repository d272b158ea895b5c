#include "app/app.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/backend.h"
#include "platform/core/content_failure.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/window/error_box.h"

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

// Why the game stops, told where the player looks: the console and the log
// always, and a dialog when the game has a window.
void tellStop(const AppOptions& options, const std::string& text) {
  Log::error(text);
  std::fprintf(stderr, "glazely: %s\n", text.c_str());
  std::fflush(stderr);
  if (!options.headless) showErrorBox("Glazely", text);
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

  // A second game on the same data folder would write the player's store
  // beside the first: it says so and stops before it opens anything.
  if (DataFolder::claim() == DataFolder::Claim::HeldByAnother) {
    tellStop(options, "Glazely is already running with the data folder \"" + DataFolder::path().string() +
                          "\". This copy quits without changing anything.");
    Log::closeFile();
    return kExitDataInUse;
  }
  const std::filesystem::path store = DataFolder::path() / "prefs.sqlite";
  if (!Prefs::open(store) && Prefs::inUseElsewhere()) {
    // Running on an empty store would show a new game and later write it
    // over the player's progress.
    tellStop(options, "The saved game \"" + store.string() +
                          "\" is in use by another program. Glazely quits without changing it; close that program "
                          "and start the game again.");
    DataFolder::release();
    Log::closeFile();
    return kExitDataInUse;
  }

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
        status = kExitBackend;
        break;
      }
    }

    if (status == 0) {
      std::string scene = options.scene.empty() ? kStartupScene : options.scene;
      if (!SceneManager::loadSceneNow(scene)) status = kExitContent;
    }

    auto last = std::chrono::steady_clock::now();
    Time::setRealClock(options.fixedDt <= 0);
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
      if (ContentFailure::raised()) {
        status = kExitContent;  // never run on with half a scene
        break;
      }
      bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
      for (auto& b : backends) b->endFrame(lastFrame);
    }

    world.quit();
    world.onFrameEnd.disconnect(commitHook);
    for (size_t i = started; i-- > 0;) backends[i]->stop();
  }
  Prefs::Save();
  if (Prefs::savesFailing()) {
    // The changes of the session's end are lost with the process: say so
    // rather than end as if all were saved.
    tellStop(options, "Glazely could not save your last changes to \"" + store.string() +
                          "\": the disk is full or the file cannot be written.");
    if (status == 0) status = kExitUnsaved;
  }
  Prefs::close();
  if (status == kExitContent)
    tellStop(options, "Glazely cannot go on: " +
                          (ContentFailure::raised() ? ContentFailure::reason() : std::string("the first scene did not load")));
  DataFolder::release();
  Log::closeFile();
  return status;
}

}  // namespace glz
