#pragma once
// The strip world plus what the shop needs: the game-state store, the
// achievement facade, the touch list, the interface camera holder, the
// catalogue (the authored one unless a test builds its own) and the
// inventory, and a menu controller that buys on the Buy button as the
// workshop's menu does.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/buttons/commons.h"
#include "controls/input/touch_input.h"
#include "controls/menu_controller_port.h"
#include "economy/inventory.h"
#include "economy/shop_page.h"
#include "persistence/save_game.h"
#include "selector/strip_fixture.h"
#include "services/achievements.h"

namespace glz::test {

struct BuyingMenu : MenuControllerPort {
  BuyingMenu() : MenuControllerPort(MenuControllerKind::GameMenu) {}
  void HandleButton(Buttons id) override {
    presses.push_back(id);
    if (id == Buttons::Buy && Inventory::instance) Inventory::instance->BuySelectedItem();
  }
  std::vector<Buttons> presses;
};

class EconomyTest : public StripTest {
protected:
  void SetUp() override {
    StripTest::SetUp();
    GameObject::create("Touch").addComponent<Input3>();
    GameObject::create("Commons").addComponent<Commons>().GUICamera = camera;
    GameObject::create("SaveGame").addComponent<SaveGame>();
    facade = &GameObject::create("GameCenter").addComponent<GameCenterObject>();
  }

  // The inventory over a catalogue: the authored prefab, or inline categories.
  Inventory& inventoryOver(GameObject* catalogueRoot) {
    GameObject& o = GameObject::create("Inventory");
    auto& inv = o.addComponent<Inventory>();
    inv.Katalog = catalogueRoot ? catalogueRoot->getComponent<Catalogue>() : nullptr;
    frames(1);  // the inventory starts: items take their categories
    return inv;
  }
  Inventory& gameInventory() { return inventoryOver(Prefabs::instantiate("catalogue/catalogue")); }

  static std::vector<int> ids(const MenuSelector& s) {
    std::vector<int> out;
    for (const MenuSelectorItem* e : s.itemsy_selectora) out.push_back(e->material ? e->material->id : -1);
    return out;
  }
  static std::vector<ShopCategory> categoriesOf(const MenuSelector& s) {
    std::vector<ShopCategory> out;
    for (const MenuSelectorItem* e : s.itemsy_selectora) out.push_back(e->category);
    return out;
  }
  static MenuSelectorItem* entryFor(const MenuSelector& s, ShopCategory c) {
    for (MenuSelectorItem* e : s.itemsy_selectora)
      if (e->category == c) return e;
    return nullptr;
  }
  static MenuSelectorItem* entryFor(const MenuSelector& s, int id) {
    for (MenuSelectorItem* e : s.itemsy_selectora)
      if (e->material && e->material->id == id) return e;
    return nullptr;
  }
  int achievements(const std::string& id) const {
    return int(std::count_if(facade->reports().begin(), facade->reports().end(),
                             [&](const GameCenterObject::Report& r) { return r.ID == id; }));
  }

  GameCenterObject* facade = nullptr;
};

}  // namespace glz::test
