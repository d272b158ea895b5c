/*
 * Builds the benchmark scene in steps and takes it down again. A step that fails leaves its text
 * in `error` and returns with `world` null, which is what loaded() tests. The destructor runs
 * after such a failure too, so it copes with a world or context that was never made.
 */
#include "support/workshop_world.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/heap.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"

namespace glz::bench {

std::string useBuildAssets() {
  heap::returnLargeBlocksToSystem();  // as the program does: peak memory is the game's
  // The final 0 keeps a value the caller's environment already has.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  const std::string assets = std::string(GLZ_BINARY_DIR) + "/assets";
  // Tested before the roots change, so a failure leaves them as they were.
  if (!std::filesystem::exists(assets + "/meshes/pots/pot_1000.glb")) return "no generated assets in the build";
  Log::setConsole(false);
  Resources::clearRoots();
  Resources::addRoot(assets);
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  return {};
}

WorkshopWorld::WorkshopWorld(bool withGl, const std::function<std::string()>& prepareStore) {
  error = useBuildAssets();
  if (!error.empty()) return;
  if (withGl && !gl.create(kWidth, kHeight, &error)) return;
  Screen::setSize(kWidth, kHeight);
  Prefs::DeleteAll();
  if (prepareStore) error = prepareStore();
  if (!error.empty()) return;
  world = std::make_unique<World>();
  Input::reset();
  Input::setScreenSize(kWidth, kHeight);
  input = Input::attach(*world);
  if (!SceneManager::loadSceneNow("Glazely")) {
    error = "the workshop scene did not load";
    // The connection goes before the world it was attached to, as in the destructor.
    input = {};
    world.reset();
  }
}

WorkshopWorld::~WorkshopWorld() {
  input = {};
  Input::reset();
  world.reset();
  if (gl.valid()) gl.destroy();
  Resources::clearCache();
  Log::setConsole(true);
}

}  // namespace glz::bench
