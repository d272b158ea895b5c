#include "render/gl_fixture.h"

#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace glz::test {
namespace {

class DemoScene : public GlTest {
protected:
  int screenWidth() const override { return 360; }
  int screenHeight() const override { return 640; }
};

TEST_F(DemoScene, Draws) {
  ASSERT_TRUE(SceneManager::loadSceneNow("RenderDemo"));
  frames(10);
  drawFrame();
  saveFrame("render_demo.png");
  EXPECT_FALSE(log->contains("does not compile"));
}

}  // namespace
}  // namespace glz::test
