#pragma once
// A world for one test: fresh clock, fixed frame time, captured log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace glz::test {

class WorldTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames of dt seconds each.
  void frames(int n, float dt = 1.0f / 60.0f);
  // Builds objects from an inline scene text ({"objects": [...]}).
  std::vector<GameObject*> build(const std::string& json);

  std::unique_ptr<World> world;
  std::unique_ptr<LogCapture> log;
};

}  // namespace glz::test
