#include "economy/inventory.h"

#include <algorithm>

#include "persistence/save_game.h"
#include "platform/render/texture.h"
#include "services/achievements.h"

namespace glz {

GLZ_REGISTER(Inventory, Component) {
  t.field("DefaultGlina", &Inventory::DefaultGlina);
  t.field("Kategorie", &Inventory::Kategorie);
  t.field("Katalog", &Inventory::Katalog);
  t.method("ShopFillCategorySelector", &Inventory::ShopFillCategorySelector);
  t.method("PaintingFillCategorySelector", &Inventory::PaintingFillCategorySelector);
  t.method("FillWzorkiSelector", &Inventory::FillWzorkiSelector);
  t.method("FillColorsSelector", &Inventory::FillColorsSelector);
  t.method("FillOrnamentsSelector", &Inventory::FillOrnamentsSelector);
  t.method("FillGlinkiSelector", &Inventory::FillGlinkiSelector);
  t.method("BuySelectedItem", &Inventory::BuySelected);
  t.method("UpdateCurrentMail", &Inventory::UpdateCurrentMail);
}

void Inventory::awake() { item_for_buy = nullptr; }

void Inventory::start() {
  UpdateCurrentMail();
  // Every item carries the category it is listed in (the last one, if several).
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m) m->Kategoria = c->Kategoria;
}

const std::vector<WzorekCategory*>& Inventory::categories() {
  if (!collected_) {
    collected_ = true;
    if (Kategorie.empty() && Katalog) Kategorie = Katalog->categories();
    if (Kategorie.empty()) Log::error("Inventory: the catalogue has no categories");
    Kategorie.erase(std::remove(Kategorie.begin(), Kategorie.end(), nullptr), Kategorie.end());
  }
  return Kategorie;
}

WzorekCategory* Inventory::generalCategory() {
  const auto& all = categories();
  return all.empty() ? nullptr : all.back();
}

Materialy* Inventory::defaultGlina() { return DefaultGlina ? DefaultGlina : getInventoryItemByID(kDefaultGlinaId); }

// ---- ownership ------------------------------------------------------------------

bool Inventory::isBought(const Materialy& item) { return SaveGame::isItemBought(item.id); }

// A price below zero is damaged data: treated as free, so that buying it can
// never pay the player.
bool Inventory::isOwned(const Materialy& item) { return item.Cena <= 0 || isBought(item); }

bool Inventory::isForSale(const Materialy& item) { return item.Cena > 0 && !isBought(item); }

// ---- lookups --------------------------------------------------------------------

Materialy* Inventory::getInventoryItemByID(int id) {
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m && m->id == id) return m;
  return nullptr;
}

ShopCategory Inventory::getWzorekFamilyByID(int id) {
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m && m->id == id) return c->Kategoria;
  return ShopCategory::Farby;
}

// ---- fills ----------------------------------------------------------------------

void Inventory::SetSelectors(MenuSelector* k, MenuSelector* i) {
  ShopSelektorKategori = k;
  ShopSelektorItemsow = i;
}

// A bound strip that has since gone (its page was destroyed) counts as unbound.
MenuSelector* Inventory::kategorie() const {
  return MenuSelector::isLive(ShopSelektorKategori) ? ShopSelektorKategori : nullptr;
}
MenuSelector* Inventory::itemsy() const {
  return MenuSelector::isLive(ShopSelektorItemsow) ? ShopSelektorItemsow : nullptr;
}

int Inventory::GetShopItemsNo(const std::vector<Materialy*>& mats) const {
  return int(std::count_if(mats.begin(), mats.end(), [](const Materialy* m) { return m && isForSale(*m); }));
}

bool Inventory::isMaterialTypeInInventory(const std::vector<Materialy*>& mats) const {
  return std::any_of(mats.begin(), mats.end(), [](const Materialy* m) { return m && isOwned(*m); });
}

void Inventory::ShopFillCategorySelector() {
  MenuSelector* k = kategorie();
  if (!k) return;
  // A second opening without a fly-out between must not list everything twice.
  k->ClearSelector();
  if (MenuSelector* i = itemsy()) i->ClearSelector();
  item_for_buy = nullptr;
  for (WzorekCategory* c : categories()) {
    if (c->items().empty() || GetShopItemsNo(c->items()) <= 0) continue;
    k->AddShopSelectorCategory(Resources::load<Texture2D>(c->iconPath()), c->Kategoria, c->NazwaKategori);
  }
}

void Inventory::SelectCategory(MenuSelectorItem* button) {
  item_for_buy = nullptr;
  if (!button) return;
  WzorekCategory* found = nullptr;
  for (WzorekCategory* c : categories())
    if (c->Kategoria == button->category) found = c;
  if (!found) return;
  MenuSelector* i = itemsy();
  if (!i) return;
  i->ClearSelector();
  for (Materialy* m : found->items())
    if (m && isForSale(*m)) i->AddShopSelectorItem(m);
}

void Inventory::FillSelector(const std::vector<Materialy*>& mats) {
  MenuSelector* i = itemsy();
  if (!i) return;
  for (Materialy* m : mats) {
    if (!m || !isOwned(*m)) continue;
    m->Kupiony = true;
    i->AddSelectorItem(m);
  }
}

void Inventory::PaintingFillCategorySelector() {
  MenuSelector* k = kategorie();
  if (!k) return;
  k->ClearSelector();
  WzorekCategory* general = generalCategory();
  if (!general) return;
  k->AddSelectorCategory(general->Kategoria, general->NazwaKategori);
  for (WzorekCategory* c : categories()) {
    if (c == general || c->Specjalna || !isMaterialTypeInInventory(c->items())) continue;
    k->AddSelectorCategory(c->Kategoria, c->NazwaKategori);
  }
}

void Inventory::FillWzorkiSelector() {
  MenuSelector* i = itemsy();
  if (!i) return;
  i->ClearSelector();
  if (SaveGame::SelectedBrushCategory() == 0) SaveGame::SelectedBrushCategory(int(ShopCategory::All));
  const ShopCategory s = ShopCategory(SaveGame::SelectedBrushCategory());
  WzorekCategory* general = generalCategory();
  if (!general) return;
  FillSelector(general->items());
  for (WzorekCategory* c : categories()) {
    if (c == general) continue;
    if (c->Kategoria == s || (s == ShopCategory::All && !c->Specjalna)) FillSelector(c->items());
  }
}

void Inventory::fillSpecial(ShopCategory category, const char* caption) {
  if (MenuSelector* k = kategorie()) {
    k->ClearSelector();
    k->AddSelectorCategory(ShopCategory::Dummy, caption);
  }
  if (MenuSelector* i = itemsy()) {
    i->ClearSelector();
    for (WzorekCategory* c : categories())
      if (c->Kategoria == category) FillSelector(c->items());
  }
}

void Inventory::FillColorsSelector() { fillSpecial(ShopCategory::Farby, "ID_GUI_COLORS"); }
void Inventory::FillOrnamentsSelector() { fillSpecial(ShopCategory::Ornaments, "ID_GUI_ORNAM_2"); }
void Inventory::FillGlinkiSelector() { fillSpecial(ShopCategory::Glinki, "ID_GUI_MATERIALS_2"); }

// ---- choices and buying -----------------------------------------------------------

void Inventory::forgetEntry(MenuSelectorItem* item) {
  if (item_for_buy == item) item_for_buy = nullptr;
  if (item_in_collection == item) item_in_collection = nullptr;
}

bool Inventory::BuySelectedItem() {
  MenuSelectorItem* entry = item_for_buy;
  if (!entry || entry->isSold() || !entry->material) return false;
  Materialy& item = *entry->material;
  // The Buy button shows only for an affordable choice, but a press that
  // arrives after the balance fell (or a second press on the same entry) must
  // not hand out goods for less than their price or charge twice.
  if (!isForSale(item)) {
    Log::warning("Inventory: item " + std::to_string(item.id) + " is already owned; nothing bought");
    item_for_buy = nullptr;
    return false;
  }
  if (SaveGame::getKapucha() < item.Cena) return false;

  // The purchase itself; the entry only shows it (it shrinks away).
  const ShopCategory category = item.Kategoria;
  SaveGame::setItemBought(item.id);
  SaveGame::changeKapucha(-item.Cena);
  entry->Sold();
  switch (category) {
    case ShopCategory::Ornaments:
      SaveGame::OrnamentsNo(SaveGame::OrnamentsNo() + 1);
      break;
    case ShopCategory::Farby:
      SaveGame::FarbyNo(SaveGame::FarbyNo() + 1);
      break;
    default:
      SaveGame::WzorkiNo(SaveGame::WzorkiNo() + 1);
      break;
  }
  MenuSelector* goods = itemsy();
  if (goods && goods->isLastItem()) {
    // A sold-out category leaves the category strip.
    if (MenuSelector* k = kategorie())
      if (MenuSelectorItem* selected = k->getSelection()) selected->DeleteItem();
  }
  if (goods && goods->itemsy_selectora.empty()) achievements::CategorySoldOut(category);
  item_for_buy = nullptr;
  return true;
}

// ---- mail -----------------------------------------------------------------------

void Inventory::UpdateCurrentMail() {
  InventoryMailPort* box = InventoryMailPort::current();
  if (!box) {
    current_mail = nullptr;
    return;
  }
  box->createMailList();
  const int count = box->getMailsNo();
  // With no mail received yet the newest-mail position stays 0 (a clamp into
  // 0 .. count - 1 would store -1).
  const int max = count > 0 ? std::clamp(SaveGame::MaxMail(), 0, count - 1) : 0;
  SaveGame::MaxMail(max);
  current_mail = box->getMail(max);
}

int Inventory::getMailNo() {
  InventoryMailPort* box = InventoryMailPort::current();
  return box ? box->getMailsNo() : 0;
}

Email* Inventory::getMail(int position) {
  InventoryMailPort* box = InventoryMailPort::current();
  if (!box) return nullptr;
  const int count = box->getMailsNo();
  return box->getMail(count > 0 ? std::clamp(position, 0, count - 1) : 0);
}

}  // namespace glz
