// The start-up scene (assets/scenes/Startup.json) drawn headless in a
// portrait and a landscape window: the splash fits the window whole, keeps
// its shape, the workshop loads behind it after the first frame, and shows a
// second after that frame.
// The pictures are written to the build folder as startup_<size>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "widgets/icon_glue.h"

namespace glz::test {
namespace {

struct WindowSize {
  int width, height;
};

class Splash : public WorldTest, public ::testing::WithParamInterface<WindowSize> {
protected:
  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    // A stand-in workshop first, then the game's assets.
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "Glazely.json") << R"({"objects": [{"name": "Workshop"}]})";
    Resources::clearRoots();
    Resources::clearCache();
    Resources::addRoot(dir.path());
    Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
    Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
    std::string error;
    if (!gl.create(GetParam().width, GetParam().height, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
    ASSERT_TRUE(SceneManager::loadSceneNow("Startup")) << "see the log";
  }
  void TearDown() override {
    world.reset();
    Resources::clearCache();
    Resources::clearRoots();
    gl.destroy();
    WorldTest::TearDown();
  }

  HeadlessContext gl;
  TempDir dir;
};

TEST_P(Splash, FitsTheWindowWholeAndHandsOverToTheWorkshopAfterASecond) {
  frames(3, 0.1f);
  Camera* camera = world->findObject("Splash Camera")->getComponent<Camera>();
  const Bounds screen = IconGlue::ScreenBounds(*camera);
  const Bounds splash = world->findObject("Splash")->getComponent<Renderer>()->bounds();
  EXPECT_NEAR(splash.size.x, splash.size.y, 1e-3f) << "square kept";
  EXPECT_NEAR(std::max(splash.size.x / screen.size.x, splash.size.y / screen.size.y), 0.95f, 1e-3f)
      << "fills the tighter side";
  EXPECT_NEAR(splash.center.x, 0, 1e-3f);
  EXPECT_NEAR(splash.center.y, 0, 1e-3f);
  const Bounds spinner = world->findObject("Spinner")->getComponent<Renderer>()->bounds();
  EXPECT_GT(spinner.min().x, splash.max().x - 0.35f * splash.size.x) << "in the corner";
  EXPECT_LT(spinner.max().x, screen.max().x);
  EXPECT_GT(spinner.min().y, screen.min().y);

  RenderSystem::renderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Graphics::readScreen(px, w, h));
  std::vector<uint8_t> png;
  if (encodePng(px.data(), w, h, png, 3, 1, true))
    writeFileBytes(GLZ_BINARY_DIR "/startup_" + std::to_string(w) + "x" + std::to_string(h) + ".png", png);
  // The splash's border is the window's colour: no seam where the picture ends.
  const Vector3 edge = camera->worldToScreenPoint({splash.min().x + 0.01f, 0, 0});
  const uint8_t* p = &px[(size_t(h / 2) * size_t(w) + size_t(edge.x)) * 4];
  const Color bg = camera->backgroundColor;
  EXPECT_NEAR(p[0] / 255.0f, bg.r, 0.02f);
  EXPECT_NEAR(p[1] / 255.0f, bg.g, 0.02f);
  EXPECT_NEAR(p[2] / 255.0f, bg.b, 0.02f);

  EXPECT_EQ(SceneManager::activeSceneName(), "Glazely") << "loaded behind the splash";
  EXPECT_EQ(RenderSystem::onlyCamera(), camera);
  EXPECT_NE(world->findObject("Workshop"), nullptr);
  frames(8, 0.1f);  // 1.1 s after the first frame
  EXPECT_EQ(RenderSystem::onlyCamera(), nullptr);
  EXPECT_EQ(world->findObject("Splash Camera"), nullptr) << "the splash has gone";
}

INSTANTIATE_TEST_SUITE_P(ShellStartup, Splash, ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace glz::test
