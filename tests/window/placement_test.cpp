// Where the window opens: the remembered place when it still shows on a
// display, else a window suited to the display; the remembered file written
// and read back, and damaged ones falling back to the default.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/window/window_placement.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

namespace wp = window_placement;

TEST(WindowPlacement, ANewWindowSuitsItsDisplay) {
  struct Case {
    DisplayRect usable;
    WindowPlacement expected;
  } cases[] = {
      // A desktop monitor (less its panel): landscape, 80% of the height.
      {{0, 0, 1920, 1050}, {213, 105, 1493, 840, false}},
      // A wide one: limited by the height, centred.
      {{0, 0, 3440, 1400}, {724, 140, 1991, 1120, false}},
      // A monitor turned upright: portrait.
      {{0, 0, 1080, 1920}, {108, 192, 864, 1536, false}},
      // The second of two monitors keeps its offset.
      {{1920, 0, 1280, 1024}, {2048, 224, 1024, 576, false}},
      // A display too small for the smallest window still gets it.
      {{0, 0, 300, 200}, {-10, -60, 320, 320, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usable.w << "x" << c.usable.h);
    const WindowPlacement p = wp::suited(c.usable);
    EXPECT_EQ(p, c.expected) << p.x << "," << p.y << " " << p.w << "x" << p.h;
  }
}

TEST(WindowPlacement, TheRememberedPlaceIsKeptWhileItShowsOnADisplay) {
  const std::vector<DisplayRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const std::vector<DisplayRect> one = {{0, 0, 1920, 1080}};
  const WindowPlacement onSecond{2100, 100, 900, 700, false};
  EXPECT_EQ(wp::choose(onSecond, two), onSecond);
  // The second monitor is gone: the default on the first, windowed.
  EXPECT_EQ(wp::choose(onSecond, one), wp::suited(one[0]));
  // Dragged mostly off the left edge, its title band still grabbable: kept.
  const WindowPlacement offLeft{-700, 200, 800, 600, false};
  EXPECT_EQ(wp::choose(offLeft, one), offLeft);
  // Title bar above the top of every display: not reachable, default.
  const WindowPlacement aboveTop{100, -500, 800, 400, false};
  EXPECT_EQ(wp::choose(aboveTop, one), wp::suited(one[0]));
  // Full screen is kept even when the windowed place is not.
  WindowPlacement fullOnGone = onSecond;
  fullOnGone.fullScreen = true;
  EXPECT_TRUE(wp::choose(fullOnGone, one).fullScreen);
  // Nothing remembered, or no display reported.
  EXPECT_EQ(wp::choose(std::nullopt, one), wp::suited(one[0]));
  EXPECT_EQ(wp::choose(std::nullopt, {}).w, wp::suited({0, 0, 1280, 720}).w);
}

class WindowPlacementFile : public WorldTest {
protected:
  TempDir dir;
  std::filesystem::path file() const { return dir.path() / "config" / wp::kFileName; }
  void put(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
};

TEST_F(WindowPlacementFile, WrittenAndReadBack) {
  EXPECT_EQ(wp::read(file()), std::nullopt);  // none yet, nothing logged
  EXPECT_FALSE(log->contains("damaged"));
  const WindowPlacement p{-40, 30, 1280, 720, true};
  ASSERT_TRUE(wp::write(file(), p));
  EXPECT_EQ(wp::read(file()), p);
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(WindowPlacementFile, ADamagedFileOpensTheDefaultWindowAndSaysSo) {
  const char* damaged[] = {
      "",
      "{not json",
      R"([1, 2, 3])",
      R"({"x": 0, "y": 0, "width": 1280, "height": 720})",                          // no full-screen state
      R"({"x": 0, "y": 0, "width": "1280", "height": 720, "fullscreen": false})",   // a text for a number
      R"({"x": 0, "y": 0, "width": 100, "height": 720, "fullscreen": false})",      // too small to use
      R"({"x": 0, "y": 0, "width": 1280, "height": 1e12, "fullscreen": false})",    // too large
      R"({"x": 0.5, "y": 0, "width": 1280, "height": 720, "fullscreen": false})",   // not whole
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    log->clear();
    put(text);
    EXPECT_EQ(wp::read(file()), std::nullopt);
    EXPECT_TRUE(log->contains("window.json is damaged"));
  }
}

}  // namespace
}  // namespace glz::test
