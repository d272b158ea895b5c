#pragma once
// Inventory: the game's catalogue manager. It holds the catalogue of
// decoration goods as an ordered list of categories (the last one is the
// general pattern category), answers lookups by item id for everything that
// rebuilds a pot from its record, decides what the player owns, fills the item
// selectors for decorating and for the shop, carries out purchases and reports
// the purchase achievements. It also gives access to the customer mailbox.
//
// Ownership: an item is owned when its "ItemKupiony<id>" key is 1 or it is
// free (price 0); free items are the starter goods, never offered in the shop.
// An item is for sale when it is not bought and has a price.
//
// Fills do nothing for a strip that is not bound (SetSelectors).
#include <string>
#include <vector>

#include "controls/selector_ports.h"
#include "decoration/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/registered_port.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

class Email;  // a catalogue mail (mail subsystem)

// The mailbox as the inventory reaches it; implemented by MailBox.
class InventoryMailPort : public RegisteredPort<InventoryMailPort> {
public:
  // Builds the received list once (while it is empty).
  virtual void createMailList() = 0;
  virtual int getMailsNo() = 0;
  // The mail at a position of the received list (its own fallbacks apply).
  virtual Email* getMail(int position) = 0;

protected:
  InventoryMailPort() = default;
  ~InventoryMailPort() override = default;
};

class Inventory : public Component, public Manager<Inventory>, public SelectorInventoryPort {
  GLZ_COMPONENT(Inventory)
public:
  // ---- designer values ----
  // The clay of a pot that names no valid one; none: the catalogue's item 11.
  Materialy* DefaultGlina = nullptr;
  // The catalogue's categories; none authored: those of Katalog, in order.
  std::vector<WzorekCategory*> Kategorie;
  Catalogue* Katalog = nullptr;

  // ---- state ----
  MenuSelector* ShopSelektorKategori = nullptr;
  MenuSelector* ShopSelektorItemsow = nullptr;
  MenuSelectorItem* item_for_buy = nullptr;
  MenuSelectorItem* item_in_collection = nullptr;
  Email* current_mail = nullptr;

  // Counter keys of the purchases (game-state store).
  static constexpr const char* kFarbyNo = "FarbyNo";
  static constexpr const char* kWzorkiNo = "WzorkiNo";
  static constexpr const char* kOrnamentsNo = "OrnamentsNo";

  const std::vector<WzorekCategory*>& categories();
  // The general pattern category (the last one); null for an empty catalogue.
  WzorekCategory* generalCategory();
  Materialy* defaultGlina();

  // ---- ownership ----
  static bool isBought(const Materialy& item);
  static bool isOwned(const Materialy& item);
  static bool isForSale(const Materialy& item);

  // ---- lookups ----
  // First item in catalogue order with this id; null when absent.
  Materialy* getInventoryItemByID(int id);
  // Category of the first category listing the id; Farby when absent.
  ShopCategory getWzorekFamilyByID(int id);

  // ---- fills ----
  void SetSelectors(MenuSelector* kategorie, MenuSelector* itemsy);
  void ShopFillCategorySelector();
  int GetShopItemsNo(const std::vector<Materialy*>& mats) const;
  void SelectCategory(MenuSelectorItem* button) override;
  void PaintingFillCategorySelector();
  void FillWzorkiSelector() override;
  void FillColorsSelector();
  void FillOrnamentsSelector();
  void FillGlinkiSelector();
  void FillSelector(const std::vector<Materialy*>& mats);
  // The owned items of `mats` and, between them in catalogue order, the ones
  // for sale (with their price; a tap offers to buy them there).
  void FillSelectorWithOffers(const std::vector<Materialy*>& mats);
  bool isMaterialTypeInInventory(const std::vector<Materialy*>& mats) const;

  // ---- choices ----
  void SetItemToBuy(MenuSelectorItem* item) override { item_for_buy = item; }
  // A tap on an item for sale on the clay or handle strip: the player is
  // asked to buy it for its price (or told it costs more than they have).
  // Yes buys it (BuyItem), lists the strip again with it owned and puts it
  // on the pot.
  void OfferItem(MenuSelectorItem* item) override;
  MenuSelectorItem* getItemToBuy() const { return item_for_buy; }
  void SetCollectionItem(MenuSelectorItem* item) override { item_in_collection = item; }
  MenuSelectorItem* getCollectionItem() const { return item_in_collection; }
  void forgetEntry(MenuSelectorItem* item) override;

  // Buys the chosen shop entry: the one place a purchase happens. It checks
  // the price against the balance, takes it off the coins, stores the item
  // as bought (SaveGame::setItemBought), counts it, and has the entry show
  // the sale. Returns whether anything was bought: not when nothing is
  // chosen, the choice is already owned, or the balance cannot pay for it.
  bool BuySelectedItem();
  // The purchase itself, for both ways of buying: takes exactly the price
  // off the coins once, stores the item as bought and counts it. False (and
  // nothing changed) when the item is not for sale or the balance is short.
  bool BuyItem(Materialy& item);
  // Buys an item offered on a decorating strip (by id: the entry may be gone
  // by the time the player answers) and shows it owned and chosen there.
  bool BuyOffered(int item_id);
  // Raised by a purchase with the bought entry, after the coins were taken
  // and before the entry leaves its strip (the shop flies its icon away).
  static inline Signal<MenuSelectorItem&> onItemBought;
  // The message form (the Buy button's handler may call it by name).
  void BuySelected() { BuySelectedItem(); }

  // ---- mail ----
  void UpdateCurrentMail();
  int getMailNo();
  // The mail at a position of the received list, the position clamped to it.
  Email* getMail(int position);

  void awake() override;
  void start() override;

private:
  MenuSelector* kategorie() const;
  MenuSelector* itemsy() const;
  void fillSpecial(ShopCategory category, const char* caption, bool offers);
  void refillOffers();

  // The strip that lists goods with the owned items (clays, handles): its
  // category while it is shown, None otherwise.
  ShopCategory offer_category_ = ShopCategory::None;

  bool collected_ = false;
};

}  // namespace glz
