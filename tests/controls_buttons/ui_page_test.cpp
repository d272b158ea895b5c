// The interface test page (assets/scenes/UiTest.json) drawn headless in a
// portrait and a landscape window: every control on screen, none on
// another, captions inside their buttons, the drawer's action reachable,
// and the picture showing each control over the background. The pictures
// are written to the build folder as ui_test_<size>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/buttons/wlatujacy_button.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/system_language.h"
#include "platform/text/text_mesh.h"
#include "support/game_assets.h"
#include "support/test_world.h"
#include "text/text_manager.h"
#include "widgets/icon_glue.h"

namespace glz::test {
namespace {

struct WindowSize {
  int width, height;
};

class UiPage : public WorldTest, public ::testing::WithParamInterface<WindowSize> {
protected:
  void SetUp() override {
    // The final 0 keeps a value already present in the environment.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    useGameAssets();
    newEnglishPlayer();
    Input::reset();
    hook = Input::attach(*world);
    std::string error;
    // Skipping here prevents the test body from running, but TearDown still runs, so it has to
    // cope with a context and a scene that were not created.
    if (!gl.create(GetParam().width, GetParam().height, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
    ASSERT_TRUE(SceneManager::loadSceneNow("UiTest")) << "see the log";
    camera = world->findObject("GUI Camera")->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The page gets a few frames to lay itself out before a test measures any bounds.
    frames(3);
  }
  void TearDown() override {
    // Input is disconnected first, then the world goes, then the cached resources, then the
    // context they were made in. The global state after that (input, texts, language, settings,
    // prefs) is cleared so that the next window size starts from the same page.
    hook.reset();
    world.reset();  // GL objects go before the context
    Resources::clearCache();
    gl.destroy();
    Input::reset();
    TextManager::Reset();
    SystemLanguage::setOverride("");
    Settings::reset();
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }

  GameObject& object(const std::string& name) const {
    GameObject* o = world->findObject(name);
    // Throwing makes a misspelt or missing object fail the test with its name instead of through a
    // null pointer.
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // Objects without a renderer are measured by their IconGlue. An object with neither, such as the
  // Fire Tab with its bare collider, must not be passed here; the first test builds that box by
  // hand.
  Bounds box(const std::string& name) const {
    Renderer* r = object(name).getComponent<Renderer>();
    if (r) return r->bounds();
    return object(name).getComponent<IconGlue>()->getBounds();
  }
  Bounds screen() const { return IconGlue::ScreenBounds(*camera); }

  // Compares x and y and ignores depth. The slack lets a box that sits exactly on the border pass
  // despite rounding.
  static bool inside(const Bounds& inner, const Bounds& outer, float slack = 1e-3f) {
    return inner.min().x >= outer.min().x - slack && inner.min().y >= outer.min().y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
  }
  // The comparisons are strict, so two boxes that merely share an edge do not overlap.
  static bool overlap(const Bounds& a, const Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
  }
  static std::string describe(const Bounds& b) {
    return "[" + std::to_string(b.min().x) + ", " + std::to_string(b.min().y) + "] .. [" +
           std::to_string(b.max().x) + ", " + std::to_string(b.max().y) + "]";
  }

  // Refills pixels, width and height. It has to run before save(), the two colour measures and any
  // file name built from the size, since all of them read these fields.
  void draw() {
    RenderSystem::renderFrame();
    ASSERT_TRUE(Graphics::readScreen(pixels, width, height));
  }
  void save(const std::string& name) const {
    std::vector<uint8_t> png;
    // If encoding fails no picture is written, but the test goes on; the pictures are for people,
    // not for the checks.
    if (encodePng(pixels.data(), width, height, png, 3, 1, true)) writeFileBytes(GLZ_BINARY_DIR "/" + name, png);
  }
  // Mean distance from the background colour over a box's pixels (0..1 per channel, summed).
  float differenceFromBackground(const Bounds& b) const {
    // Turns the box into a pixel range that leaves out about two pixels at each side, so blended
    // borders do not count, and that is cut to the screen.
    const Vector3 lo = camera->worldToScreenPoint(b.min()), hi = camera->worldToScreenPoint(b.max());
    const Color bg = camera->backgroundColor;
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, int(lo.y) + 2); y < std::min(height, int(hi.y) - 2); ++y)
      for (int x = std::max(0, int(lo.x) + 2); x < std::min(width, int(hi.x) - 2); ++x) {
        const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        sum += std::abs(p[0] / 255.0 - bg.r) + std::abs(p[1] / 255.0 - bg.g) + std::abs(p[2] / 255.0 - bg.b);
        ++n;
      }
    // A box with no pixels left gives 0, which fails the "drawn" checks instead of dividing by
    // zero. The largest possible result is 3, one for each channel.
    return n ? float(sum / n) : 0;
  }
  // Pixels along a screen edge that are not the background colour.
  int inkOnEdge(bool horizontal, int at, int from, int to) const {
    const Color bg = camera->backgroundColor;
    int n = 0;
    for (int i = from; i < to; ++i) {
      const int x = horizontal ? i : at, y = horizontal ? at : i;
      const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
      const float d = std::abs(p[0] / 255.0f - bg.r) + std::abs(p[1] / 255.0f - bg.g) + std::abs(p[2] / 255.0f - bg.b);
      // The three channel differences are added before the comparison. Two levels off in each
      // channel give 6/255, about 0.024, and pass as background; three levels give 9/255, about
      // 0.035, and count as ink.
      n += d > 0.03f;
    }
    return n;
  }
  // Presses and releases at the centre of the box, with a frame after each so that the page sees
  // them as separate events. The box must be current: after a slide it has to be measured again.
  void tap(const Bounds& b) {
    const Vector3 p = camera->worldToScreenPoint(b.center);
    Input::pointerDown(0, {p.x, p.y});
    frames(1);
    Input::pointerUp(0, {p.x, p.y});
    frames(1);
  }

  HeadlessContext gl;
  Connection<> hook;
  Camera* camera = nullptr;
  // Four bytes per pixel with the bottom row first, so row 0 is the bottom edge and rows run the
  // same way as screen coordinates.
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

// The controls as the page places them, and the pieces each holds.
const std::vector<std::string> kTopLevel = {"Title", "Back", "Sound", "Menu Panel", "Spinner Anchor", "Fire Tab"};
const std::vector<std::string> kInPanel = {"Create", "Clays", "Paints", "Shop", "Mail", "Collection"};
// Each pair names a piece and the control that must contain it.
const std::vector<std::pair<std::string, std::string>> kCaptions = {
    {"Title Text", "Title"}, {"Create Caption", "Create"}, {"Clays Caption", "Clays"}, {"Paints Caption", "Paints"},
    {"Back Icon", "Back"},   {"Sound Icon", "Sound"},     {"Shop Icon", "Shop"},     {"Mail Icon", "Mail"},
    {"Collection Icon", "Collection"}, {"Fire Icon", "Fire Tab"}};

TEST_P(UiPage, EveryControlIsOnScreenAndNoneCoversAnother) {
  const Bounds scr = screen();
  auto tabBox = [&] {
    Bounds b;  // a collider only: its box is the collider's, 0.8 x 0.7
    const Vector3 c = object("Fire Tab").transform().position();
    b.setMinMax(c - Vector3(0.4f, 0.35f, 0), c + Vector3(0.4f, 0.35f, 0));
    return b;
  };
  std::vector<std::pair<std::string, Bounds>> top;
  for (const auto& n : kTopLevel) top.emplace_back(n, n == "Fire Tab" ? tabBox() : box(n));
  for (const auto& [n, b] : top) EXPECT_TRUE(inside(b, scr)) << n << " " << describe(b) << " screen " << describe(scr);
  // Compares each pair once: six boxes make 15 pairs.
  for (size_t i = 0; i < top.size(); ++i)
    for (size_t j = i + 1; j < top.size(); ++j)
      EXPECT_FALSE(overlap(top[i].second, top[j].second)) << top[i].first << " on " << top[j].first;

  const Bounds panel = box("Menu Panel");
  for (size_t i = 0; i < kInPanel.size(); ++i) {
    EXPECT_TRUE(inside(box(kInPanel[i]), panel)) << kInPanel[i] << " inside the panel";
    for (size_t j = i + 1; j < kInPanel.size(); ++j)
      EXPECT_FALSE(overlap(box(kInPanel[i]), box(kInPanel[j]))) << kInPanel[i] << " on " << kInPanel[j];
  }
  for (const auto& [piece, holder] : kCaptions) {
    const Bounds b = box(piece);
    // An empty caption or a missing icon would have a tiny box that lies inside its holder without
    // trouble, so the width is checked as well.
    EXPECT_GT(b.size.x, 0.1f) << piece << " has something to show";
    EXPECT_TRUE(inside(b, holder == "Fire Tab" ? tabBox() : box(holder))) << piece << " " << describe(b) << " in "
                                                                          << holder;
  }
  // The panel is scaled to the screen, aspect kept: it fills the height it
  // may have (60 %) and stays within 88 % of the width.
  EXPECT_LE(panel.size.x, 0.88f * scr.size.x + 1e-3f);
  // With screen height H, a panel 0.6 H high is about 0.46 H wide. The portrait window allows 0.88
  // x 0.5625 H, about 0.495 H, and the landscape one far more, so the height is the limit in both.
  EXPECT_LE(panel.size.y, 0.6f * scr.size.y + 1e-3f);
  EXPECT_NEAR(panel.size.x / panel.size.y, 3.0f / 3.9f, 1e-3f);

  draw();
  save("ui_test_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  for (const auto& n : kTopLevel) {
    // The Fire Tab is a collider with nothing of its own to draw, and box() cannot measure it.
    if (n == "Fire Tab" || n == "Spinner Anchor") continue;
    EXPECT_GT(differenceFromBackground(box(n)), 0.08f) << n << " drawn";
  }
  for (const auto& n : kInPanel) EXPECT_GT(differenceFromBackground(box(n)), 0.08f) << n << " drawn";
  // Nothing runs off the top, left or bottom edge; only the drawer's body
  // continues past the right edge.
  EXPECT_EQ(inkOnEdge(true, height - 1, 0, width), 0) << "top edge";
  EXPECT_EQ(inkOnEdge(true, 0, 0, width), 0) << "bottom edge";
  EXPECT_EQ(inkOnEdge(false, 0, 0, height), 0) << "left edge";
  const Bounds drawer = box("Fire Drawer");
  // Starts two pixels above the drawer's top so that its blended upper border is not taken for
  // stray ink. The edge below that line is left unchecked.
  const int drawerTop = int(camera->worldToScreenPoint(drawer.max()).y) + 2;
  EXPECT_EQ(inkOnEdge(false, width - 1, drawerTop, height), 0) << "right edge above the drawer";
}

TEST_P(UiPage, DrawerOpensToShowItsWholeActionAndTapsReachNoMissingMenu) {
  auto& drawer = *object("Fire Drawer").getComponent<WlatujacyButton>();
  const Bounds closed = box("Fire Action");
  EXPECT_GT(closed.max().x, screen().max().x) << "hidden beyond the edge while shut";
  Bounds tab = box("Fire Drawer");
  // Keeps the leftmost 0.8 units of the drawer's box, the tab's width. The tap then lands 0.4
  // units in from the left; the centre of the whole drawer would be a different area.
  tab.setMinMax(tab.min(), {tab.min().x + 0.8f, tab.max().y, tab.max().z});
  tap(tab);
  ASSERT_TRUE(drawer.isOpen());
  frames(90);
  // Measured anew, because the box taken before the tap describes the shut position. The same box
  // is used for the tap on the action below.
  const Bounds open = box("Fire Action");
  EXPECT_TRUE(inside(open, screen())) << describe(open);
  EXPECT_FALSE(overlap(open, box("Spinner Anchor")));
  EXPECT_FALSE(overlap(open, box("Menu Panel")));
  draw();
  save("ui_test_" + std::to_string(width) + "x" + std::to_string(height) + "_drawer_open.png");
  // The action's tap closes the drawer; the page has no menu controller, and
  // that is no error.
  tap(open);
  EXPECT_FALSE(drawer.isOpen());
}

TEST_P(UiPage, HeldButtonLightsUpUntilTheFingerLeaves) {
  const Bounds create = box("Create");
  draw();
  const float before = differenceFromBackground(create);
  // A second button serves as a control: if a press lit the whole panel, its value would change as
  // well.
  const float otherBefore = differenceFromBackground(box("Clays"));
  const Vector3 p = camera->worldToScreenPoint(create.center);
  Input::pointerDown(0, {p.x, p.y});
  // The pointer stays down during these frames and the drawing, so the picture shows the highlight
  // after it has eased in.
  frames(30);
  draw();
  save("ui_test_" + std::to_string(width) + "x" + std::to_string(height) + "_pressed.png");
  // The terracotta skin under a white highlight moves towards cream: a clear change.
  EXPECT_GT(std::abs(differenceFromBackground(create) - before), 0.1f);
  EXPECT_NEAR(differenceFromBackground(box("Clays")), otherBefore, 0.01f) << "only the held one";
  Input::pointerUp(0, {p.x, p.y});
  // Time for the highlight to ease out again. The button must come back to within 0.01 of its
  // first value, so a highlight that stuck or a lasting tint would fail.
  frames(60);
  draw();
  EXPECT_NEAR(differenceFromBackground(create), before, 0.01f);
}

// Every test above runs once in a portrait and once in a landscape window.
INSTANTIATE_TEST_SUITE_P(ShellButtons, UiPage, ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                           // Gives test names such as 540x960. GoogleTest accepts only letters,
                           // digits and underscores here, so no other separator than a letter like
                           // x would do.
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace glz::test
