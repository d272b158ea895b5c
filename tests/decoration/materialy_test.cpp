// Strip geometry of pattern pictures, and the picture paths of an item.
#include <gtest/gtest.h>

#include <fstream>

#include "decoration/materialy.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

// Checks how the tiling and strip count of a pattern follow from its picture size, first as a
// table of direct computeStripGeometry calls, then through the editor commands of a Materialy that
// reads real PNG files. In a row with applies set to false, tiling and strips are not compared.
// The fixture makes a temporary folder the sole resource root, so a picture is found only if the
// test wrote it before running the command. The remaining tests cover picture paths and the
// loading of Kategoria.
struct GeometryCase {
  int w, h, command, height;
  bool applies;
  float tiling;
  int strips;
};

class StripGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(StripGeometryTable, FollowsFromThePictureSize) {
  const GeometryCase& c = GetParam();
  auto g = computeStripGeometry(c.w, c.h, c.command, c.height);
  // Stops the case on a mismatch, so the values below are read only when a geometry exists.
  ASSERT_EQ(g.has_value(), c.applies);
  if (!g) return;
  EXPECT_EQ(g->TilingX, c.tiling);
  EXPECT_EQ(g->Height, c.strips);
}

// The rows fit t = 512 / width and a = height / 16. For 256 x 80, command 2 gives 2 x (5 / 2) = 4,
// command 3 gives 2 x 5 / 3 = 3.33, rounded to 3, and command 4 gives 2 x (5 / 4) = 2. Command 1
// gives 2 x 5 = 10 and sets one strip, whatever height came in. Command 8 divides as real numbers
// too: 28 / 8 = 3.5 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripGeometryTable,
    ::testing::Values(
        // 256 x 80: t = 2, a = 5. Whole-number division for 2 and 4, real division for 3.
        GeometryCase{256, 80, 2, 1, true, 4, 2}, GeometryCase{256, 80, 3, 1, true, 3, 3},
        GeometryCase{256, 80, 4, 1, true, 2, 4}, GeometryCase{256, 80, 1, 7, true, 10, 1},
        // UpdateSize keeps the height: 512 x 80 spread over 5 strips repeats once.
        GeometryCase{512, 80, 0, 5, true, 1, 5},
        // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
        GeometryCase{512, 80, 0, 2, true, 2, 2}, GeometryCase{512, 112, 0, 2, true, 4, 2},
        GeometryCase{512, 320, 8, 1, true, 2, 8}, GeometryCase{512, 448, 8, 1, true, 4, 8},
        // The catalogue's own pictures: 64 pixels per strip.
        GeometryCase{256, 128, 2, 1, true, 8, 2}, GeometryCase{512, 192, 3, 1, true, 4, 3},
        // No geometry: a picture lower than one strip, a tiling that would round to 0,
        // UpdateSize over no strips, an unknown command.
        GeometryCase{256, 15, 1, 1, false, 0, 0}, GeometryCase{256, 16, 2, 1, false, 0, 0},
        GeometryCase{2048, 16, 1, 1, false, 0, 0}, GeometryCase{256, 80, 0, 0, false, 0, 0},
        GeometryCase{256, 80, 9, 1, false, 0, 0}, GeometryCase{0, 80, 1, 1, false, 0, 0}));

class MaterialyTest : public test::WorldTest {
protected:
  // The base set-up runs first, then its roots and cached pictures are dropped so that only the
  // temporary folder answers.
  void SetUp() override {
    WorldTest::SetUp();
    Resources::clearRoots();
    Resources::clearCache();
    Resources::addRoot(dir.path());
  }
  // Clears the cache as well as the roots, so a later test cannot be served a picture from this
  // folder under the same name.
  void TearDown() override {
    Resources::clearRoots();
    Resources::clearCache();
    WorldTest::TearDown();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read on return.
  void writePicture(const std::string& name, int w, int h) {
    std::filesystem::create_directories(dir / "_brushes");
    Texture2D tex(w, h);
    auto png = tex.encodeToPNG();
    std::ofstream(dir / ("_brushes/" + name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  // Starts from TilingX 7 and Height 1; a tiling still at 7 shows that a command left the item
  // alone.
  Materialy& pattern(const std::string& picture) {
    auto objs = build(R"({"objects": [{"name": "P", "components": [{"type": "Materialy", "id": 321,
        "TeksturaName": ")" + picture + R"(", "Kategoria": "WzorkiGreek", "TilingX": 7, "Height": 1}]}]})");
    return *objs[0]->getComponent<Materialy>();
  }
  test::TempDir dir;
};

TEST_F(MaterialyTest, EditorCommandsReadThePatternPicture) {
  writePicture("meander", 256, 80);
  Materialy& m = pattern("meander");
  // Runs the command by its name, the others below by direct call. The three share one item, and
  // UpdateSize depends on the Height of 3 that UpdateSize3 leaves behind.
  EXPECT_TRUE(m.callMethod("UpdateSize2"));
  EXPECT_EQ(m.TilingX, 4);
  EXPECT_EQ(m.Height, 2);
  m.UpdateSize3();
  EXPECT_EQ(m.TilingX, 3);
  EXPECT_EQ(m.Height, 3);
  m.UpdateSize();  // spreads the picture's 5 strips over the 3 kept: 2 x 5 / 3 = 3.33
  EXPECT_EQ(m.TilingX, 3);
  EXPECT_EQ(m.Height, 3);
}

TEST_F(MaterialyTest, EditorCommandsLeaveTheItemWithoutAUsablePicture) {
  writePicture("sliver", 256, 8);
  // Two ways to have no geometry: no file at all, and a picture 8 pixels high, which is less than
  // one strip of 16.
  for (const char* picture : {"missing", "sliver"}) {
    Materialy& m = pattern(picture);
    m.UpdateSize4();
    EXPECT_EQ(m.TilingX, 7) << picture;
    EXPECT_EQ(m.Height, 1) << picture;
  }
  EXPECT_TRUE(log->contains("no picture '_brushes/missing'"));
  EXPECT_TRUE(log->contains("picture '_brushes/sliver' (256 x 8) gives no strip geometry"));
}

TEST_F(MaterialyTest, PicturesAreNamesUnderTheBrushesFolder) {
  auto objs = build(R"({"objects": [{"name": "Clay", "components": [{"type": "Materialy", "id": 11,
      "IkonaSklepowaName": "clay_icon", "TeksturaName": "clay", "Kategoria": 1,
      "TeksturaBurnedName": ["fired_0", "fired_1"], "TeksturaBump": ["bump_0", "bump_1"],
      "Specular": [0.5, 0.4, 0.3, 1], "Shines": 0.7}]}]})");
  const Materialy& m = *objs[0]->getComponent<Materialy>();
  EXPECT_TRUE(m.isClay());
  EXPECT_EQ(m.iconPath(), "_brushes/clay_icon");
  EXPECT_EQ(m.texturePath(), "_brushes/clay");
  // Variants are clamped to the ones there are, as a stored relief variant may be out of range.
  EXPECT_EQ(m.burnedPath(1), "_brushes/fired_1");
  // With two variants the highest index is 1, so 5 becomes 1, and -1 becomes 0 below. An item
  // without variants gives an empty path instead.
  EXPECT_EQ(m.burnedPath(5), "_brushes/fired_1");
  EXPECT_EQ(m.bumpPath(-1), "_brushes/bump_0");
  EXPECT_EQ(m.Specular, Color(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(Materialy().burnedPath(0), "");
}

TEST_F(MaterialyTest, CategoriesLoadByNameOrNumberAndRejectUnknownOnes) {
  auto objs = build(R"({"objects": [{"components": [{"type": "Materialy", "Kategoria": "WzorkiPro"}]},
                                     {"components": [{"type": "Materialy", "Kategoria": 17}]}]})");
  EXPECT_EQ(objs[0]->getComponent<Materialy>()->Kategoria, ShopCategory::WzorkiPro);
  EXPECT_EQ(objs[1]->getComponent<Materialy>()->Kategoria, ShopCategory::Ornaments);
  // The values are pasted in as raw JSON, so the name carries its own quotes while the numbers do
  // not. Building the scene has to throw for each.
  for (const char* bad : {R"("WzorkiKlingon")", "27", "-1"}) {
    EXPECT_THROW(build(std::string(R"({"objects": [{"components": [{"type": "Materialy", "Kategoria": )") + bad +
                       "}]}]}"),
                 SceneError)
        << bad;
  }
}

}  // namespace
}  // namespace glz
