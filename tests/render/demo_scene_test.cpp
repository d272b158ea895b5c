#include "render/gl_fixture.h"

#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace glz::test {
namespace {

class RenderDemoScene : public GlTest {
protected:
  int screenWidth() const override { return 180; }
  int screenHeight() const override { return 320; }
};

TEST_F(RenderDemoScene, VaseIsLitFromTheSunsSideAndTheInterfaceBlendsOverIt) {
  ASSERT_TRUE(SceneManager::loadSceneNow("RenderDemo"));
  frames(10);
  drawFrame();
  saveFrame("render_demo.png");
  EXPECT_FALSE(log->contains("does not compile"));
  EXPECT_FALSE(log->contains("not found"));
  // The sun comes from the upper left: the left of the vase's belly is brighter.
  RegionStats left = region(42, 120, 62, 145), right = region(117, 120, 137, 145);
  EXPECT_GT(left.luminance(), right.luminance() + 0.04f);
  // The glaze is blue, the clay below it red-brown.
  RegionStats glaze = region(80, 175, 100, 190), clay = region(80, 120, 100, 135);
  EXPECT_GT(glaze.b, glaze.r);
  EXPECT_GT(clay.r, clay.b);
  // The translucent title bar shows the wall through it, darker.
  RegionStats bar = region(60, 295, 120, 305), wall = region(60, 260, 120, 270);
  EXPECT_LT(bar.luminance(), wall.luminance() - 0.1f);
  EXPECT_GT(bar.luminance(), 0.1f);
  // The vase turns: a later frame differs where the pattern passes.
  std::vector<uint8_t> before = screen;
  frames(20);
  drawFrame();
  EXPECT_NE(before, screen);
}

}  // namespace
}  // namespace glz::test
