/*
 * Checks the PNG checksum helpers, the texture encoder and the poster writer. The checksum tests
 * start from a small encoded picture, locate its chunks, damage or cut the bytes at those offsets
 * and compare the repaired result with the intact original. The poster test alone needs a world
 * and a GL context, since it renders through a camera and then inspects the file left on disk.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "gallery/gl_world.h"
#include "gallery/picture_files.h"
#include "platform/files/files.h"
#include "platform/render/render.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

std::vector<uint8_t> samplePng() {
  Texture2D t(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) t.setPixel(x, y, {x / 7.0f, y / 5.0f, 0.5f, 1});
  return t.encodeToPNG();
}

// `at` is the offset of the chunk's length field, so the type starts at at + 4, the data at at + 8
// and the checksum at at + 8 + length.
struct Chunk {
  size_t at;
  uint32_t length;
};
// Starts after the 8-byte signature and steps by the data length plus 12 bytes for length, type
// and checksum. IHDR at 8 with 13 data bytes thus puts the next chunk at 33. Lengths are taken as
// they stand, so pass a well-formed PNG.
std::vector<Chunk> chunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> out;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
    out.push_back({at, len});
    at += len + 12;
  }
  return out;
}

TEST(PngChecksums, TableIsTheStandardCrc32) {
  PNG::make_crc_table();
  EXPECT_EQ(PNG::crc_table[0], 0u);
  EXPECT_EQ(PNG::crc_table[1], 0x77073096u);
  EXPECT_EQ(PNG::crc_table[255], 0x2D02EF8Du);
  const std::string check = "123456789";
  std::vector<uint8_t> bytes(check.begin(), check.end());
  // update_crc works on the raw register: the caller supplies the all-ones start and the final
  // inversion.
  EXPECT_EQ(PNG::update_crc(0xFFFFFFFFu, bytes, 0, 9) ^ 0xFFFFFFFFu, 0xCBF43926u);
  // A range reaching past the buffer reads only what is there.
  EXPECT_EQ(PNG::update_crc(0xFFFFFFFFu, bytes, 4, 100), PNG::update_crc(0xFFFFFFFFu, bytes, 4, 5));
}

TEST(PngChecksums, ConformingFileIsLeftUnchangedAndDamagedChecksumsAreRepaired) {
  const std::vector<uint8_t> good = samplePng();
  std::vector<uint8_t> same = good;
  EXPECT_TRUE(PNG::correctCRCsInPNG(same));
  EXPECT_EQ(same, good);

  // Every checksum wrong: all are put back to what zlib computes.
  std::vector<uint8_t> damaged = good;
  auto list = chunks(damaged);
  ASSERT_GE(list.size(), 3u);  // IHDR, IDAT..., IEND
  // XOR with a nonzero value is sure to change the byte. Lengths stay intact, so the offsets in
  // list remain valid for the checks below.
  for (auto& c : list) damaged[c.at + 8 + c.length] ^= 0x5A;
  ASSERT_NE(damaged, good);
  EXPECT_TRUE(PNG::correctCRCsInPNG(damaged));
  EXPECT_EQ(damaged, good);
  for (auto& c : list) {
    // A chunk's checksum covers its type and data but not its length field, hence the start at + 4
    // and the 4 extra bytes.
    uLong z = crc32(0, damaged.data() + c.at + 4, uInt(c.length + 4));
    size_t p = c.at + 8 + c.length;
    EXPECT_EQ((uint32_t(damaged[p]) << 24 | uint32_t(damaged[p + 1]) << 16 | uint32_t(damaged[p + 2]) << 8 | damaged[p + 3]),
              uint32_t(z));
  }
  Image decoded;
  EXPECT_TRUE(decodeImage(damaged.data(), damaged.size(), decoded));
}

TEST(PngChecksums, BrokenFilesAreNeverWrittenPastTheirEnd) {
  Log::setConsole(false);
  LogCapture log;
  const std::vector<uint8_t> good = samplePng();
  auto list = chunks(good);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"no PNG signature", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}});
  // Keeps the second chunk's length and type plus 12 data bytes, so its checksum is gone.
  cases.push_back({"cut inside IDAT", std::vector<uint8_t>(good.begin(), good.begin() + long(list[1].at + 20))});
  std::vector<uint8_t> huge = good;
  huge[list[0].at] = 0x7F;  // IHDR claims about 2 GB
  cases.push_back({"length past the end", huge});
  cases.push_back({"trailing bytes", good});
  cases.back().bytes.insert(cases.back().bytes.end(), {0, 0, 0});
  for (auto& c : cases) {
    std::vector<uint8_t> bytes = c.bytes;
    EXPECT_FALSE(PNG::correctCRCsInPNG(bytes)) << c.what;
    EXPECT_EQ(bytes.size(), c.bytes.size()) << c.what;
  }
  // The chunks before the broken one are still mended.
  std::vector<uint8_t> cut(good.begin(), good.begin() + long(list[1].at + 20));
  cut[list[0].at + 8 + list[0].length] ^= 1;
  PNG::correctCRCsInPNG(cut);
  // Equality with the intact prefix shows both that the IHDR checksum was mended and that the cut
  // chunk's bytes were left alone.
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), good.begin()));
  // Four table cases and the cut file make five calls, each expected to log at least one line.
  EXPECT_GE(log.count("PNG: "), 5);
  Log::setConsole(true);
}

TEST(PngChecksums, UploadPictureIsAValidPngOfTheTexture) {
  Texture2D t(9, 4);
  t.setPixel(2, 1, {1, 0, 0, 1});
  auto bytes = PNG::IDEncodeToPNG(t);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, t.encodeToPNG());
  Texture2D back(1, 1);
  ASSERT_TRUE(back.loadImage(bytes));
  EXPECT_EQ(back.width(), 9);
  EXPECT_EQ(back.getPixel(2, 1), Color(1, 0, 0, 1));
}

class PosterTest : public GlWorldTest {};

TEST_F(PosterTest, PosterIsWrittenToTheDataFolderAndTheCameraIsLeftAsItWas) {
  TempDir dir;
  DataFolder::setOverride(dir.path());
  PosterMaker& poster = GameObject::create("Poster").addComponent<PosterMaker>();
  EXPECT_FALSE(poster.Fotka()) << "no camera";
  Camera& cam = GameObject::create("Cam").addComponent<Camera>();
  cam.backgroundColor = {0.2f, 0.6f, 0.4f, 1};
  poster.TheCamera = &cam;
  // An older file is already in place, so the poster has to replace it.
  ASSERT_TRUE(Files::writeText(PosterMaker::kPosterFile, "old"));
  ASSERT_TRUE(poster.Fotka());
  EXPECT_EQ(cam.targetTexture, nullptr);
  auto bytes = Files::readBytes(PosterMaker::kPosterFile);
  ASSERT_TRUE(bytes);
  Image img;
  ASSERT_TRUE(decodeImage(bytes->data(), bytes->size(), img));
  EXPECT_EQ(img.width, PosterMaker::kPosterWidth);
  EXPECT_EQ(img.height, PosterMaker::kPosterHeight);
  // The scene is empty, so this pixel shows the background: green 0.6 * 255 = 153.
  const uint8_t* mid = &img.rgba[(size_t(3200) * size_t(img.width) + 1700) * 4];
  EXPECT_NEAR(mid[1], 153, 2);
  // Offset 25 is 8 signature bytes, 4 length, 4 type, 4 width, 4 height and 1 bit depth.
  EXPECT_EQ(bytes->at(25), 2) << "colour type 2: RGB, 8 bits per channel";
  const std::string path = (dir.path() / PosterMaker::kPosterFile).string();
  // Needs pngcheck on the PATH; without it the shell returns a nonzero status and the check fails.
  EXPECT_EQ(std::system(("pngcheck -q '" + path + "' >/dev/null").c_str()), 0);
  DataFolder::setOverride({});
}

}  // namespace
}  // namespace glz::test
