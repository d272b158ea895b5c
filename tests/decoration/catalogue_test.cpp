// Lookups of the catalogue and what its check reports, on small inline catalogues.
#include <gtest/gtest.h>

#include <algorithm>

#include "decoration/catalogue.h"
#include "support/test_world.h"

namespace glz {
namespace {

// Builds small catalogues from JSON text and checks what the id and category lookups return and
// what validate reports. The static helpers nest: item text goes into category text, and make
// wraps a comma-separated run of categories in one Catalogue object. The sound helper gives a
// baseline without problems, so a test can add one defect to it and look for the matching message.
// One test skips the helpers and writes its whole scene out, because it needs objects that refer
// to each other by id.
class CatalogueTest : public test::WorldTest {
protected:
  // The text is spliced between the brackets of the children array, so it must be a
  // comma-separated run with no comma at either end. The returned reference outlives the local
  // list and stays usable only while the world keeps the object.
  Catalogue& make(const std::string& categories) {
    auto objs = build(R"({"objects": [{"id": "cat", "name": "Catalogue", "components": [{"type": "Catalogue"}],
                                        "children": [)" + categories + "]}]}");
    return *objs[0]->getComponent<Catalogue>();
  }
  // One value serves as both object name and Kategoria. Empty items text gives an empty children
  // array, which the Dummy case uses.
  static std::string category(const std::string& value, const std::string& items, bool special = false) {
    return R"({"name": ")" + value + R"(", "components": [{"type": "WzorekCategory", "Kategoria": ")" + value +
           R"(", "Icon": "category", "NazwaKategori": "ID_CAT", "Specjalna": )" + (special ? "true" : "false") +
           R"(}], "children": [)" + items + "]}";
  }
  // Extra fields are pasted straight after the last one, so the text must begin with its own
  // comma. The object is named after the id, for example item321, and the expected messages quote
  // that name.
  static std::string item(int id, const std::string& value, const std::string& extra = "") {
    return R"({"name": "item)" + std::to_string(id) + R"(", "components": [{"type": "Materialy", "id": )" +
           std::to_string(id) + R"(, "Kategoria": ")" + value + R"(", "IkonaSklepowaName": "icon", "TeksturaName": "pic")" +
           extra + "}]}";
  }
  // One fired surface and one bump map, so the two counts agree; the clay variants case breaks
  // this with 2 against 0.
  static std::string clay(int id) {
    return item(id, "Glinki", R"(, "TeksturaBurnedName": ["f"], "TeksturaBump": ["b"])");
  }
  // The three items the game names by id, so the check has nothing else to say.
  static std::string sound(const std::string& more = "") {
    // Additional categories go in before All, because the check wants the general category last.
    // The text passed in must start with a comma, while the comma before All is supplied here.
    return category("Glinki", clay(11), true) + "," +
           category("Ornaments", R"({"name": "Plain", "components": [{"type": "Materialy", "id": 1000,
               "Kategoria": "Ornaments", "IkonaSklepowaName": "icon"}, {"type": "Materialy_Ornament"}]})",
                    true) +
           more + "," + category("All", item(200, "All"));
  }
};

TEST_F(CatalogueTest, LooksItemsUpByIdInCatalogueOrder) {
  // Three sound categories plus WzorkiGreek make the 4 expected below, and items 11, 1000, 320,
  // 321 and 200 make the 5.
  Catalogue& c = make(sound("," + category("WzorkiGreek", item(320, "WzorkiGreek") + "," + item(321, "WzorkiGreek"))));
  EXPECT_TRUE(c.validate().empty());
  ASSERT_EQ(c.categories().size(), 4u);
  EXPECT_EQ(c.categories().back()->Kategoria, ShopCategory::All);
  ASSERT_NE(c.getItemByID(321), nullptr);
  EXPECT_EQ(c.getItemByID(321)->gameObject().name(), "item321");
  EXPECT_EQ(c.getItemByID(999), nullptr);
  EXPECT_EQ(c.getFamilyByID(321), ShopCategory::WzorkiGreek);
  EXPECT_EQ(c.getFamilyByID(999), ShopCategory::Farby);  // unknown ids fall back to paints
  EXPECT_EQ(c.findCategory(ShopCategory::Glinki)->items().size(), 1u);
  EXPECT_EQ(c.findCategory(ShopCategory::WzorkiAztec), nullptr);
  EXPECT_NE(c.getItemByID(1000)->ornament(), nullptr);
  EXPECT_EQ(c.allItems().size(), 5u);
}

TEST_F(CatalogueTest, AuthoredListsTakeThePlaceOfTheChildren) {
  // One item object listed in two categories: the lookup finds it in the first,
  // the inventory would stamp it with the last.
  auto objs = build(R"({"objects": [
      {"id": "root", "name": "Catalogue", "components": [{"type": "Catalogue",
         "Kategorie": [{"ref": "greek"}, {"ref": "all"}]}]},
      {"id": "greek", "name": "Greek", "components": [{"type": "WzorekCategory", "Kategoria": "WzorkiGreek",
         "Lista": [{"ref": "meander"}]}]},
      {"id": "all", "name": "All", "components": [{"type": "WzorekCategory", "Kategoria": "All",
         "Lista": [{"ref": "meander"}]}], "children": [{"name": "ignored child", "components": [{"type": "Materialy", "id": 5}]}]},
      {"id": "meander", "name": "Meander", "components": [{"type": "Materialy", "id": 320}]}]})");
  Catalogue& c = *objs[0]->getComponent<Catalogue>();
  EXPECT_EQ(c.getFamilyByID(320), ShopCategory::WzorkiGreek);
  // Item 5 exists only as a child of All, whose Lista is filled, so its children are not used.
  EXPECT_EQ(c.getItemByID(5), nullptr);
  // The meander stands in both lists but is counted once.
  EXPECT_EQ(c.allItems().size(), 1u);
}

TEST_F(CatalogueTest, CheckNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::string categories;
    const char* expected;
  };
  // Cases built on sound pass their defect as an additional category. Two differ: the missing clay
  // case starts from scratch with clay 12 instead of 11, and the last one appends Glinki after
  // All.
  const Case cases[] = {
      {"duplicate id", sound("," + category("Farby", item(100, "Farby", R"(, "Farba": true)") + "," +
                                                         item(100, "Farby", R"(, "Farba": true)"), true)),
       "id 100 is used by both 'item100' and 'item100'"},
      {"wrong stamp", sound("," + category("Farby", item(101, "WzorkiGreek", R"(, "Farba": true)"), true)),
       "item 101 'item101' says it is WzorkiGreek but is listed in Farby"},
      {"paint without flag", sound("," + category("Farby", item(102, "Farby"), true)), "(paint) is not marked Farba"},
      {"negative price", sound("," + category("WzorkiKids", item(420, "WzorkiKids", R"(, "Cena": -5)"))),
       "has a negative price"},
      {"no strips", sound("," + category("WzorkiKids", item(421, "WzorkiKids", R"(, "Height": 0)"))),
       "(pattern) covers 0 strips"},
      {"clay variants", sound("," + category("Glinki", item(12, "Glinki", R"(, "TeksturaBurnedName": ["a", "b"])"), true)),
       "has 2 fired surfaces but 0 bump maps"},
      {"handle without shape", sound("," + category("Ornaments", item(1001, "Ornaments"), true)),
       "(handle shape) carries no Materialy_Ornament"},
      {"category holding nothing", sound("," + category("Dummy", "")), "has the value Dummy, which holds no items"},
      {"missing default clay", category("Glinki", clay(12), true) + "," + category("All", item(200, "All")),
       "id 11 (the clay of a new pot) is missing"},
      {"general category last", sound() + "," + category("Glinki", "", true),
       "the last category (the general pattern category) is Glinki"},
  };
  for (const Case& c : cases) {
    Catalogue& cat = make(c.categories);
    auto problems = cat.validate();
    // One matching message is enough, since a defect can bring others along; a catalogue without
    // id 1000, for instance, lacks more than the clay.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(c.expected) != std::string::npos; }))
        << c.what << ": " << ::testing::PrintToString(problems);
    // The catalogue says so in the log when it wakes.
    EXPECT_TRUE(log->contains(std::string("Catalogue: ")));
    // Without clearing, the log line of this case would satisfy the next one's check. The old
    // catalogue is destroyed and a frame run before another object with the id cat is built.
    log->clear();
    GameObject::destroy(&cat.gameObject());
    frames(1);
  }
}

}  // namespace
}  // namespace glz
