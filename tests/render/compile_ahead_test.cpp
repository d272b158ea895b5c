#include "render/gl_fixture.h"

#include <chrono>
#include <thread>

#include "platform/core/engine.h"
#include "platform/jobs/jobs.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/render.h"

namespace glz::test {
namespace {

class CompileAheadTest : public GlTest {
protected:
  int screenWidth() const override { return 180; }
  int screenHeight() const override { return 320; }
};

// Once a worker has built the scene's code in the main context, the scene
// drawn in the stand-in, and in the main context when it is back, is the
// picture drawn before.
TEST_F(CompileAheadTest, LendingTheContextChangesNoPixel) {
  ASSERT_TRUE(SceneManager::loadSceneNow("RenderDemo"));
  frames(10);
  if (!CompileAhead::available()) GTEST_SKIP() << "not the software renderer";
  drawFrame();
  const std::vector<uint8_t> before = screen;

  ASSERT_TRUE(CompileAhead::lend());
  bool warm = false;
  for (int i = 0; i < 4000 && !warm; ++i) {  // 20 s at most
    warm = RenderSystem::warmUp(1.0);
    Jobs::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(warm);
  EXPECT_GT(CompileAhead::lastSeconds(), 0.0) << "a worker made the draws";
  ASSERT_TRUE(CompileAhead::lent());
  drawFrame();
  EXPECT_EQ(before, screen) << "the stand-in draws the same picture; the worker's draws touched no pixel";

  CompileAhead::stop();
  EXPECT_FALSE(CompileAhead::lent());
  drawFrame();
  EXPECT_EQ(before, screen) << "the main context draws the same picture";
  EXPECT_FALSE(log->contains("does not compile"));
}

}  // namespace
}  // namespace glz::test
