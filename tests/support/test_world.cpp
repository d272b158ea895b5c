/*
 * Gives each test a new world with a captured log and a fixed random seed.
 */
#include "support/test_world.h"

namespace glz::test {

void WorldTest::SetUp() {
  Log::setConsole(false);
  log = std::make_unique<LogCapture>();
  world = std::make_unique<World>();
  Random::seed(1234);
}

void WorldTest::TearDown() {
  // The world goes first, so the log capture outlives it.
  world.reset();
  log.reset();
  Log::setConsole(true);
}

void WorldTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world->step(dt);
}

std::vector<GameObject*> WorldTest::build(const std::string& json) {
  return buildObjectsFromJson(json, "inline.json");
}

}  // namespace glz::test
