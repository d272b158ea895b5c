#pragma once
// The workshop scene "Glazely" loaded headless for a benchmark: the build's
// generated and authored assets, a 360 x 640 screen, the store in memory and
// the finger input. Without `withGl` nothing is drawn and bake requests cost
// only their call.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/headless_context.h"

namespace glz::bench {

// The build's generated and authored assets as the resource roots, the
// console log off and no shader cache written; answers what is missing, or nothing.
std::string useBuildAssets();

struct WorkshopWorld {
  static constexpr int kWidth = 360, kHeight = 640;

  // `prepareStore` runs on the emptied store before the scene loads (pots
  // in the collection, mails read); it answers what went wrong, or nothing.
  explicit WorkshopWorld(bool withGl, const std::function<std::string()>& prepareStore = {});
  ~WorkshopWorld();
  WorkshopWorld(const WorkshopWorld&) = delete;
  WorkshopWorld& operator=(const WorkshopWorld&) = delete;

  // The scene is running; else `error` says why not.
  bool loaded() const { return world != nullptr; }

  HeadlessContext gl;
  std::unique_ptr<World> world;
  Connection<> input;
  std::string error;
};

}  // namespace glz::bench
