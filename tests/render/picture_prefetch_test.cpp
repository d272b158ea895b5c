/*
 * Checks how the pictures a scene will need are found in its JSON, loaded ahead into the resource
 * cache, held there and let go, and how textures give up pixel copies that their file can replace.
 * Each test runs on a small resource tree written to a temporary folder, where one scene leads to
 * three of the four pictures and the fourth is named by nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/resources.h"
#include "platform/jobs/jobs.h"
#include "platform/render/image.h"
#include "platform/render/picture_prefetch.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

// A resource root with a scene that names pictures directly, through a
// prefab, through a prefab's material, and strings that only look like paths.
class PicturePrefetchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The cache and the roots are global, so they are emptied before and after each test; a
    // picture left by another test would upset the isCached checks.
    Resources::clearCache();
    Resources::clearRoots();
    Resources::addRoot(root.path());
    for (const char* picture : {"textures/wall", "textures/floor", "ui/icon", "ui/unused"}) writePicture(picture);
    write("scenes/Room.json", R"({"objects": [
      {"name": "Wall", "comment": "textures/floor is named only in this comment",
       "components": [{"type": "MeshRenderer", "materials": [{"textures": {"_MainTex": "textures/wall"}}]}]},
      {"prefab": "ui/button"},
      {"name": "Caption", "components": [{"type": "Text", "text": "Mail / Collection"}]},
      {"name": "Blank", "components": [{"type": "MeshRenderer", "materials": [{"textures": {"_MainTex": "builtin/white"}}]}]}
    ]})");
    write("prefabs/ui/button.json", R"({"object": {"name": "Button", "components": [
      {"type": "MeshRenderer", "materials": ["ui/materials/button"]},
      {"type": "Icon", "picture": "ui/icon"}]}})");
    // Last link of the longest chain: the scene names ui/button, that prefab names this material,
    // and the material names textures/floor.
    write("ui/materials/button.mat", R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "textures/floor"}})");
  }
  void TearDown() override {
    PicturePrefetch::release();
    Jobs::shutdown();
    Resources::clearCache();
    Resources::clearRoots();
  }
  void write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  void writePicture(const std::string& relative) {
    // 4 x 4 pixels of 4 bytes, all 200; the tests rely on both the size and the value.
    std::vector<uint8_t> rgba(4 * 4 * 4, 200), png;
    ASSERT_TRUE(encodePng(rgba.data(), 4, 4, png));
    std::filesystem::create_directories((root / (relative + ".png")).parent_path());
    std::ofstream(root / (relative + ".png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  TempDir root;
};

TEST_F(PicturePrefetchTest, FindsThePicturesOfTheSceneItsPrefabsAndTheirMaterials) {
  std::ifstream in(root / "scenes/Room.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The list is in alphabetical order, and the caption with a slash, the builtin picture and
  // ui/unused are not in it.
  EXPECT_EQ(PicturePrefetch::picturesNamedIn(text),
            (std::vector<std::string>{"textures/floor", "textures/wall", "ui/icon"}));
}

TEST_F(PicturePrefetchTest, PicturesWaitInTheCacheUntilReleased) {
  PicturePrefetch::scene("Room", {"ui/unused", "ui/missing"});
  PicturePrefetch::finish();
  EXPECT_FALSE(PicturePrefetch::busy());
  // Three pictures from the scene plus ui/unused from the extra list; ui/missing has no file and
  // isn't counted.
  EXPECT_EQ(PicturePrefetch::held(), 4u) << "a missing picture is left to the build to report";
  for (const char* picture : {"textures/wall", "textures/floor", "ui/icon", "ui/unused"})
    EXPECT_TRUE(Resources::isCached<Texture2D>(picture)) << picture;

  // A scene load's clean-up keeps them; the build takes what it names.
  Resources::releaseUnused();
  auto wall = Resources::load<Texture2D>("textures/wall");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->width(), 4);
  PicturePrefetch::release();
  // After release only the local pointer still holds a picture, so this second clean-up keeps
  // textures/wall and drops ui/unused.
  Resources::releaseUnused();
  EXPECT_TRUE(Resources::isCached<Texture2D>("textures/wall"));
  EXPECT_FALSE(Resources::isCached<Texture2D>("ui/unused"));
}

TEST_F(PicturePrefetchTest, UndrawnFilePicturesLetGoOfTheirPixelsAndReadThemAgain) {
  auto unused = Resources::load<Texture2D>("ui/unused");
  auto painted = Resources::load<Texture2D>("ui/icon");
  ASSERT_TRUE(unused && painted);
  painted->setPixel(0, 0, Color(1, 0, 0, 1));  // no longer the file's: keeps its pixels
  // The count is in bytes: 64 is one 4 x 4 RGBA picture, so only ui/unused gave up its copy.
  EXPECT_EQ(Texture2D::dropUndrawnFileCopies(), 4u * 4u * 4u);
  EXPECT_FALSE(unused->pixelsInMemory());
  EXPECT_TRUE(painted->pixelsInMemory());
  EXPECT_EQ(unused->data()[0], 200) << "read from the file again";
}

}  // namespace
}  // namespace glz::test
