// What the player sees: the stored pot in the studio in several backgrounds,
// and its collection photo (the thumbnail), looked at as pictures.
#include <gtest/gtest.h>

#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

// Pixels of a picture (top row first) that are clearly cobalt, lit or in shade: blue well above red and green.
int cobaltPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      n += p[2] > 35 && p[2] > p[0] * 3 / 2 + 8 && p[2] > p[1] + 15;
    }
  return n;
}

// Pixels that are the brick paint: red well above green and blue.
int brickPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      n += p[0] > 70 && p[0] > p[1] * 2 && p[0] > p[2] * 2;
    }
  return n;
}

// Pixels of the majolica glaze, lit: a light cream, well warmer than a lit
// white (which the studio's warm light leaves some 40 steps less blue).
int creamPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      n += p[0] > 150 && p[0] - p[2] > 60 && p[0] - p[1] < 45;
    }
  return n;
}

void holdStill(GalleryCameraControl& rig, float elevation, float heading) {
  rig.CamRotationDelta = Vector3(0);
  rig.CamRotation = {elevation, heading, 0};
}

TEST_F(Studio, TheStoredPotStandsInTheStudioInEachBackground) {
  visit(toXml(decoratedPot()), true);
  holdStill(*rig(), 18, 200);
  frames(60);  // the pot is built and the screen has come up from black
  ASSERT_TRUE(menu()->FlashFade);

  const Vector3 s = Camera::main()->worldToScreenPoint({0, 3.2f, 0});
  ScreenRegion plain{};
  for (int bg : {Theme2::kPlain, 0, 1, 2, 3, 4, 5}) {
    theme()->setWallTextures(bg);
    frames(1);
    const std::string path = shoot("gallery_studio_background_" + std::to_string(bg) + ".png");
    // The painted pot fills the middle of the screen...
    int cobalt = 0;
    for (int y = int(s.y) - 80; y < int(s.y) + 80; ++y)
      for (int x = int(s.x) - 40; x < int(s.x) + 40; ++x) {
        const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 4];
        cobalt += p[2] > 35 && p[2] > p[0] * 3 / 2 + 8 && p[2] > p[1] + 15;
      }
    EXPECT_GT(cobalt, 150) << "the cobalt band shows on the pot: " << path;
    // ... and the room around it is not the plain studio's.
    const ScreenRegion room = region(0, height / 2, 40, height - 40);
    if (bg == Theme2::kPlain) plain = room;
    else
      EXPECT_GT(std::abs(room.r - plain.r) + std::abs(room.g - plain.g) + std::abs(room.b - plain.b), 0.05f) << path;
  }
  EXPECT_FALSE(log->contains("not found")) << ::testing::PrintToString(log->lines());
  EXPECT_FALSE(log->contains("does not compile"));
}

TEST_F(Studio, TheThumbnailOfADecoratedPotShowsThatPot) {
  visit(toXml(decoratedPot()), false);
  holdStill(*rig(), 15, 30);
  frames(60);
  menu()->HandleButton(Buttons::TakePhoto);

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes(dataFile("Dzban5.png").string(), bytes));
  writeFileBytes(GLZ_BINARY_DIR "/gallery_thumbnail_Dzban5.png", bytes);
  Image img;
  ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), img));
  EXPECT_EQ(img.width, 256);
  EXPECT_EQ(img.height, 256);
  // The pot is in the middle of the picture with its cobalt band; the edges are the studio.
  EXPECT_GT(cobaltPixels(img, 64, 64, 192, 224), 300) << GLZ_BINARY_DIR "/gallery_thumbnail_Dzban5.png";
  // Its brick band under the rim, and the glaze where no paint was laid.
  EXPECT_GT(brickPixels(img, 64, 48, 192, 224), 300);
  EXPECT_GT(creamPixels(img, 64, 48, 192, 224), 1000) << "unpainted bands show the glaze, not white";
  EXPECT_EQ(cobaltPixels(img, 0, 0, 24, 256) + cobaltPixels(img, 232, 0, 256, 256), 0);

  ASSERT_TRUE(runUntilLeft());
  EXPECT_EQ(Prefs::GetInt("Start In Collection", 0), 1);
}

// A desktop window lies on its side: the pot and the controls still fit.
class StudioLandscape : public Studio {
protected:
  int screenWidth() const override { return 640; }
  int screenHeight() const override { return 360; }
};

TEST_F(StudioLandscape, ThePotAndTheControlsFitAWideWindow) {
  visit(toXml(decoratedPot()), true);
  holdStill(*rig(), 22, 120);
  theme()->setWallTextures(4);
  frames(60);
  const std::string path = shoot("gallery_studio_landscape.png");
  const Vector3 s = Camera::main()->worldToScreenPoint({0, 3.2f, 0});
  EXPECT_NEAR(s.x, 320, 2);
  int cobalt = 0;
  for (int y = int(s.y) - 60; y < int(s.y) + 60; ++y)
    for (int x = int(s.x) - 60; x < int(s.x) + 60; ++x) {
      const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 4];
      cobalt += p[2] > 35 && p[2] > p[0] * 3 / 2 + 8 && p[2] > p[1] + 15;
    }
  EXPECT_GT(cobalt, 150) << path;
}

}  // namespace
}  // namespace glz::test
