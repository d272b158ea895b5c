// Captions with a width limit (TextSettings.MaxWidth) fit it in every one of
// the twelve languages: every page of the menu (pages/menu_root), the photo
// studio's two pages and the
// category entries the strips make at run time, filled from each table. A
// caption on a button or ribbon stays on it and clear of the icon beside
// it (the collection's Send caption right of its envelope). The collection
// page with an order open is drawn in German and in Russian (the longest
// texts) as captions_collection_<language>.png in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decoration/catalogue.h"
#include "persistence/save_game.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "support/workshop_playthrough.h"
#include "text/text_settings.h"
#include "widgets/bordered_gui.h"
#include "widgets/fast_gui_texture.h"

namespace glz::test {
namespace {

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string pathOf(const Transform& t) {
  std::string path = t.gameObject().name();
  for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// A box in its object's parent's units, from its local bounds.
Rect inParent(const Transform& t, const Bounds& b) {
  const Vector3 s = t.localScale(), p = t.localPosition();
  Rect r{p.x + b.min().x * s.x, p.y + b.min().y * s.y, p.x + b.max().x * s.x, p.y + b.max().y * s.y};
  if (r.x0 > r.x1) std::swap(r.x0, r.x1);
  if (r.y0 > r.y1) std::swap(r.y0, r.y1);
  return r;
}

// The quad or panel of an object (FastGUITextureC, BorderedGUI) in its own
// units, from its fields, so hidden objects that have built nothing count
// too; false for an object without either.
template <class Quad>
bool quadOf(const GameObject& o, Bounds& out) {
  const Quad* q = o.getComponent<Quad>();
  if (!q) return false;
  const Vector2 topLeft = anchorShift(q->Zaczepienie, q->Wymiary) + q->Pozycja;
  out.setMinMax({topLeft.x, topLeft.y - q->Wymiary.y, 0}, {topLeft.x + q->Wymiary.x, topLeft.y, 0});
  return true;
}
bool shapeOf(const GameObject& o, Bounds& out) { return quadOf<FastGUITextureC>(o, out) || quadOf<BorderedGUI>(o, out); }

class CaptionFit : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::clearRoots();
    Resources::clearCache();
    Resources::addRoot(GLZ_BINARY_DIR "/assets");
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    Prefs::DeleteAll();
    TextManager::Reset();
  }
  void TearDown() override {
    world.reset();
    TextManager::Reset();
    Prefs::DeleteAll();
    Resources::clearCache();
    Resources::clearRoots();
    WorldTest::TearDown();
  }
};

TEST_F(CaptionFit, EveryLimitedCaptionFitsInEveryLanguageAndKeepsClearOfItsIcon) {
  GameObject* menu = Prefabs::instantiate("pages/menu_root");
  ASSERT_NE(menu, nullptr);
  std::vector<TextSettings*> all, limited;
  menu->getComponentsInChildren<TextSettings>(all, true);
  // The photo studio's two pages.
  for (const char* page : {"gallery/control_page", "gallery/photo_frame_page"}) {
    GameObject* studio = Prefabs::instantiate(page);
    ASSERT_NE(studio, nullptr) << page;
    std::vector<TextSettings*> captions;
    studio->getComponentsInChildren<TextSettings>(captions, true);
    all.insert(all.end(), captions.begin(), captions.end());
  }
  for (TextSettings* c : all)
    if (c->MaxWidth > 0) limited.push_back(c);

  // The entries the strips make: a pattern tab and a shop category, filled
  // with every category name of the catalogue and the single captions above
  // paints, handles and clays.
  GameObject* catalogueObject = Prefabs::instantiate("catalogue/catalogue");
  ASSERT_NE(catalogueObject, nullptr);
  std::vector<std::string> names;
  for (WzorekCategory* c : catalogueObject->getComponent<Catalogue>()->categories()) names.push_back(c->NazwaKategori);
  for (const char* special : {"ID_GUI_COLORS", "ID_GUI_ORNAM_2", "ID_GUI_MATERIALS_2"}) names.push_back(special);
  std::vector<TextSettings*> entries;
  for (const char* prefab : {"selector/category_tab", "shop/category_item"}) {
    GameObject* item = Prefabs::instantiate(prefab);
    ASSERT_NE(item, nullptr) << prefab;
    TextSettings* caption = item->getComponentInChildren<TextSettings>(true);
    ASSERT_NE(caption, nullptr) << prefab;
    EXPECT_GT(caption->MaxWidth, 0) << prefab;
    entries.push_back(caption);
  }
  frames(1);

  // The buttons of every page have their limits (a limit that went missing
  // would let this test pass on fewer captions).
  const char* mustHave[] = {"Send Caption", "Sell Caption", "Create Caption", "Mail Caption", "Print Label",
                            "Continue Caption", "Title Caption", "Paints Label", "Hint Caption", "Background Caption"};
  for (const char* name : mustHave) {
    bool found = false;
    for (TextSettings* c : limited) found |= c->gameObject().name() == name;
    EXPECT_TRUE(found) << name << " has no MaxWidth";
  }
  EXPECT_GE(limited.size(), 50u);

  auto check = [](TextSettings& c, const std::string& language) {
    TextMesh* mesh = c.gameObject().getComponent<TextMesh>();
    ASSERT_NE(mesh, nullptr);
    const Transform& t = c.transform();
    const std::string what = language + ": " + pathOf(t) + " \"" + mesh->text + "\"";
    const Rect text = inParent(t, mesh->bounds());
    EXPECT_LE(text.x1 - text.x0, c.MaxWidth * 1.0001f) << what;
    const Transform* parent = t.parent();
    if (!parent) return;
    // On the parent's shape (a button, a ribbon), the text stays inside it;
    // a label below a round button is not on its shape.
    if (Bounds b; shapeOf(parent->gameObject(), b)) {
      if (text.y0 < b.max().y && text.y1 > b.min().y) {
        EXPECT_GE(text.x0, b.min().x) << what << " starts off its " << parent->gameObject().name();
        EXPECT_LE(text.x1, b.max().x) << what << " runs off its " << parent->gameObject().name();
      }
    }
    // Clear of the icons beside it.
    for (const Transform* other : parent->children()) {
      const Transform& sibling = *other;
      const std::string& name = sibling.gameObject().name();
      if (&sibling == &t || name.size() < 4 || name.compare(name.size() - 4, 4, "Icon") != 0) continue;
      Bounds icon;
      ASSERT_TRUE(shapeOf(sibling.gameObject(), icon)) << name;
      EXPECT_FALSE(text.overlaps(inParent(sibling, icon))) << what << " overlaps " << name;
    }
  };

  for (const LanguageRow& row : TextManager::languages()) {
    const std::string language(row.name);
    TextManager::SelectLanguage(row.name);
    ASSERT_EQ(TextManager::selectedLanguageId(), row.id);
    // Hidden captions fill as they are shown; fill them all now.
    for (TextSettings* c : limited) {
      c->UpdateLanguage();
      check(*c, language);
    }
    for (TextSettings* entry : entries)
      for (const std::string& id : names) {
        entry->setNewTextID(id);
        check(*entry, language + " " + id);
      }
  }
}

// The collection page with an order open, drawn in the two languages whose
// captions run longest: German from the start, then Russian chosen while the
// page is shown (the captions refit as the language changes).
class CaptionPicture : public WorkshopPlaythrough {};

TEST_F(CaptionPicture, TheCollectionPageWithAnOrderInGermanThenRussian) {
  // A player whose fifth mail (an order) has come and been read.
  SaveGame::FirstEmail(1);
  SaveGame::MaxMail(4);
  SaveGame::ReadedMail(4);
  SaveGame::changeKapucha(150);
  Prefs::SetString(TextManager::kSelectedLanguageKey, "German");
  ASSERT_NO_FATAL_FAILURE(loadWorkshop());
  settle();
  SaveGame::instance->sheduled_for_load_id = -1;  // the working pot stays on the wheel
  menu->SwithTo(menu->CollectionPage, Themes::Kolekcja, true);
  settle();
  seconds(1.6f);
  Transform& page = menu->CollectionPage->transform();
  ASSERT_NE(page.find("Send"), nullptr);
  ASSERT_TRUE(page.find("Send")->gameObject().activeInHierarchy()) << "no order open: Send would not be drawn";
  TextMesh* caption = page.find("Send/Send Caption")->gameObject().getComponent<TextMesh>();
  for (const char* language : {"German", "Russian"}) {
    SCOPED_TRACE(language);
    if (TextManager::getSelectedLanguage() != language) TextManager::SelectLanguage(language);
    frames(2, kDt);
    // The table's text, wrapped onto a second line rather than shrunk past reading.
    std::string shown = caption->text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, TextManager::GetStringByID("ID_COLLECTION_SEND").value_or("?"));
    RenderSystem::renderFrame();
    EXPECT_TRUE(Graphics::writeScreenshot(std::string(GLZ_BINARY_DIR) + "/captions_collection_" + language + ".png"));
  }
}

}  // namespace
}  // namespace glz::test
