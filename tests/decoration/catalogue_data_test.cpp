// The authored catalogue (assets/prefabs/catalogue) with its generated pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "decoration/catalogue.h"
#include "platform/render/texture.h"
#include "decoration/materialy_ornament.h"
#include "support/test_world.h"

namespace glz {
namespace {

// Loads the real catalogue prefab for each test, with resource lookups going to the generated
// assets and the source assets. Without the generated files the tests are skipped, not failed. A
// failed assertion in SetUp also keeps the test body from running, so the tests may use the
// catalogue pointer without checking it.
class CatalogueData : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    const std::filesystem::path generated = std::string(GLZ_BINARY_DIR) + "/assets";
    if (!std::filesystem::exists(generated / "meshes/pots/pot_1000.glb"))
      GTEST_SKIP() << "generated assets missing: build the glz_assets target";
    // Roots and cache are global: a stale cache could answer with something loaded under other
    // roots. TearDown clears both again for the same reason, also after a skip.
    Resources::clearRoots();
    Resources::clearCache();
    Resources::addRoot(generated);
    Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
    GameObject* root = Prefabs::instantiate("catalogue/catalogue");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(log->lines());
    catalogue = root->getComponent<Catalogue>();
    ASSERT_NE(catalogue, nullptr);
  }
  void TearDown() override {
    Resources::clearRoots();
    Resources::clearCache();
    WorldTest::TearDown();
  }
  static bool pictureExists(const std::string& path) { return Resources::findFile(path, {".png"}).has_value(); }

  Catalogue* catalogue = nullptr;
};

TEST_F(CatalogueData, IsSoundAndHoldsTheIdsTheGameNames) {
  // validate() returns a list of problems, so comparing it with an empty list prints each of them
  // when the check fails.
  EXPECT_EQ(catalogue->validate(), std::vector<std::string>{});
  EXPECT_FALSE(log->contains("Catalogue: "));

  struct Named {
    int id;
    ShopCategory category;
  };
  for (Named n : {Named{kDefaultGlinaId, ShopCategory::Glinki}, Named{kEmptyPatternId, ShopCategory::All},
                  Named{kPlainOrnamentId, ShopCategory::Ornaments}, Named{kEggOrnamentId, ShopCategory::Ornaments}}) {
    Materialy* m = catalogue->getItemByID(n.id);
    ASSERT_NE(m, nullptr) << n.id;
    EXPECT_EQ(catalogue->getFamilyByID(n.id), n.category) << n.id;
    // Compares two truths, so it fails both ways: when a starter has a price and when the egg is
    // free.
    EXPECT_EQ(m->Cena == 0, n.id != kEggOrnamentId) << n.id << ": the named starters are free, the egg is bought";
  }
  // Handle shapes count up from the plain body without gaps, each with its mesh.
  auto* shapes = catalogue->findCategory(ShopCategory::Ornaments);
  ASSERT_NE(shapes, nullptr);
  std::set<int> ids;
  for (Materialy* m : shapes->items()) {
    ids.insert(m->id);
    ASSERT_NE(m->ornament(), nullptr);
    EXPECT_NE(m->ornament()->Mesh, nullptr) << m->id;
  }
  // The set is sorted and holds distinct ids, so its first and last values are enough to prove
  // there are no gaps: with 5 shapes the last id must be the plain one plus 4.
  EXPECT_EQ(*ids.begin(), kPlainOrnamentId);
  EXPECT_EQ(*ids.rbegin(), kPlainOrnamentId + int(ids.size()) - 1);
}

TEST_F(CatalogueData, EveryFamilyCanBeBoughtAndStartsSomewhere) {
  // The decorating lists need free starters; every listed category sells something,
  // so every shop category (and its buy-out achievement) can be reached.
  std::set<ShopCategory> categories;
  // Only items with a price of 0 are counted; the comparisons below add 1 or 0, so an item raises
  // at most one counter.
  int freeClays = 0, freePaints = 0, freeShapes = 0;
  for (WzorekCategory* c : catalogue->categories()) {
    categories.insert(c->Kategoria);
    int forSale = 0;
    for (Materialy* m : c->items()) {
      forSale += m->Cena > 0;
      if (m->Cena == 0) {
        freeClays += c->Kategoria == ShopCategory::Glinki;
        freePaints += c->Kategoria == ShopCategory::Farby;
        freeShapes += c->Kategoria == ShopCategory::Ornaments;
      }
    }
    // All is exempt from having something for sale; it is the family reported for the free empty
    // pattern.
    if (c->Kategoria != ShopCategory::All) {
      EXPECT_GT(forSale, 0) << c->gameObject().name();
    }
    if (isPatternFamily(c->Kategoria)) {
      EXPECT_GE(c->items().size(), 4u) << c->gameObject().name();
    }
  }
  // Exactly one clay and one shape may be free, so giving away another breaks this test, while
  // paints have only a lower limit.
  EXPECT_EQ(freeClays, 1);
  EXPECT_GE(freePaints, 2);
  EXPECT_EQ(freeShapes, 1);
  // Every pattern family of the shop is in the catalogue.
  for (int v = 0; v < kShopCategoryCount; ++v)
    if (isPatternFamily(ShopCategory(v))) {
      EXPECT_TRUE(categories.count(ShopCategory(v))) << kShopCategoryNames[v];
    }
}

TEST_F(CatalogueData, EveryPictureResolvesAndMatchesItsItem) {
  // Missing paths are collected and checked together, so one run reports all of them.
  std::vector<std::string> missing;
  auto need = [&](const std::string& path) {
    if (!pictureExists(path)) missing.push_back(path);
  };
  for (WzorekCategory* c : catalogue->categories()) need(c->iconPath());
  for (Materialy* m : catalogue->allItems()) {
    need(m->iconPath());
    if (!m->TeksturaName.empty()) need(m->texturePath());
    // Burned and bump pictures go in pairs: each entry k needs both, so adding a burned texture
    // means adding its bump map too.
    for (size_t k = 0; k < m->TeksturaBurnedName.size(); ++k) {
      need(m->burnedPath(int(k)));
      need(m->bumpPath(int(k)));
    }
  }
  // Stops the test here if a picture is missing, because the checks below open those same files.
  ASSERT_EQ(missing, std::vector<std::string>{});

  for (Materialy* m : catalogue->allItems()) {
    if (m->isPaint()) {
      // The paint is the swatch's first pixel; a plain swatch makes that true whichever
      // corner a reader starts from.
      auto tex = Resources::load<Texture2D>(m->texturePath());
      ASSERT_NE(tex, nullptr);
      const Color first = tex->getPixel(0, 0);
      // Colours are compared exactly, so a swatch with soft edges, a gradient or any transparency
      // at these corners fails.
      EXPECT_EQ(first.a, 1.0f) << m->id;
      EXPECT_EQ(tex->getPixel(tex->width() - 1, tex->height() - 1), first) << m->id;
      EXPECT_EQ(tex->getPixel(0, tex->height() - 1), first) << m->id;
    } else if (m->isPattern()) {
      // The authored strip geometry is what the editor command gives for the picture.
      auto size = pictureSize(m->texturePath());
      ASSERT_TRUE(size) << m->id;
      auto g = computeStripGeometry(size->first, size->second, m->Height, m->Height);
      ASSERT_TRUE(g) << m->id;
      // The stored tiling must equal the computed one exactly, so a change to a pattern's picture
      // size or Height may call for a new TilingX in the catalogue.
      EXPECT_EQ(g->TilingX, m->TilingX) << m->id << " " << size->first << " x " << size->second;
    }
  }
}

}  // namespace
}  // namespace glz
