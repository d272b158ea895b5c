// The whole pot in the studio: at the farthest zoom, from any elevation and
// heading, every vertex of the pot and the top of its plinth show between the
// page's title (with the hint under it) and the bottom bar, in a tall and in a
// wide window, and inside the square collection thumbnail; and every pot, a
// squat one as a tall one, gets just the distance it needs, so it fills the
// free view instead of standing small in it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/screen.h"
#include "pot/skinned_mesh.h"

namespace glz::test {
namespace {

// The rig's scene values ("Galeria").
constexpr float kPivot = 3.8f, kNear = 5, kFar = 15;

// The decorated pot in another shape: its height and one radius for every control point.
DzbanekSave shaped(float height, float radius, int handle) {
  DzbanekSave s = decoratedPot();
  s.height = height;
  s.ornament_id = handle;
  for (auto& scale : s.Skale) scale = {radius, 1, radius};
  return s;
}

// The tallest height, a wide belly, a narrow neck and a flared rim.
DzbanekSave tallVase() {
  DzbanekSave s = decoratedPot();
  s.height = 1;
  s.ornament_id = 1000;  // no handle
  const float radii[7] = {1.2f, 2.3f, 2.3f, 1.6f, 0.9f, 0.7f, 1.3f};
  for (int i = 0; i < 7; ++i) s.Skale[size_t(i)] = {radii[i], 1, radii[i]};
  return s;
}

struct PotCase {
  const char* name;
  DzbanekSave pot;
};

std::vector<PotCase> pots() {
  DzbanekSave plain = decoratedPot();
  plain.ornament_id = 1000;  // no handle
  return {
      {"squat, no handle", plain},
      // The jug handle reaches past the belly: in a tall window it swept out at the sides.
      {"squat with a jug handle", decoratedPot()},
      {"tallest, widest, with a jug handle", shaped(1, 2.3f, 1003)},
      {"tallest and narrow", shaped(1, 0.6f, 1000)},
      {"tallest vase", tallVase()},
      {"lowest and narrow", shaped(0, 0.5f, 1000)},
  };
}

struct Window {
  int width, height;
};

class StudioFraming : public Studio, public ::testing::WithParamInterface<Window> {
protected:
  int screenWidth() const override { return GetParam().width; }
  int screenHeight() const override { return GetParam().height; }

  // The pot's vertices and the corners of the plinth's top, in the world.
  std::vector<Vector3> shownPoints() const {
    std::vector<Vector3> points = GameObject::find("Pot")->getComponent<SkinnedMesh>()->vertices;
    const Bounds b = GameObject::find("Plinth")->getComponent<Renderer>()->bounds();
    for (float x : {b.min().x, b.max().x})
      for (float z : {b.min().z, b.max().z}) points.push_back({x, b.max().y, z});
    return points;
  }

  // The least room left (a share of the view) between the points and the
  // view's edges less the margins, over a sweep of elevations and headings at
  // the farthest zoom, for the main camera and for the square thumbnail;
  // negative where a point is outside.
  float leastRoom(const std::vector<Vector3>& points) {
    GalleryCameraControl& r = *rig();
    r.zoom = 1;
    const Camera& main = *Camera::main();
    const Camera& photo = *menu()->PhotoShootCamera;
    float least = 1;
    for (float elevation : {r.MinYAngle, 0.5f * (r.MinYAngle + r.MaxYAngle), r.MaxYAngle})
      for (int heading = 0; heading < 360; heading += 15) {
        r.CamRotationDelta = Vector3(0);
        r.CamRotation = {elevation, float(heading), 0};
        frames(1);
        const Matrix4 square = glm::perspective(glm::radians(photo.fieldOfView), 1.0f, photo.nearClipPlane,
                                                photo.farClipPlane) * photo.worldToCameraMatrix();
        for (const Vector3& p : points) {
          const Vector3 v = main.worldToViewportPoint(p);
          least = std::min({least, 1 - r.marginTop() - v.y, v.y - r.marginBottom(), v.x - r.marginSide(),
                            1 - r.marginSide() - v.x});
          const Vector4 c = square * Vector4(p, 1);
          const float x = (c.x / c.w + 1) * 0.5f, y = (c.y / c.w + 1) * 0.5f;
          least = std::min({least, x - r.PhotoMargin, 1 - r.PhotoMargin - x, y - r.PhotoMargin, 1 - r.PhotoMargin - y});
        }
      }
    return least;
  }
};

TEST_P(StudioFraming, TheWholePotFitsAtTheFarthestZoomWithJustTheDistanceItNeeds) {
  for (const PotCase& c : pots()) {
    SCOPED_TRACE(c.name);
    visit(toXml(c.pot), true);
    frames(30);  // the pot is built
    const GalleryCameraControl& r = *rig();
    // The title with its hint above, the bar with the photo button below (in
    // a wide window a column at the side).
    const bool wide = GetParam().width > GetParam().height;
    EXPECT_GT(r.marginTop(), 0.1f);
    EXPECT_GT(wide ? r.marginSide() : r.marginBottom(), 0.1f);
    const float room = leastRoom(shownPoints());
    EXPECT_GE(room, -0.004f) << "part of the pot is hidden at the farthest zoom";
    // Just enough: somewhere the pot comes up to a margin (or the nearest
    // framing holds it back). At a side the pot counts as the bands it sweeps,
    // a little wider than its vertices.
    if (r.DistanceMax > kFar * 0.351f) EXPECT_LT(room, wide ? 0.035f : 0.02f) << "the camera went farther than the pot needs";
    EXPECT_FLOAT_EQ(r.DistanceMax / r.DistanceMin, kFar / kNear) << "the zoom keeps its proportions";
    // The room grows only with a camera farther than the scene's own.
    if (r.DistanceMax <= kFar && r.transform().position().y <= kPivot)
      EXPECT_EQ(GameObject::find("Studio")->transform().localScale(), Vector3(1));
  }
}

TEST_P(StudioFraming, AWindowThatTurnsOnItsSideFramesThePotAgain) {
  visit(toXml(shaped(1, 2.3f, 1003)), true);
  frames(30);
  const float before = rig()->DistanceMax;
  // The same window on its side.
  Screen::setSize(GetParam().height, GetParam().width);
  frames(1);
  EXPECT_NE(rig()->DistanceMax, before);
  EXPECT_GE(leastRoom(shownPoints()), -0.004f);
}

// Pixels of the brick paint laid under the rim, and of the cobalt round the belly.
int paintPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      const bool brick = p[0] > 70 && p[0] > p[1] * 2 && p[0] > p[2] * 2;
      const bool cobalt = p[2] > 35 && p[2] > p[0] * 3 / 2 + 8 && p[2] > p[1] + 15;
      n += brick || cobalt;
    }
  return n;
}

TEST_P(StudioFraming, ATallVaseStandsWholeUnderTheTitleAndInItsThumbnail) {
  const std::string suffix = GetParam().height > GetParam().width ? "" : "_landscape";
  visit(toXml(tallVase()), false);
  rig()->CamRotationDelta = Vector3(0);
  rig()->CamRotation = {rig()->MinYAngle, 110, 0};  // from low down, where the rim rises highest
  frames(60);
  const std::string path = shoot("gallery_studio_tall" + suffix + ".png");
  // The brick band under the rim shows, and nothing of the pot lies under the
  // title or the bottom bar.
  Image screenImage{width, height, screen};
  auto rows = [&](float from, float to) {  // a band of the screen, shares from the top
    return paintPixels(screenImage, 0, int(float(height) * (1 - to)), width, int(float(height) * (1 - from)));
  };
  EXPECT_GT(rows(0.26f, 0.5f), 300) << path;
  EXPECT_EQ(rows(0, 0.25f), 0) << path;
  EXPECT_EQ(rows(0.78f, 1), 0) << path;

  menu()->HandleButton(Buttons::TakePhoto);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes(dataFile("Dzban5.png").string(), bytes));
  const std::string thumbPath = GLZ_BINARY_DIR "/gallery_thumbnail_tall" + suffix + ".png";
  writeFileBytes(thumbPath, bytes);
  Image thumb;
  ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), thumb));
  // The rim's band is in the picture, and the pot keeps clear of its edges.
  EXPECT_GT(paintPixels(thumb, 0, 0, 256, 128), 300) << thumbPath;
  EXPECT_EQ(paintPixels(thumb, 0, 0, 256, 6) + paintPixels(thumb, 0, 250, 256, 256) + paintPixels(thumb, 0, 0, 6, 256) +
                paintPixels(thumb, 250, 0, 256, 256),
            0)
      << thumbPath;
}

// No two surfaces of the studio fight for a pixel: drawn with every opaque
// draw in the opposite order, the picture is the same to the last pixel.
TEST_P(StudioFraming, NoTwoSurfacesFightForAPixel) {
  visit(toXml(tallVase()), true);
  frames(30);
  ASSERT_NO_FATAL_FAILURE(drawFrame());
  const std::vector<uint8_t> frontToBack = screen;
  RenderSystem::setOpaqueBackToFront(true);
  drawFrame();
  RenderSystem::setOpaqueBackToFront(false);
  size_t differ = 0;
  for (size_t i = 0; i < screen.size(); ++i) differ += screen[i] != frontToBack[i];
  EXPECT_EQ(differ, 0u) << "bytes that change with the drawing order";
}

INSTANTIATE_TEST_SUITE_P(Windows, StudioFraming, ::testing::Values(Window{360, 640}, Window{640, 360}),
                         [](const auto& window) {
                           return window.param.height > window.param.width ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace glz::test
