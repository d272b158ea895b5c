#pragma once
// The collection page: the player's saved pots in an item selector above the
// wheel, with the actions for the selected pot (auction, send to the
// ordering customer, photograph, print, share, destroy, back to the menu).
// CollectionPage decides which of those buttons show, hides them while an
// order is being sent, and warns while the collection is full: the page's
// create caption reads "ID_COLLECTION_FULL" and the Sell and Destroy buttons
// pulse until a slot is free again. The buttons' actions belong to the
// menu's per-state handling.
//
// The Destroy button appears only once the page has been reached with a
// full collection ("DeleteEnabled" = 1, which never goes back to 0).
#include <string>

#include "controls/menu_ports.h"
#include "platform/core/engine.h"
#include "platform/core/registered_port.h"

namespace glz {

class FastGUITextureC;
class MenuSelector;
class TextSettings;

// The order module (the order preview) as the collection page reaches it:
// a component that registers as CollectionOrderPort, else the scene's
// OrderPreview. With neither the Send button stays hidden.
class CollectionOrders {
public:
  // An order is open and the selected pot may be sent.
  virtual bool shouldBeActive() = 0;
  virtual void ActivateSendOrder() = 0;
  // Raised when sending starts and when it has finished.
  virtual Signal<>& sendOrderEvent() = 0;
  virtual Signal<>& orderSentEvent() = 0;
  // The object that owns the two events (they go when it goes).
  virtual const void* eventsOwner() const = 0;

protected:
  CollectionOrders() = default;
  virtual ~CollectionOrders() = default;
};

class CollectionOrderPort : public RegisteredPort<CollectionOrderPort>, public CollectionOrders {
public:
  const void* eventsOwner() const override { return this; }

protected:
  CollectionOrderPort() = default;
  ~CollectionOrderPort() override = default;
};

// The order module the page talks to now (see CollectionOrders); null when none.
CollectionOrders* collectionOrders();

class CollectionPage : public Component {
  GLZ_COMPONENT(CollectionPage)
public:
  static constexpr const char* kFullTextID = "ID_COLLECTION_FULL";

  // ---- scene links ----
  GameObject* SellButton = nullptr;       // Auction
  GameObject* MenuButton = nullptr;       // back to the main menu
  GameObject* PhotoButton = nullptr;      // Gallery
  GameObject* PrintButton = nullptr;      // PrintShop
  GameObject* PortalButton = nullptr;     // Comunity
  static constexpr const char* kPortalUrlKey = "portal.base_url";
  // The 3D print button leads to this scene; a build without it offers no print.
  static constexpr const char* kPrintShopScene = "GlazelyShopMobile";
  GameObject* SendOrderButton = nullptr;  // SellOrdered
  GameObject* DestroyButton = nullptr;    // DestroyPot
  TextSettings* CreateButton = nullptr;   // the caption that turns into the full warning

  // ---- state ----
  FastGUITextureC* sell_button = nullptr;     // quads that pulse while full
  FastGUITextureC* destroy_button = nullptr;
  bool is_collection_full = false;
  // The community sign-in runs from this page; the menu ignores presses meanwhile.
  bool comunity_login = false;

  // ---- page messages ----
  void onWlotStart();
  void onWlotEnd();
  // ---- order events ----
  void onSendOrder();
  void onOrderSent();
  // The full check: caption and is_collection_full from the pot count.
  void FullCheck();

  // Saved pots and capacity as the game-state store has them (0 and 2 without one).
  static int savedPots();
  static int capacity();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

private:
  void setFull(bool full);
  void connectOrders();
  void disconnectOrders();

  std::string create_text_id_;  // the caption's text id as designed
  bool caption_full_ = false;
  const void* orders_owner_ = nullptr;  // whose events the page listens to
  Signal<>* send_event_ = nullptr;
  Signal<>* sent_event_ = nullptr;
  int send_connection_ = 0;
  int sent_connection_ = 0;
};

// A small alert that removes its own object one second after it starts.
class CollectionFullAlert : public Component {
  GLZ_COMPONENT(CollectionFullAlert)
public:
  static constexpr float kLifetime = 1.0f;
  void start() override;
  void DestroyMe();
};

// On the collection page's item selector: the selector as the menu drives it
// when it opens the collection (fill, preselect, read the selection).
class CollectionSelectorLink : public Component, public CollectionSelectorPort {
  GLZ_COMPONENT(CollectionSelectorLink)
public:
  MenuSelector* Selector = nullptr;  // none: the selector on this object

  void ClearSelector() override;
  void AddCollectionItem(int save_id) override;
  void manualSelectCollectionItem(int save_id) override;
  int SelectionId() const override;
  MenuSelector* selector() const;

  void awake() override;
};

}  // namespace glz
