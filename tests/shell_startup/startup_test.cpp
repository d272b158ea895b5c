// The start-up scene's loader, the start button, the rotation policy and
// the two small adjustments made at start.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "controls/buttons/commons.h"
#include "controls/input/touch_input.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "shell/startup/startup.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// Scenes named "Glazely" and "Galeria" in a folder of their own.
class ShellStartup : public WorldTest {
protected:
  // Each scene file holds a single object called Loaded, so finding that object shows that a load
  // went through. The files are written before their folder becomes a root.
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(540, 960);
    std::filesystem::create_directories(dir.path() / "scenes");
    for (const char* name : {"Glazely", "Galeria"})
      std::ofstream(dir.path() / "scenes" / (std::string(name) + ".json")) << R"({"objects": [{"name": "Loaded"}]})";
    Resources::addRoot(dir.path());
    // The listener captures this fixture, so its id is kept and TearDown removes it; a later load
    // would otherwise call into a destroyed object.
    listener = SceneManager::addLoadedListener([this](const std::string& name) { loaded.push_back(name); });
    Input3::touches.clear();
  }
  // Roots, touches and the screen size are static and would leak into the next test, so they are
  // put back before the base class ends.
  void TearDown() override {
    SceneManager::removeLoadedListener(listener);
    Resources::clearRoots();
    Input3::touches.clear();
    Screen::setSize(720, 1280);
    WorldTest::TearDown();
  }

  TempDir dir;
  int listener = 0;
  // Names of the loaded scenes in order of loading, filled by the listener.
  std::vector<std::string> loaded;
};

TEST_F(ShellStartup, TheWorkshopLoadsBehindTheSplashAndShowsASecondAfterItsFirstFrame) {
  auto& camera = GameObject::create("Splash Camera").addComponent<Camera>();
  auto& loader = GameObject::create("Splash").addComponent<Loader>();
  loader.SplashCamera = &camera;
  EXPECT_TRUE(loader.m_bIsPortrait);
  frames(1, 0.1f);  // the first frame shows the splash alone
  EXPECT_TRUE(loaded.empty());
  frames(1, 0.1f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Glazely"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Glazely");
  ASSERT_NE(world->findObject("Loaded"), nullptr);
  EXPECT_TRUE(loader.covering());
  EXPECT_EQ(RenderSystem::onlyCamera(), &camera) << "only the splash draws";
  // These make ten frames in all, and the tenth runs 0.9 s after the first. Two more reach 1.1 s.
  // Checking on either side of the one-second mark keeps float rounding of the 0.1 s steps from
  // deciding the result.
  frames(8, 0.1f);  // 0.9 s after the first frame
  EXPECT_TRUE(loader.covering());
  frames(2, 0.1f);
  EXPECT_FALSE(loader.covering());
  EXPECT_EQ(RenderSystem::onlyCamera(), nullptr);
  EXPECT_EQ(world->findObject("Splash"), nullptr) << "hidden";
  EXPECT_NE(world->findObject("Loaded"), nullptr);
  // Hidden until the next scene load, which takes the splash away with the workshop.
  const size_t before = world->objects().size();
  // A hidden object is not found by name but still counts in objects(). This load drops three
  // (Splash Camera, Splash and the workshop's Loaded) and brings one new Loaded, hence two fewer.
  ASSERT_TRUE(SceneManager::loadSceneNow("Galeria"));
  EXPECT_EQ(world->objects().size(), before - 2);
}

// The flag follows the screen size only when a frame runs, so each resize is followed by one.
TEST_F(ShellStartup, SplashNotesTheOrientationWhenTheWindowTurns) {
  auto& loader = GameObject::create("Splash").addComponent<Loader>();
  Screen::setSize(1280, 720);
  frames(1);
  EXPECT_FALSE(loader.m_bIsPortrait);
  Screen::setSize(720, 1280);
  frames(1);
  EXPECT_TRUE(loader.m_bIsPortrait);
}

TEST_F(ShellStartup, StartButtonAsksForTheStartAdvertAndLoadsItsScene) {
  // An orthographic size of 5 shows 10 units over 200 pixels, or 20 pixels a unit. The 2 x 2
  // collider at the origin therefore covers pixels 80 to 120 each way: a touch at 100,100 hits it,
  // one at 190,190 misses.
  Screen::setSize(200, 200);
  GameObject& cam = GameObject::create("GUICamera");
  cam.transform().setPosition({0, 0, 10});
  auto& camera = cam.addComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  cam.addComponent<Commons>().GUICamera = &camera;
  ScriptedHost host;
  GameObject& b = GameObject::create("Start");
  b.addComponent<BoxCollider>().size = {2, 2, 0.1f};
  b.addComponent<LoadSceneBtn>().loadScene = "Galeria";

  // Press and release need a frame each, since the list holds only the touches of the current
  // frame. Both attempts press on the button and differ only in where the finger lifts.
  Input3::touches = {{{100, 100, 0}, TouchPhase::Began}};
  frames(1);
  Input3::touches = {{{190, 190, 0}, TouchPhase::Ended}};
  frames(1);
  EXPECT_TRUE(host.calls.empty()) << "slid off before the release";
  Input3::touches = {{{100, 100, 0}, TouchPhase::Began}};
  frames(1);
  Input3::touches = {{{100, 100, 0}, TouchPhase::Ended}};
  frames(1);
  EXPECT_EQ(host.methods(), (std::vector<std::string>{"StartAD"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Galeria"}));
}

TEST(ShellOrientation, PhonesStayUprightTabletsTurnFreely) {
  using O = ScreenOrientation;
  // Dividing the diagonal, about 933 pixels, by a size in inches gives the density of a screen of
  // that size: 933 / 3.5 is about 267 dpi. Turning the screen swaps width and height but leaves
  // the diagonal alone.
  const float d = std::sqrt(480.0f * 480 + 800.0f * 800);  // pixels along the diagonal of 480 x 800
  struct Case {
    const char* what;
    int w, h;
    float dpi;
    O current;
    bool landscapeAllowed;
    O shown;
  } cases[] = {
      {"3.5-inch phone held sideways", 800, 480, d / 3.5f, O::LandscapeLeft, false, O::Portrait},
      {"3.5-inch phone upright", 480, 800, d / 3.5f, O::Portrait, false, O::Portrait},
      {"3.5-inch phone landscape right stays", 800, 480, d / 3.5f, O::LandscapeRight, false, O::LandscapeRight},
      {"just under the phone limit", 800, 480, d / 4.09f, O::LandscapeLeft, false, O::Portrait},
      {"5 inches: over the 4.1-inch limit", 800, 480, d / 5, O::LandscapeLeft, true, O::LandscapeLeft},
      {"7-inch tablet", 800, 480, d / 7, O::LandscapeLeft, true, O::LandscapeLeft},
      {"density 0 counts as 5: a huge screen", 800, 480, 0, O::LandscapeLeft, true, O::LandscapeLeft},
      {"density 3 counts as 5", 480, 800, 3, O::Portrait, true, O::Portrait},
      {"1280 x 720 window at 96 dpi", 1280, 720, 96, O::LandscapeLeft, true, O::LandscapeLeft},
  };
  for (const Case& c : cases) {
    // Decide works from its arguments alone, so no world or Screen state is set up. Upright
    // rotation stays allowed at every size; only the two landscape flags, which go together,
    // depend on the diagonal.
    const OrientationPolicy p = OrientationStuff::Decide(c.w, c.h, c.dpi, c.current);
    EXPECT_TRUE(p.autorotateToPortrait && p.autorotateToPortraitUpsideDown) << c.what;
    EXPECT_EQ(p.autorotateToLandscapeLeft, c.landscapeAllowed) << c.what;
    EXPECT_EQ(p.autorotateToLandscapeRight, c.landscapeAllowed) << c.what;
    EXPECT_EQ(p.orientation, c.shown) << c.what;
  }
  // Pausing switches off all four rotations and keeps the orientation passed in, even a landscape
  // one.
  const OrientationPolicy paused = OrientationStuff::Paused(O::LandscapeRight);
  EXPECT_FALSE(paused.autorotateToPortrait || paused.autorotateToPortraitUpsideDown ||
               paused.autorotateToLandscapeLeft || paused.autorotateToLandscapeRight);
  EXPECT_EQ(paused.orientation, O::LandscapeRight);
}

TEST_F(ShellStartup, OrientationIsSetAtStartFrozenWhilePausedAndSetAgainOnResume) {
  // 1280 x 720 at 96 dpi is about 15.3 inches, well over the phone limit, so landscape is allowed.
  Screen::setSize(1280, 720);
  Screen::setDpi(96);
  GameObject::create("Rotation").addComponent<OrientationStuff>();
  frames(1);
  EXPECT_TRUE(OrientationStuff::applied.autorotateToLandscapeLeft);
  EXPECT_EQ(OrientationStuff::applied.orientation, ScreenOrientation::LandscapeLeft);
  world->pause(true);
  EXPECT_FALSE(OrientationStuff::applied.autorotateToPortrait);
  // The screen turns while paused and no frame runs afterwards, so the portrait result must come
  // from the resume itself, which reads the size afresh.
  Screen::setSize(720, 1280);
  world->pause(false);
  EXPECT_TRUE(OrientationStuff::applied.autorotateToPortrait);
  EXPECT_EQ(OrientationStuff::applied.orientation, ScreenOrientation::Portrait);
}

TEST_F(ShellStartup, WidthFollowingElementShiftsByTheScreenWidth) {
  Screen::setSize(320, 480);
  GameObject& root = GameObject::create("Root");
  root.transform().setPosition({5, 0, 0});
  GameObject& o = GameObject::create("Hint");
  o.transform().setPosition({1, 2, 3});
  auto& a = o.addComponent<AutoResolutionGUI>();  // measured at creation, before Root was linked
  EXPECT_NEAR(o.transform().position().x, 1.9f, 1e-5f) << "0.9 on a screen 320 wide";
  a.Root = &root.transform();
  // With Root linked the shift is the screen width over 1024: 320 / 1024 = 0.3125, so x goes from
  // 1 to 1.3125. Root's own x of 5 does not show in the result.
  frames(1);
  EXPECT_NEAR(o.transform().position().x, 1 + 320.0f / 1024, 1e-5f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 2);
  Screen::setSize(1024, 768);
  // Two frames still give 1 + 1024 / 1024 = 2, because the shift is taken from the starting x and
  // does not pile up frame by frame.
  frames(2);
  EXPECT_NEAR(o.transform().position().x, 2, 1e-5f);
}

TEST_F(ShellStartup, LogoIsSmallerExceptOnAnIPad) {
  // The match is case-sensitive. The built-in device name must not match, or the scaling below
  // would not happen.
  EXPECT_TRUE(LogoTempScale::KeepsFullSize("iPad Pro (12.9-inch)"));
  EXPECT_FALSE(LogoTempScale::KeepsFullSize(LogoTempScale::kDeviceName));
  EXPECT_FALSE(LogoTempScale::KeepsFullSize("ipad"));
  GameObject& logo = GameObject::create("Logo");
  logo.transform().setLocalScale({2, 2, 1});
  // The scale changes as the component is added, with no frame run. All axes shrink by 0.9, so 2
  // becomes 1.8 and the z of 1 becomes 0.9.
  logo.addComponent<LogoTempScale>();
  EXPECT_NEAR(logo.transform().localScale().x, 1.8f, 1e-6f);
  EXPECT_NEAR(logo.transform().localScale().z, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace glz::test
