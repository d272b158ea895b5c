/*
 * Sorts the catalogue's items into owned and for sale, lists them in a category strip and an item
 * strip, and carries out purchases. Fills read the catalogue through categories() and write to the
 * strips bound by SetSelectors(), leaving out a strip that is not there. Buying has two routes:
 * the shop goes from item_for_buy to BuySelectedItem(), the painting strip from OfferItem()
 * through a question to BuyOffered(). Both end in BuyItem(), the one place here that checks the
 * price and charges it. The current mail, picked by a stored position, is kept here too.
 */
#include "economy/inventory.h"

#include <algorithm>

#include "controls/confirm_dialog.h"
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
  // The registered name BuySelectedItem leads to BuySelected, not to the member function
  // BuySelectedItem() defined below.
  t.method("BuySelectedItem", &Inventory::BuySelected);
  t.method("UpdateCurrentMail", &Inventory::UpdateCurrentMail);
}

void Inventory::awake() { item_for_buy = nullptr; }

// Purchases read the Kategoria stamped here, to choose a counter and to see whether a category is
// sold out, so this has to run before the first one.
void Inventory::start() {
  UpdateCurrentMail();
  // Every item carries the category it is listed in (the last one, if several).
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m) m->Kategoria = c->Kategoria;
}

// The flag is set first, so the fallback to Katalog, the error and the clean-up happen once. The
// loops in this class use each category without a null test and rely on the nulls being removed
// here.
const std::vector<WzorekCategory*>& Inventory::categories() {
  if (!collected_) {
    collected_ = true;
    if (Kategorie.empty() && Katalog) Kategorie = Katalog->categories();
    if (Kategorie.empty()) Log::error("Inventory: the catalogue has no categories");
    Kategorie.erase(std::remove(Kategorie.begin(), Kategorie.end(), nullptr), Kategorie.end());
  }
  return Kategorie;
}

// The general category is known only by being last in the list, so the order of the catalogue data
// matters.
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

// The exact opposite of isOwned(): a price of 0 is owned, 50 not yet bought is for sale, 50 bought
// is owned.
bool Inventory::isForSale(const Materialy& item) { return item.Cena > 0 && !isBought(item); }

// ---- lookups --------------------------------------------------------------------

Materialy* Inventory::getInventoryItemByID(int id) {
  // The first match wins if an id is listed more than once.
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m && m->id == id) return m;
  return nullptr;
}

ShopCategory Inventory::getWzorekFamilyByID(int id) {
  for (WzorekCategory* c : categories())
    for (Materialy* m : c->items())
      if (m && m->id == id) return c->Kategoria;
  // An unknown id also gives Farby, so a caller cannot tell it from an item really listed there.
  return ShopCategory::Farby;
}

// ---- fills ----------------------------------------------------------------------

void Inventory::SetSelectors(MenuSelector* k, MenuSelector* i) {
  // The strips belong to their pages. Read them through kategorie() and itemsy(), not from these
  // pointers, which may outlive them.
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
  // The chosen entry came from a strip that has just been emptied.
  item_for_buy = nullptr;
  for (WzorekCategory* c : categories()) {
    // A category whose items are all owned gets no entry.
    if (c->items().empty() || GetShopItemsNo(c->items()) <= 0) continue;
    k->AddShopSelectorCategory(Resources::load<Texture2D>(c->iconPath()), c->Kategoria, c->NazwaKategori);
  }
}

// The earlier choice is dropped even when the button is null or no category matches. If several
// categories share a kind, the last one is shown.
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

// Appends without clearing, because FillWzorkiSelector() calls it once per category to build a
// single list; the caller empties the strip first.
void Inventory::FillSelector(const std::vector<Materialy*>& mats) {
  MenuSelector* i = itemsy();
  if (!i) return;
  for (Materialy* m : mats) {
    if (!m || !isOwned(*m)) continue;
    m->Kupiony = true;
    i->AddSelectorItem(m);
  }
}

// Owned and offered items stay mixed in catalogue order, so an item that is bought comes back at
// the same place when the strip is refilled.
void Inventory::FillSelectorWithOffers(const std::vector<Materialy*>& mats) {
  MenuSelector* i = itemsy();
  if (!i) return;
  for (Materialy* m : mats) {
    if (!m) continue;
    if (isOwned(*m)) {
      m->Kupiony = true;
      i->AddSelectorItem(m);
    } else if (isForSale(*m)) {
      i->AddOfferSelectorItem(m);
    }
  }
}

void Inventory::PaintingFillCategorySelector() {
  MenuSelector* k = kategorie();
  if (!k) return;
  k->ClearSelector();
  WzorekCategory* general = generalCategory();
  if (!general) return;
  // The general category goes first although it is last in the catalogue, and it is listed even
  // with nothing owned in it. The others need at least one owned item and must not be Specjalna.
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
  // A stored 0 is replaced by All and saved, so the choice read below is a category the loop can
  // handle.
  if (SaveGame::SelectedBrushCategory() == 0) SaveGame::SelectedBrushCategory(int(ShopCategory::All));
  const ShopCategory s = ShopCategory(SaveGame::SelectedBrushCategory());
  WzorekCategory* general = generalCategory();
  if (!general) return;
  FillSelector(general->items());
  for (WzorekCategory* c : categories()) {
    if (c == general) continue;
    // All takes in the categories that are not Specjalna; a Specjalna one is filled only when it
    // is itself the selected category.
    if (c->Kategoria == s || (s == ShopCategory::All && !c->Specjalna)) FillSelector(c->items());
  }
}

void Inventory::fillSpecial(ShopCategory category, const char* caption, bool offers) {
  // Remembered for refillOffers(). None, set for a strip of owned items only, turns that refill
  // off.
  offer_category_ = offers ? category : ShopCategory::None;
  if (MenuSelector* k = kategorie()) {
    k->ClearSelector();
    k->AddSelectorCategory(ShopCategory::Dummy, caption);
  }
  if (MenuSelector* i = itemsy()) {
    i->ClearSelector();
    for (WzorekCategory* c : categories()) {
      if (c->Kategoria != category) continue;
      if (offers) FillSelectorWithOffers(c->items());
      else FillSelector(c->items());
    }
  }
}

void Inventory::FillColorsSelector() { fillSpecial(ShopCategory::Farby, "ID_GUI_COLORS", false); }
// Clays and handles are few: the strip shows what can be bought beside what is owned.
void Inventory::FillOrnamentsSelector() { fillSpecial(ShopCategory::Ornaments, "ID_GUI_ORNAM_2", true); }
void Inventory::FillGlinkiSelector() { fillSpecial(ShopCategory::Glinki, "ID_GUI_MATERIALS_2", true); }

// Rebuilds the whole strip, so entries taken from it before this call must be looked up again
// afterwards, as BuyOffered() does.
void Inventory::refillOffers() {
  MenuSelector* i = itemsy();
  if (!i || offer_category_ == ShopCategory::None) return;
  i->ClearSelector();
  for (WzorekCategory* c : categories())
    if (c->Kategoria == offer_category_) FillSelectorWithOffers(c->items());
}

// ---- choices and buying -----------------------------------------------------------

void Inventory::forgetEntry(MenuSelectorItem* item) {
  // Each pointer is cleared only if it is this very entry, so dropping another one leaves the
  // current choice alone.
  if (item_for_buy == item) item_for_buy = nullptr;
  if (item_in_collection == item) item_in_collection = nullptr;
}

bool Inventory::BuyItem(Materialy& item) {
  // The Buy button and the strip's question show only for an affordable
  // choice, but a press that arrives after the balance fell (or a second
  // press for the same item) must not hand out goods for less than their
  // price or charge twice.
  if (!isForSale(item)) {
    Log::warning("Inventory: item " + std::to_string(item.id) + " is already owned; nothing bought");
    return false;
  }
  // A balance equal to the price is enough: 50 coins buy an item for 50 and leave 0.
  if (SaveGame::getKapucha() < item.Cena) {
    Log::warning("Inventory: item " + std::to_string(item.id) + " costs " + std::to_string(item.Cena) +
                 ", the balance is " + std::to_string(SaveGame::getKapucha()) + "; nothing bought");
    return false;
  }
  // Ownership is recorded before the charge, so anything that reacts to the new balance already
  // finds the item bought.
  SaveGame::setItemBought(item.id);
  SaveGame::changeKapucha(-item.Cena);
  switch (item.Kategoria) {
    case ShopCategory::Ornaments:
      SaveGame::OrnamentsNo(SaveGame::OrnamentsNo() + 1);
      break;
    case ShopCategory::Farby:
      SaveGame::FarbyNo(SaveGame::FarbyNo() + 1);
      break;
    // Every category without a counter of its own lands here, Glinki included.
    default:
      SaveGame::WzorkiNo(SaveGame::WzorkiNo() + 1);
      break;
  }
  Log::info("Inventory: bought item " + std::to_string(item.id) + " for " + std::to_string(item.Cena));
  return true;
}

bool Inventory::BuySelectedItem() {
  MenuSelectorItem* entry = item_for_buy;
  // An entry already sold may still be on screen while it disappears; the isSold() test stops a
  // second press on it.
  if (!entry || entry->isSold() || !entry->material) return false;
  Materialy& item = *entry->material;
  const ShopCategory category = item.Kategoria;
  if (!BuyItem(item)) {
    // When only the balance was short the choice is kept, so the player can try again; an item
    // that is no longer for sale is let go.
    if (!isForSale(item)) item_for_buy = nullptr;
    return false;
  }
  // The entry only shows the purchase (it shrinks away, or the shop flies its icon off).
  onItemBought(*entry);
  entry->Sold();
  MenuSelector* goods = itemsy();
  if (goods && goods->isLastItem()) {
    // A sold-out category leaves the category strip.
    if (MenuSelector* k = kategorie())
      if (MenuSelectorItem* selected = k->getSelection()) selected->DeleteItem();
  }
  // Read from the strip's own list, which in the shop holds only items for sale. BuyOffered() has
  // to count the catalogue instead, because its strip also shows owned items.
  if (goods && goods->itemsy_selectora.empty()) achievements::CategorySoldOut(category);
  item_for_buy = nullptr;
  return true;
}

void Inventory::OfferItem(MenuSelectorItem* entry) {
  if (!entry || !entry->material) return;
  Materialy& item = *entry->material;
  if (!isForSale(item)) {
    // Bought meanwhile (in the shop): the strip shows it owned again.
    refillOffers();
    return;
  }
  const std::string price = std::to_string(item.Cena);
  if (SaveGame::getKapucha() < item.Cena) {
    ConfirmDialog::tell("ID_STRIP_TOO_DEAR", price);
    return;
  }
  // The answer comes later, when the strip or this inventory may be gone. The callback therefore
  // keeps only the id and finds both the inventory and the item again; BuyItem() then repeats the
  // ownership and balance checks.
  const int id = item.id;
  ConfirmDialog::ask(
      "ID_STRIP_BUY", "ID_STRIP_BUY_YES",
      [id] {
        if (Inventory* inventory = Inventory::instance) inventory->BuyOffered(id);
      },
      price);
}

bool Inventory::BuyOffered(int item_id) {
  Materialy* item = getInventoryItemByID(item_id);
  if (!item || !BuyItem(*item)) return false;
  // The category's last item for sale: it is sold out, as the shop would say.
  bool more = false;
  // Counted after the purchase, so the item just bought is no longer for sale: if it was the last
  // one, the count is 0 and the category is reported as sold out.
  for (WzorekCategory* c : categories())
    if (c->Kategoria == item->Kategoria && GetShopItemsNo(c->items()) > 0) more = true;
  if (!more) achievements::CategorySoldOut(item->Kategoria);
  // Listed again with the item owned, in its place, and put on the pot.
  refillOffers();
  if (MenuSelector* i = itemsy())
    for (MenuSelectorItem* e : i->itemsy_selectora)
      if (e->material == item) {
        // The loop ends right after the tap, so it does not go on over a list the tap could have
        // changed.
        i->Tap(e);
        break;
      }
  return true;
}

// ---- mail -----------------------------------------------------------------------

void Inventory::UpdateCurrentMail() {
  InventoryMailPort* box = InventoryMailPort::current();
  if (!box) {
    current_mail = nullptr;
    return;
  }
  // The list is built before it is counted, since the position below is limited by that count.
  box->createMailList();
  const int count = box->getMailsNo();
  // With no mail received yet the newest-mail position stays 0 (a clamp into
  // 0 .. count - 1 would store -1).
  const int max = count > 0 ? std::clamp(SaveGame::MaxMail(), 0, count - 1) : 0;
  // The limited position is written back: a stored 7 with 5 mails becomes 4.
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
  // Out of range positions move to the nearest mail: with 5 mails, 9 gives the one at 4 and -1 the
  // one at 0. With no mails, position 0 is still asked for and the port decides what comes back.
  return box->getMail(count > 0 ? std::clamp(position, 0, count - 1) : 0);
}

}  // namespace glz
