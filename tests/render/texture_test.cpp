// Texture pixels and the picture codecs, checked with independent readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

// Checks that pixels survive PNG exactly and JPEG closely, that damaged input changes nothing, and
// that coordinates outside the picture are handled. pattern fills a texture whose red grows with x
// and green with y, so a mirrored or flipped result shows up as different pixels. It divides by w
// - 1 and h - 1, so both sizes must be at least 2. haveTool decides whether the test that runs
// outside command-line programs goes ahead or is skipped.
std::unique_ptr<Texture2D> pattern(int w, int h) {
  auto tp = std::make_unique<Texture2D>(w, h);
  Texture2D& t = *tp;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.setPixel(x, y, {float(x) / float(w - 1), float(y) / float(h - 1), float((x * 7 + y * 3) % 16) / 15.0f,
                        float((x + y) % 4) / 3.0f});
  return tp;
}

// Asks the shell to find the program; the exit status is 0 when it can.
bool haveTool(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(RenderTextures, PngRoundTripKeepsEveryPixelAndItsOrientation) {
  // Unequal sides, so swapped width and height would be noticed.
  auto tp = pattern(37, 21);
  Texture2D& t = *tp;
  auto png = t.encodeToPNG();
  ASSERT_FALSE(png.empty());
  // The starting size does not matter, since loadImage resizes the texture to the picture.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.loadImage(png));
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 21);
  EXPECT_EQ(back.getPixels32(), t.getPixels32());
  // Row 0 is the bottom: the file's first row is the texture's top.
  Image img;
  ASSERT_TRUE(decodeImage(png.data(), png.size(), img));
  EXPECT_EQ(img.rgba[1], 255) << "top-left pixel has green 1";
}

TEST(RenderTextures, RgbTexturesWriteOpaquePngs) {
  Texture2D t(4, 4, TextureFormat::RGB24);
  t.setPixel(1, 1, {0.2f, 0.4f, 0.6f, 0.1f});
  // The format has no alpha channel, so the 0.1 written above is dropped and reads back as 1.
  EXPECT_FLOAT_EQ(t.getPixel(1, 1).a, 1.0f);
  Texture2D back(1, 1);
  ASSERT_TRUE(back.loadImage(t.encodeToPNG()));
  EXPECT_EQ(back.getPixels32(), t.getPixels32());
}

TEST(RenderTextures, JpegRoundTripIsCloseAndQualityChangesTheSize) {
  Texture2D t(64, 48);
  // A smooth gradient, which JPEG keeps well; a hard pattern would lose far more.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) t.setPixel(x, y, {x / 63.0f, y / 47.0f, 0.5f, 1});
  auto fine = t.encodeToJPG(95), coarse = t.encodeToJPG(20);
  ASSERT_FALSE(fine.empty());
  EXPECT_LT(coarse.size(), fine.size());
  Texture2D back(1, 1);
  ASSERT_TRUE(back.loadImage(fine));
  ASSERT_EQ(back.width(), 64);
  double err = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      Color a = t.getPixel(x, y), b = back.getPixel(x, y);
      err += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  // The sum runs over 64 * 48 * 3 = 9216 values. A mean of 0.02 is about 5 steps out of 255.
  EXPECT_LT(err / (64 * 48 * 3), 0.02) << "mean error per channel";
  // The source has red 60/63 = 0.95 and green 44/47 = 0.94 here. Flipped vertically, green would
  // be 3/47, about 0.06.
  EXPECT_GT(back.getPixel(60, 44).r, 0.85f) << "orientation kept: top right is red and green";
  EXPECT_GT(back.getPixel(60, 44).g, 0.85f);
}

TEST(RenderTextures, IndependentReadersAcceptOurFiles) {
  if (!haveTool("pngcheck") || !haveTool("djpeg")) GTEST_SKIP() << "pngcheck or djpeg missing";
  TempDir dir;
  auto tp = pattern(16, 16);
  Texture2D& t = *tp;
  std::string png = (dir.path() / "t.png").string(), jpg = (dir.path() / "t.jpg").string();
  ASSERT_TRUE(writeFileBytes(png, t.encodeToPNG()));
  ASSERT_TRUE(writeFileBytes(jpg, t.encodeToJPG(80)));
  EXPECT_EQ(std::system(("pngcheck -q " + png + " >/dev/null").c_str()), 0);
  EXPECT_EQ(std::system(("djpeg " + jpg + " >/dev/null").c_str()), 0);
}

TEST(RenderTextures, DamagedPicturesLeaveTheTextureAsItWas) {
  Log::setConsole(false);
  LogCapture log;
  auto tp = pattern(8, 8);
  Texture2D& t = *tp;
  auto before = t.getPixels32();
  auto png = t.encodeToPNG();
  // Half a PNG still begins like a good one, so decoding can fail late. The texture must not be
  // touched until the whole picture is read.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
  std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
  std::vector<uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
  for (auto* bytes : {&truncated, &garbage, &badJpeg}) {
    EXPECT_FALSE(t.loadImage(*bytes));
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.getPixels32(), before);
  }
  // One message for each of the three inputs.
  EXPECT_EQ(log.count("not loaded"), 3);
  Log::setConsole(true);
}

TEST(RenderTextures, PixelAccessWrapsOrClampsOutsideThePicture) {
  Texture2D t(4, 2);
  t.setPixel(0, 0, {1, 0, 0, 1});
  t.setPixel(3, 1, {0, 0, 1, 1});
  EXPECT_FLOAT_EQ(t.getPixel(4, 0).r, 1.0f) << "repeat wraps";
  // Negative coordinates wrap too: (-1, -1) becomes (3, 1), the blue pixel. A plain C++ remainder
  // would stay negative.
  EXPECT_FLOAT_EQ(t.getPixel(-1, -1).b, 1.0f);
  t.setWrapMode(TextureWrapMode::Clamp);
  // Clamped to the nearest edge pixel, (3, 1); the next line ends at (0, 0).
  EXPECT_FLOAT_EQ(t.getPixel(9, 9).b, 1.0f);
  EXPECT_FLOAT_EQ(t.getPixel(-5, -5).r, 1.0f);
  t.setPixel(10, 10, {0, 1, 0, 1});  // outside: ignored
  // The array must hold exactly width * height colours, here 8, or it is refused.
  std::vector<Color> wrong(3);
  EXPECT_FALSE(t.setPixels(wrong));
  auto all = t.getPixels();
  ASSERT_EQ(all.size(), 8u);
  // Pixels run row by row from the bottom, so index 1 is x = 1, y = 0.
  all[1] = {0, 1, 0, 1};
  EXPECT_TRUE(t.setPixels(all));
  EXPECT_FLOAT_EQ(t.getPixel(1, 0).g, 1.0f);
}

}  // namespace
}  // namespace glz::test
