// The shop page as the player meets it: the coin counter rolling toward the
// balance, the Buy button following the choice, a purchase played with the
// finger from the category to the Buy button and on to the decorating strip,
// and a headless picture of the page (build folder, shop_page.png).
#include <gtest/gtest.h>

#include <cmath>

#include "economy_fixture.h"
#include "platform/input/input_script.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/text/text_mesh.h"
#include "support/screen_picture.h"

namespace glz::test {
namespace {

class ShopPageTest : public EconomyTest {
protected:
  // The shop page, arrived and opened, over the authored catalogue.
  ShopPage& openShop() {
    inv = &gameInventory();
    GameObject* page = Prefabs::instantiate("shop/shop_page");
    EXPECT_NE(page, nullptr);
    shop = page->getComponent<ShopPage>();
    frames(1);
    page->broadcastMessage("OpenShop");
    page->broadcastMessage("onWlotEnd");
    return *shop;
  }
  GameObject& buyButton() const { return *shop->BuyButton; }
  Vector3 buyButtonAt() const { return shop->BuyButton->transform().position(); }
  const std::string& money() const { return shop->Money->text; }

  Inventory* inv = nullptr;
  ShopPage* shop = nullptr;
};

TEST_F(ShopPageTest, TheCounterRollsTowardTheBalanceAndTheBuyButtonFollowsTheChoice) {
  SaveGame::changeKapucha(1000);
  ShopPage& page = openShop();
  frames(3);
  EXPECT_EQ(money(), "{0}");  // the first refresh is on the fifth frame
  frames(1);
  EXPECT_EQ(money(), "1000");
  EXPECT_FALSE(buyButton().activeSelf());

  MenuSelector& categories = *page.SelektorKategori;
  MenuSelector& goods = *page.SelektorItemsow;
  categories.Tap(entryFor(categories, ShopCategory::Farby));
  goods.Tap(entryFor(goods, 125));  // gold, 200
  frames(2);
  EXPECT_TRUE(buyButton().activeSelf());
  EXPECT_TRUE(buyButton().transform().getChild(0)->gameObject().activeSelf());

  // Two quick purchases: the counter rolls 20 % of the way per refresh.
  ASSERT_TRUE(inv->BuySelectedItem());
  goods.Tap(entryFor(goods, 124));  // copper, 120
  ASSERT_TRUE(inv->BuySelectedItem());
  EXPECT_EQ(SaveGame::getKapucha(), 680);
  float shown = 1000;
  int refreshes = 0;
  while (money() != "680" && refreshes < 100) {
    frames(2);
    ++refreshes;
    shown += (680 - shown) * 0.2f;
    if (std::fabs(shown - 680) <= 1) shown = 680;
    ASSERT_EQ(money(), std::to_string(int(shown))) << "refresh " << refreshes;
  }
  EXPECT_EQ(refreshes, 26);  // 320 x 0.8^26 < 1
  EXPECT_FALSE(buyButton().activeSelf());  // nothing chosen after a purchase

  // A choice the balance can no longer pay for hides the button again.
  EXPECT_EQ(entryFor(goods, 125), nullptr);  // bought: no longer listed
  goods.Tap(entryFor(goods, 123));            // emerald, 80
  frames(2);
  EXPECT_TRUE(buyButton().activeSelf());
  SaveGame::changeKapucha(-620);
  frames(2);
  EXPECT_FALSE(buyButton().activeSelf());
}

TEST_F(ShopPageTest, ControlTouchPageSetsTheButtonDirectly) {
  inv = &gameInventory();
  MenuSelector& goods = strip("shop/goods_item");
  MenuSelectorItem* dear = goods.AddShopSelectorItem(inv->getInventoryItemByID(18));  // 500
  auto objs = build(R"({"objects": [
      {"name": "Page", "components": [{"type": "ControlTouchPage", "BuyButton": {"ref": "buy"}}]},
      {"id": "buy", "name": "Buy", "children": [{"name": "Caption", "active": false}]}]})");
  GameObject& button = *objs[1];
  ASSERT_EQ(objs[0]->getComponent<ControlTouchPage>()->BuyButton, &button);
  frames(6);
  EXPECT_FALSE(button.activeSelf());
  inv->SetItemToBuy(dear);
  frames(2);
  EXPECT_FALSE(button.activeSelf());
  SaveGame::changeKapucha(500);
  frames(2);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(button.transform().getChild(0)->gameObject().activeSelf());  // only the button itself
}

TEST_F(ShopPageTest, APurchasePlayedFromAnInputScript) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::load(std::string(GLZ_SOURCE_DIR) + "/tests/economy/shop_purchase.input", script, error))
      << error;
  input.reset();  // the script feeds and refreshes the input instead
  ScriptedInput player(std::move(script));
  Connection<> playing = player.attach(*world);

  BuyingMenu menu;
  SaveGame::changeKapucha(300);  // coins granted through the store
  openShop();
  MenuSelector& categories = *shop->SelektorKategori;
  MenuSelector& goods = *shop->SelektorItemsow;
  frames(4);
  EXPECT_EQ(money(), "300");
  while (Time::time() < 0.45f) frames(1);
  ASSERT_EQ(categories.getSelection(), entryFor(categories, ShopCategory::Farby));
  ASSERT_EQ(goods.itemsy_selectora.size(), 23u);
  MenuSelectorItem* black = goods.itemsy_selectora[0];
  MenuSelectorItem* next = goods.itemsy_selectora[1];
  ASSERT_EQ(black->material->id, 103);
  while (Time::time() < 0.75f) frames(1);
  ASSERT_EQ(inv->getItemToBuy(), black);
  ASSERT_TRUE(buyButton().activeSelf());
  while (!player.finished()) frames(1);
  frames(1);
  ASSERT_EQ(menu.presses, std::vector<Buttons>{Buttons::Buy});
  EXPECT_EQ(SaveGame::getKapucha(), 285);
  EXPECT_EQ(Prefs::GetInt(SaveGame::itemKupionyKey(103)), 1);
  EXPECT_EQ(SaveGame::FarbyNo(), 1);

  // The bought entry shrinks out of the strip, the next one takes its slot,
  // and the counter rolls down to the new balance.
  // (The bought entry's object is gone by now: `black` is not read again.)
  EXPECT_EQ(entryFor(goods, 103), nullptr);
  EXPECT_EQ(next->selector_id, 0);
  int last = std::stoi(money());
  EXPECT_GT(last, 285);
  for (int i = 0; i < 90; ++i) {
    frames(1);
    const int value = std::stoi(money());
    EXPECT_LE(value, last);
    last = value;
  }
  EXPECT_EQ(money(), "285");
  EXPECT_TRUE(goods.leavingEntries().empty());  // destroyed once it had shrunk
  EXPECT_NEAR(next->transform().localPosition().x, 0, 0.02f);
  frames(2);
  EXPECT_FALSE(buyButton().activeSelf());

  // The paint is now among the decorating colours.
  GameObject* decorating = Prefabs::instantiate("selector/selector_page");
  ASSERT_NE(decorating, nullptr);
  MenuSelector* strips[2] = {
      decorating->transform().find("SelektorKategori")->gameObject().getComponent<MenuSelector>(),
      decorating->transform().find("SelektorItemsow")->gameObject().getComponent<MenuSelector>()};
  inv->SetSelectors(strips[0], strips[1]);
  frames(1);
  decorating->broadcastMessage("onWlotEnd");
  inv->FillColorsSelector();
  EXPECT_EQ(ids(*strips[1]), (std::vector<int>{100, 101, 102, 103}));
  EXPECT_TRUE(inv->getInventoryItemByID(103)->Kupiony);
}


TEST_F(ShopPageTest, HeadlessPictureOfThePage) {
  HeadlessContext gl;
  std::string error;
  if (!gl.create(kWidth, kHeight, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
  camera->backgroundColor = {0.18f, 0.13f, 0.10f, 1};
  SaveGame::changeKapucha(140);  // the 150-coin meander stays dimmed
  Prefs::SetInt(SaveGame::itemKupionyKey(322), 1);  // one Greek pattern already bought
  openShop();
  MenuSelector& categories = *shop->SelektorKategori;
  MenuSelector& goods = *shop->SelektorItemsow;
  tap(*entryFor(categories, ShopCategory::Farby));
  // Scroll the categories to the Greek shelf (slow drags that stop before
  // the release, so the strip does not coast) and pick it.
  for (int guard = 0; guard < 5 && worldOf(*entryFor(categories, ShopCategory::WzorkiGreek)).x > 0.6f; ++guard) {
    press({1.3f, 1.0f, 0});
    for (int i = 1; i <= 10; ++i) moveTo({1.3f - 0.25f * float(i), 1.0f, 0});
    moveTo({-1.2f, 1.0f, 0});
    release({-1.2f, 1.0f, 0});
    frames(40);
  }
  tap(*entryFor(categories, ShopCategory::WzorkiGreek));
  frames(30);
  tap(*entryFor(goods, 321));  // the running wave, 120
  frames(60);
  ASSERT_TRUE(buyButton().activeSelf());
  EXPECT_EQ(money(), "140");

  std::vector<uint8_t> screen;
  int w = 0, h = 0;
  ASSERT_NO_FATAL_FAILURE(shootScreen("shop_page.png", screen, w, h));
  ASSERT_EQ(w, kWidth);

  // Paper inside the board, the green Buy button, and a dimmed entry (the
  // 180-coin palmette is bought and not listed; the 150 meander is affordable).
  const Color paper = meanColour(screen, w, *camera, {-1.4f, 1.3f, 0}, {-1.1f, 1.45f, 0});
  EXPECT_GT(paper.r, 0.85f);
  EXPECT_GT(paper.g, 0.8f);
  const Vector3 b = buyButtonAt();
  const Color button = meanColour(screen, w, *camera, b - Vector3(0.4f, 0.12f, 0), b + Vector3(0.4f, 0.12f, 0));
  EXPECT_GT(button.g, button.r + 0.1f);
  EXPECT_EQ(entryFor(goods, 322), nullptr);

  // The decorating strips with what the player owns (shelf_strips.png).
  shop->gameObject().broadcastMessage("onWylotEnd");
  GameObject::destroy(&shop->gameObject());
  GameObject* decorating = Prefabs::instantiate("selector/selector_page");
  ASSERT_NE(decorating, nullptr);
  inv->SetSelectors(decorating->transform().find("SelektorKategori")->gameObject().getComponent<MenuSelector>(),
                    decorating->transform().find("SelektorItemsow")->gameObject().getComponent<MenuSelector>());
  frames(1);
  decorating->broadcastMessage("onWlotEnd");
  inv->PaintingFillCategorySelector();
  inv->FillWzorkiSelector();
  frames(90);
  ASSERT_NO_FATAL_FAILURE(shootScreen("shelf_strips.png", screen, w, h));
  input.reset();
  world.reset();  // GL objects go before the context
  Resources::clearCache();
  gl.destroy();
}

}  // namespace
}  // namespace glz::test
