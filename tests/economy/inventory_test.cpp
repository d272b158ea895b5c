// The catalogue manager: lookups, ownership, the decorating fills and the
// shop's fills, buying with its counters and category achievements, the
// guards on buying, and the mailbox accessors.
#include <gtest/gtest.h>

#include "controls/confirm_dialog.h"
#include "economy_fixture.h"
#include "platform/text/text_mesh.h"

namespace glz::test {
namespace {

// Drives an inventory with real selector strips and checks what gets listed, what a purchase
// changes and which mail positions are requested. A test builds the inventory over the game
// catalogue or inline JSON, binds a pair of strips with shopStrips or paintingStrips, and then
// calls a fill. `categories` and `goods` stay null until a binder runs, and binding again points
// them at a new pair. Coins, counters and purchases live in SaveGame and Prefs, so tests seed them
// directly and read them back afterwards.
class Shop : public EconomyTest {
protected:
  // A shop's two strips, bound and opened.
  void shopStrips(Inventory& inv) {
    categories = &strip("shop/category_item", 1.0f, 1.0f);
    goods = &strip("shop/goods_item", -0.5f, 0.76f);
    inv.SetSelectors(categories, goods);
    arrive({categories, goods});
  }
  // The decorating page's two strips, bound and opened.
  void paintingStrips(Inventory& inv) {
    categories = &strip("selector/category_tab", 2.2f, 1.05f);
    goods = &strip("selector/material_item", -1.8f, 0.7f);
    inv.SetSelectors(categories, goods);
    arrive({categories, goods});
  }
  // Lists a category's goods and buys the item with this id (taps as the
  // strips receive them, wherever the entries are scrolled to).
  bool buy(Inventory& inv, ShopCategory c, int id) {
    // The category strip must be filled first. A category that was bought out has left the strip,
    // so this returns false for it as well.
    MenuSelectorItem* cat = entryFor(*categories, c);
    if (!cat) return false;
    // The goods can be looked up only after this tap, because the tap is what lists the category's
    // items.
    categories->Tap(cat);
    MenuSelectorItem* e = entryFor(*goods, id);
    if (!e) return false;
    // The tap makes the entry the item to buy; BuySelectedItem takes no argument and acts on that
    // choice.
    goods->Tap(e);
    return inv.BuySelectedItem();
  }

  // An inline catalogue: categories of (value, special, items as {id, price}).
  GameObject* catalogue(const std::string& categoriesJson) {
    // The fragments become children of a single Catalogue object. Callers put the commas between
    // them, and a missing or trailing comma would break the JSON.
    auto objs = build(R"({"objects": [{"name": "Catalogue", "components": [{"type": "Catalogue"}], "children": [)" +
                      categoriesJson + "]}]}");
    return objs[0];
  }
  // `value` serves as object name and as Kategoria, so it must be a category name the loader
  // knows. Icon and caption key are the same for each one, so tests have to tell entries apart by
  // category, not by caption.
  static std::string category(const std::string& value, const std::string& items, bool special = false) {
    return R"({"name": ")" + value + R"(", "components": [{"type": "WzorekCategory", "Kategoria": ")" + value +
           R"(", "Icon": "category_all", "NazwaKategori": "ID_CAT_ALL", "Specjalna": )" + (special ? "true" : "false") +
           R"(}], "children": [)" + items + "]}";
  }
  // A price of 0 makes the item free, hence owned without a purchase and not for sale. `authored`
  // can stay "None" because the inventory stamps the category when it starts.
  static std::string item(int id, int price, const std::string& authored = "None") {
    return R"({"name": "i)" + std::to_string(id) + R"(", "components": [{"type": "Materialy", "id": )" +
           std::to_string(id) + R"(, "Cena": )" + std::to_string(price) + R"(, "Kategoria": ")" + authored +
           R"(", "IkonaSklepowaName": "paint_cobalt_icon"}]})";
  }

  MenuSelector* categories = nullptr;
  MenuSelector* goods = nullptr;
};

TEST_F(Shop, LooksItemsUpAndStampsTheirCategories) {
  // Item 7 is listed twice: the lookup finds the first listing, the stamp
  // is the last category's.
  auto objs = build(R"({"objects": [
      {"id": "root", "name": "Catalogue", "components": [{"type": "Catalogue",
         "Kategorie": [{"ref": "greek"}, {"ref": "clays"}, {"ref": "all"}]}]},
      {"id": "greek", "name": "Greek", "components": [{"type": "WzorekCategory", "Kategoria": "WzorkiGreek",
         "Lista": [{"ref": "seven"}]}]},
      {"id": "clays", "name": "Clays", "components": [{"type": "WzorekCategory", "Kategoria": "Glinki",
         "Specjalna": true, "Lista": [{"ref": "clay"}]}]},
      {"id": "all", "name": "All", "components": [{"type": "WzorekCategory", "Kategoria": "All",
         "Lista": [{"ref": "seven"}]}]},
      {"id": "seven", "name": "Seven", "components": [{"type": "Materialy", "id": 7, "Kategoria": "Farby"}]},
      {"id": "clay", "name": "Clay", "components": [{"type": "Materialy", "id": 11}]}]})");
  // The stamping happens in the frame that inventoryOver runs. Item 7 goes from the authored Farby
  // to WzorkiGreek and ends as All, since All lists it last.
  Inventory& inv = inventoryOver(objs[0]);
  ASSERT_NE(inv.getInventoryItemByID(7), nullptr);
  EXPECT_EQ(inv.getInventoryItemByID(7)->gameObject().name(), "Seven");
  EXPECT_EQ(inv.getInventoryItemByID(7)->Kategoria, ShopCategory::All);
  EXPECT_EQ(inv.getInventoryItemByID(11)->Kategoria, ShopCategory::Glinki);
  // The family comes from the first category that lists the item, so it can differ from the
  // stamped Kategoria, which is All here.
  EXPECT_EQ(inv.getWzorekFamilyByID(7), ShopCategory::WzorkiGreek);
  EXPECT_EQ(inv.getInventoryItemByID(99), nullptr);
  // An unknown id yields Farby, not an error, so this answer alone doesn't prove that the item
  // exists.
  EXPECT_EQ(inv.getWzorekFamilyByID(99), ShopCategory::Farby);
  EXPECT_EQ(inv.defaultGlina()->id, 11);  // none authored: the catalogue's clay 11
  EXPECT_EQ(inv.generalCategory()->Kategoria, ShopCategory::All);
}

TEST_F(Shop, FreeItemsAreListedForDecoratingAndNeverSold) {
  Inventory& inv = gameInventory();
  paintingStrips(inv);
  inv.FillColorsSelector();
  ASSERT_EQ(categoriesOf(*categories), std::vector<ShopCategory>{ShopCategory::Dummy});
  EXPECT_EQ(categories->itemsy_selectora[0]->Podpis->text, "Paints");
  EXPECT_EQ(ids(*goods), (std::vector<int>{100, 101, 102}));
  EXPECT_TRUE(inv.getInventoryItemByID(101)->Kupiony);
  inv.FillOrnamentsSelector();
  EXPECT_EQ(categories->itemsy_selectora[0]->Podpis->text, "Handles");
  EXPECT_EQ(ids(*goods)[0], 1000);  // then the handles for sale (below)
  inv.FillGlinkiSelector();
  EXPECT_EQ(categories->itemsy_selectora[0]->Podpis->text, "Clays");
  EXPECT_EQ(ids(*goods)[0], 11);

  shopStrips(inv);
  inv.ShopFillCategorySelector();
  // Every category with something for sale, in catalogue order; the general
  // category holds only the free empty stamp and is not listed.
  std::vector<ShopCategory> expected;
  for (WzorekCategory* c : inv.categories())
    if (inv.GetShopItemsNo(c->items()) > 0) expected.push_back(c->Kategoria);
  EXPECT_EQ(categoriesOf(*categories), expected);
  EXPECT_EQ(expected.front(), ShopCategory::Glinki);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), ShopCategory::All), 0);
  EXPECT_EQ(entryFor(*categories, ShopCategory::WzorkiGreek)->Podpis->text, "Greek");
  EXPECT_TRUE(goods->itemsy_selectora.empty());  // until a category is tapped

  SaveGame::changeKapucha(100);
  tap(*entryFor(*categories, ShopCategory::Farby));
  const std::vector<int> paints = ids(*goods);
  EXPECT_EQ(paints.size(), 23u);
  for (int freePaint : {100, 101, 102}) EXPECT_EQ(std::count(paints.begin(), paints.end(), freePaint), 0);
  EXPECT_EQ(entryFor(*goods, 103)->Podpis->text, "15");
}

TEST_F(Shop, ACategoryWithNothingForSaleIsNotInTheShop) {
  GameObject* root = catalogue(category("Glinki", item(11, 0), true) + "," +
                               category("WzorkiAztec", item(240, 0) + "," + item(241, 0)) + "," +
                               category("WzorkiCeltic", item(260, 50) + "," + item(261, 60)) + "," +
                               category("All", item(200, 0)));
  Prefs::SetInt(SaveGame::itemKupionyKey(260), 1);
  Prefs::SetInt(SaveGame::itemKupionyKey(261), 1);
  Inventory& inv = inventoryOver(root);
  shopStrips(inv);
  inv.ShopFillCategorySelector();
  EXPECT_TRUE(categories->itemsy_selectora.empty());
  // A tap on a category the catalogue lacks lists nothing and leaves the goods as they were.
  Prefs::DeleteKey(SaveGame::itemKupionyKey(261));
  inv.ShopFillCategorySelector();
  ASSERT_EQ(categoriesOf(*categories), std::vector<ShopCategory>{ShopCategory::WzorkiCeltic});
  inv.SelectCategory(categories->itemsy_selectora[0]);
  EXPECT_EQ(ids(*goods), std::vector<int>{261});
  categories->itemsy_selectora[0]->category = ShopCategory::WzorkiPro;
  inv.SelectCategory(categories->itemsy_selectora[0]);
  EXPECT_EQ(ids(*goods), std::vector<int>{261});
  // The free Aztec items still make their family count as owned while decorating.
  paintingStrips(inv);
  inv.PaintingFillCategorySelector();
  EXPECT_EQ(categoriesOf(*categories),
            (std::vector<ShopCategory>{ShopCategory::All, ShopCategory::WzorkiAztec, ShopCategory::WzorkiCeltic}));
}

TEST_F(Shop, BuyingOutACategoryRemovesItAndEarnsItsAchievementOnce) {
  Inventory& inv = gameInventory();
  shopStrips(inv);
  inv.ShopFillCategorySelector();
  SaveGame::changeKapucha(5000);
  const std::vector<int> greek = {320, 321, 322, 323, 324};
  int spent = 0;
  for (int id : greek) {
    SCOPED_TRACE(id);
    spent += inv.getInventoryItemByID(id)->Cena;
    ASSERT_TRUE(buy(inv, ShopCategory::WzorkiGreek, id));
    EXPECT_EQ(Prefs::GetInt(SaveGame::itemKupionyKey(id)), 1);
    EXPECT_EQ(inv.getItemToBuy(), nullptr);
    if (id != greek.back()) {
      EXPECT_EQ(achievements("KVX_E11"), 0);
    }
  }
  EXPECT_EQ(SaveGame::getKapucha(), 5000 - spent);
  EXPECT_EQ(SaveGame::WzorkiNo(), 5);
  EXPECT_TRUE(goods->isLastItem());
  EXPECT_EQ(entryFor(*categories, ShopCategory::WzorkiGreek), nullptr);  // left the strip
  EXPECT_EQ(achievements("KVX_E11"), 1);
  frames(60);
  inv.ShopFillCategorySelector();  // the next visit has no Greek shelf
  EXPECT_EQ(entryFor(*categories, ShopCategory::WzorkiGreek), nullptr);

  // Indian patterns have no achievement.
  for (int id : {340, 341, 342, 343}) ASSERT_TRUE(buy(inv, ShopCategory::WzorkiIndian, id));
  EXPECT_EQ(entryFor(*categories, ShopCategory::WzorkiIndian), nullptr);
  EXPECT_EQ(facade->reports().size(), 1u);
}

TEST_F(Shop, EachPurchaseCountsUnderItsKind) {
  // The three counts are running totals after the purchase, not its own share, so the order of the
  // rows matters. Buying 240 last moves patterns from 1 to 2 while paints and ornaments stay at 1.
  struct Case {
    ShopCategory category;
    int id;
    int farby, wzorki, ornaments;
  };
  Inventory& inv = gameInventory();
  shopStrips(inv);
  inv.ShopFillCategorySelector();
  SaveGame::changeKapucha(2000);
  for (Case c : {Case{ShopCategory::Glinki, 12, 0, 1, 0},  // a clay counts as a pattern
                 Case{ShopCategory::Farby, 103, 1, 1, 0}, Case{ShopCategory::Ornaments, 1001, 1, 1, 1},
                 Case{ShopCategory::WzorkiAztec, 240, 1, 2, 1}}) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(buy(inv, c.category, c.id));
    EXPECT_EQ(SaveGame::FarbyNo(), c.farby);
    EXPECT_EQ(SaveGame::WzorkiNo(), c.wzorki);
    EXPECT_EQ(SaveGame::OrnamentsNo(), c.ornaments);
  }
}

TEST_F(Shop, BuyingNeverGoesBelowThePriceOrChargesTwice) {
  Inventory& inv = gameInventory();
  shopStrips(inv);
  inv.ShopFillCategorySelector();
  EXPECT_FALSE(inv.BuySelectedItem());  // nothing chosen
  SaveGame::changeKapucha(500);
  categories->Tap(entryFor(*categories, ShopCategory::Glinki));
  MenuSelectorItem* porcelain = entryFor(*goods, 18);  // 500 coins
  goods->Tap(porcelain);
  ASSERT_EQ(inv.getItemToBuy(), porcelain);
  SaveGame::changeKapucha(-1);  // coins went elsewhere before the press arrived
  EXPECT_FALSE(inv.BuySelectedItem());
  EXPECT_EQ(SaveGame::getKapucha(), 499);
  EXPECT_FALSE(Prefs::HasKey(SaveGame::itemKupionyKey(18)));
  EXPECT_FALSE(porcelain->isSold());

  SaveGame::changeKapucha(1);
  Prefs::SetInt(SaveGame::itemKupionyKey(18), 1);  // bought meanwhile (another strip, an old entry)
  EXPECT_FALSE(inv.BuySelectedItem());
  EXPECT_EQ(SaveGame::getKapucha(), 500);
  EXPECT_EQ(inv.getItemToBuy(), nullptr);
}

// The clay and handle strips list every item of their kind in catalogue
// order: the owned ones to use, the rest with their price. A tap on one for
// sale asks; Yes buys it there (exactly its price, once) and shows it owned
// and on the pot; one the coins cannot pay for says what it costs.
TEST_F(Shop, ClayAndHandleStripsOfferTheGoodsAndBuyThemThere) {
  Inventory& inv = gameInventory();
  paintingStrips(inv);
  goods->OfferPrefab = "selector/offer_item";
  auto& dialog = GameObject::create("Dialog").addComponent<ConfirmDialog>();
  Prefs::SetInt(SaveGame::itemKupionyKey(13), 1);
  SaveGame::changeKapucha(200);

  inv.FillGlinkiSelector();
  ASSERT_EQ(ids(*goods), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
  auto modeOf = [&](int id) { return entryFor(*goods, id)->ButtonMode; };
  EXPECT_EQ(modeOf(11), SelectorButtonMode::SelectMaterial);  // free
  EXPECT_EQ(modeOf(13), SelectorButtonMode::SelectMaterial);  // bought
  EXPECT_EQ(modeOf(12), SelectorButtonMode::OfferItem);
  EXPECT_EQ(entryFor(*goods, 12)->Podpis->text, "60");
  EXPECT_EQ(entryFor(*goods, 18)->Podpis->text, "500");

  struct Case {
    const char* what;
    int id;
    Buttons answer;       // to the dialog the tap opened
    const char* message;  // the dialog's text id
    int coins;            // afterwards
    bool owned;
  } cases[] = {
      {"cancelled", 12, Buttons::No, "ID_STRIP_BUY", 200, false},
      {"bought", 12, Buttons::Yes, "ID_STRIP_BUY", 140, true},
      {"too dear: OK only", 18, Buttons::Yes, "ID_STRIP_TOO_DEAR", 140, false},
      {"a handle", 1001, Buttons::Yes, "ID_STRIP_BUY", 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.id >= 1000) inv.FillOrnamentsSelector();
    const std::vector<int> before = ids(*goods);
    const size_t place = size_t(std::find(before.begin(), before.end(), c.id) - before.begin());
    goods->Tap(entryFor(*goods, c.id));
    ASSERT_TRUE(ConfirmDialog::isOpen());
    EXPECT_EQ(dialog.messageId(), c.message);
    dialog.answer(c.answer);
    if (ConfirmDialog::isOpen()) dialog.answer(Buttons::No);  // OK
    EXPECT_EQ(SaveGame::getKapucha(), c.coins);
    EXPECT_EQ(Inventory::isBought(*inv.getInventoryItemByID(c.id)), c.owned);
    MenuSelectorItem* now = entryFor(*goods, c.id);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(ids(*goods)[place], c.id) << "the item keeps its place in the strip";
    EXPECT_EQ(now->ButtonMode, c.owned ? SelectorButtonMode::SelectMaterial : SelectorButtonMode::OfferItem);
    if (c.owned) {
      EXPECT_EQ(goods->getSelection(), now) << "the bought item is the one chosen";
      frames(40);
      EXPECT_GT(now->selection_blend, 0.9f) << "and lit";
    }
    else EXPECT_NE(goods->getSelection(), now) << "an offer not taken is not chosen";
    // A second Yes after the answer buys nothing more.
    dialog.answer(Buttons::Yes);
    EXPECT_EQ(SaveGame::getKapucha(), c.coins);
  }
  EXPECT_EQ(SaveGame::WzorkiNo(), 1);  // the clay
  EXPECT_EQ(SaveGame::OrnamentsNo(), 1);

  // Coins spent elsewhere while the question is up: Yes buys nothing.
  goods->Tap(entryFor(*goods, 1002));  // 120 coins; 60 left after the handle
  EXPECT_EQ(dialog.messageId(), "ID_STRIP_TOO_DEAR");
  dialog.answer(Buttons::No);
  SaveGame::changeKapucha(100);
  goods->Tap(entryFor(*goods, 1002));
  ASSERT_EQ(dialog.messageId(), "ID_STRIP_BUY");
  SaveGame::changeKapucha(-50);
  dialog.answer(Buttons::Yes);
  EXPECT_EQ(SaveGame::getKapucha(), 110);
  EXPECT_FALSE(Inventory::isBought(*inv.getInventoryItemByID(1002)));
}

TEST_F(Shop, WithNoStoredCategoryThePatternListShowsEveryFamily) {
  Inventory& inv = gameInventory();
  Prefs::SetInt(SaveGame::itemKupionyKey(320), 1);  // a Greek meander
  Prefs::SetInt(SaveGame::itemKupionyKey(600), 1);  // a masterwork
  paintingStrips(inv);
  inv.PaintingFillCategorySelector();
  EXPECT_EQ(categoriesOf(*categories), (std::vector<ShopCategory>{ShopCategory::All, ShopCategory::WzorkiBasic,
                                                                  ShopCategory::WzorkiGreek, ShopCategory::WzorkiPro}));
  EXPECT_EQ(categories->getSelection(), categories->itemsy_selectora[0]);  // "All patterns" is lit
  EXPECT_EQ(categories->itemsy_selectora[0]->Podpis->text, "All patterns");

  inv.FillWzorkiSelector();
  EXPECT_EQ(SaveGame::SelectedBrushCategory(), 18);
  EXPECT_EQ(ids(*goods), (std::vector<int>{200, 201, 202, 320, 600}));

  tap(*entryFor(*categories, ShopCategory::WzorkiGreek));  // the selector refills through the inventory
  EXPECT_EQ(SaveGame::SelectedBrushCategory(), int(ShopCategory::WzorkiGreek));
  EXPECT_EQ(ids(*goods), (std::vector<int>{200, 320}));  // the general category always comes first
  inv.PaintingFillCategorySelector();
  EXPECT_EQ(categories->getSelection(), entryFor(*categories, ShopCategory::WzorkiGreek));
}

TEST_F(Shop, FillsOfAnUnboundStripDoNothing) {
  Inventory& inv = gameInventory();
  inv.FillWzorkiSelector();
  inv.FillColorsSelector();
  inv.ShopFillCategorySelector();
  // An unbound pattern fill has to give up before it stores its default category, or this would
  // read 18 as in the test above.
  EXPECT_EQ(SaveGame::SelectedBrushCategory(), 0);
  paintingStrips(inv);
  // Only the lower strip goes. `goods` still holds its old address afterwards, so the rest of the
  // test must not use it.
  GameObject::destroy(&goods->gameObject());  // the page went away
  frames(1);
  inv.FillColorsSelector();
  // The category strip is filled even though its partner is gone, so each strip needs its own
  // check.
  EXPECT_EQ(categoriesOf(*categories), std::vector<ShopCategory>{ShopCategory::Dummy});
}

struct FakeMailBox : InventoryMailPort {
  int received = 0, built = 0;
  std::vector<int> asked;
  void createMailList() override { ++built; }
  int getMailsNo() override { return received; }
  Email* getMail(int position) override {
    asked.push_back(position);
    return nullptr;
  }
};

TEST_F(Shop, MailAccessorsKeepPositionsInsideTheReceivedList) {
  Inventory& inv = gameInventory();
  // The box is never handed to the inventory; constructing it is enough to be found, so it has to
  // outlive the calls below.
  FakeMailBox box;
  box.received = 3;
  SaveGame::MaxMail(7);
  inv.UpdateCurrentMail();
  EXPECT_EQ(box.built, 1);
  // With three mails the last position is 2, so the stored 7 is cut to 2 and written back.
  EXPECT_EQ(SaveGame::MaxMail(), 2);
  EXPECT_EQ(inv.getMailNo(), 3);
  inv.getMail(-4);
  inv.getMail(1);
  inv.getMail(9);
  box.received = 0;  // nothing received: the position stays 0, never -1
  inv.UpdateCurrentMail();
  EXPECT_EQ(SaveGame::MaxMail(), 0);
  // The first 2 and the final 0 come from the two UpdateCurrentMail calls. Between them -4 becomes
  // 0, 1 passes unchanged and 9 becomes 2. Position 0 is requested even from an empty list, so a
  // mailbox must cope with that.
  EXPECT_EQ(box.asked, (std::vector<int>{2, 0, 1, 2, 0}));
}

}  // namespace
}  // namespace glz::test
