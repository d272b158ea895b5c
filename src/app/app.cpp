#include "app/app.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/backend.h"
#include "platform/core/browser_storage.h"
#include "platform/core/content_failure.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/window/error_box.h"

namespace glz {
namespace {

// volatile sig_atomic_t is a type that a signal handler may write. Nothing resets it, so a request
// made during start-up ends the loop before its first frame.
volatile std::sig_atomic_t gQuit = 0;

void onSignal(int) { gQuit = 1; }

bool haveDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void addAssetRoots(const AppOptions& options) {
  for (auto& r : options.assetRoots) Resources::addRoot(r);
  // The variable is added whole as one folder, while the built-in list below is split at colons.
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

// One run of the game: started, stepped frame by frame by the desktop's loop
// or the browser's, then finished.
class AppRun {
public:
  AppRun(AppOptions options, std::filesystem::path store) : options_(std::move(options)), store_(std::move(store)) {}

  // False when the run cannot begin (a backend or the first scene failed).
  bool begin() {
    commitHook_ = world_->onFrameEnd.connect([] {
      Prefs::commitFrame();
      BrowserStorage::syncIfChanged();
    });
    backends_ = Backends::createAll();
    for (; started_ < backends_.size(); ++started_) {
      if (!backends_[started_]->start(options_, *world_)) {
        Log::error(std::string("Could not start ") + backends_[started_]->name());
        status_ = kExitBackend;
        return false;
      }
    }
    std::string scene = options_.scene.empty() ? kStartupScene : options_.scene;
    if (!SceneManager::loadSceneNow(scene)) {
      status_ = kExitContent;
      return false;
    }
    last_ = std::chrono::steady_clock::now();
    Time::setRealClock(options_.fixedDt <= 0);
    return true;
  }

  // One frame; false when the run is over.
  bool frame() {
    if (status_ != 0 || gQuit || world_->quitRequested() || (options_.frames >= 0 && frame_ >= options_.frames))
      return false;
    bool running = true;
    for (auto& b : backends_) running &= b->pollEvents();
    if (!running) return false;
    float dt = options_.fixedDt;
    if (dt <= 0) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last_).count();
      last_ = now;
      dt = dt > 0.1f ? 0.1f : dt;  // a long stall must not fling the pot
    }
    world_->step(dt);
    if (ContentFailure::raised()) {
      status_ = kExitContent;  // never run on with half a scene
      return false;
    }
    bool lastFrame = options_.frames >= 0 && frame_ + 1 == options_.frames;
    for (auto& b : backends_) b->endFrame(lastFrame);
    ++frame_;
    return true;
  }

  int finish() {
    world_->quit();
    world_->onFrameEnd.disconnect(commitHook_);
    for (size_t i = started_; i-- > 0;) backends_[i]->stop();
    backends_.clear();
    world_.reset();  // the scene's objects go before the store closes
    Prefs::Save();
    if (Prefs::savesFailing()) {
      // The changes of the session's end are lost with the process: say so
      // rather than end as if all were saved.
      tellStop(options_, "Glazely could not save your last changes to \"" + store_.string() +
                             "\": the disk is full or the file cannot be written.");
      if (status_ == 0) status_ = kExitUnsaved;
    }
    Prefs::close();
    BrowserStorage::syncIfChanged();
    if (status_ == kExitContent)
      tellStop(options_, "Glazely cannot go on: " + (ContentFailure::raised() ? ContentFailure::reason()
                                                                              : std::string("the first scene did not load")));
    DataFolder::release();
    Log::closeFile();
    return status_;
  }

private:
  AppOptions options_;
  std::filesystem::path store_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
  int commitHook_ = -1;
  std::vector<std::unique_ptr<Backend>> backends_;
  size_t started_ = 0;
  int frame_ = 0;
  int status_ = 0;
  std::chrono::steady_clock::time_point last_;
};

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

  auto run = std::make_unique<AppRun>(std::move(options), store);
  if (!run->begin()) return run->finish();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation frame, and the run's
  // state lives on past main(). The page is the game's until it closes.
  static std::unique_ptr<AppRun> web;
  web = std::move(run);
  emscripten_set_main_loop([] {
    if (web->frame()) {
      // The page (and its tests) can see that the game runs and when it first drew.
      EM_ASM({
        if (!Module.glazelyFrames) Module.glazelyFirstFrameMs = performance.now();
        Module.glazelyFrames = (Module.glazelyFrames || 0) + 1;
      });
      return;
    }
    emscripten_cancel_main_loop();
    web->finish();
  }, 0, false);
  return 0;
#else
  while (run->frame()) {
  }
  return run->finish();
#endif
}

}  // namespace glz
