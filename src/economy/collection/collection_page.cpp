/*
 * Switches the page's buttons on and off and runs the warning for a full collection. Page messages
 * and the order module's two events decide the buttons, while the saved pot count against the
 * capacity decides the warning. Changes of the full state pass through setFull(), whose flag tells
 * update() whether to pulse. The order events are tied to the object that owns them, so connecting
 * again to the same module does nothing. Two small components complete it: an alert that destroys
 * itself after a delay, and a link that forwards menu calls to a selector.
 */
#include "economy/collection/collection_page.h"

#include <cmath>

#include "mail/order_preview.h"
#include "persistence/save_game.h"
#include "platform/core/scene.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "services/achievements.h"
#include "text/text_settings.h"
#include "widgets/fast_gui_texture.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(CollectionPage, Component) {
  t.field("SellButton", &CollectionPage::SellButton);
  t.field("MenuButton", &CollectionPage::MenuButton);
  t.field("PhotoButton", &CollectionPage::PhotoButton);
  t.field("PrintButton", &CollectionPage::PrintButton);
  t.field("PortalButton", &CollectionPage::PortalButton);
  t.field("SendOrderButton", &CollectionPage::SendOrderButton);
  t.field("DestroyButton", &CollectionPage::DestroyButton);
  t.field("CreateButton", &CollectionPage::CreateButton);
  t.field("is_collection_full", &CollectionPage::is_collection_full);
  t.field("comunity_login", &CollectionPage::comunity_login);
  t.method("onWlotStart", &CollectionPage::onWlotStart);
  t.method("onWlotEnd", &CollectionPage::onWlotEnd);
  t.method("onSendOrder", &CollectionPage::onSendOrder);
  t.method("onOrderSent", &CollectionPage::onOrderSent);
  t.method("FullCheck", &CollectionPage::FullCheck);
}

// The name registered here is the one start() hands to invoke() as a string, so renaming the
// method means changing both.
GLZ_REGISTER(CollectionFullAlert, Component) { t.method("DestroyMe", &CollectionFullAlert::DestroyMe); }

GLZ_REGISTER(CollectionSelectorLink, Component) { t.field("Selector", &CollectionSelectorLink::Selector); }

namespace {

// Takes null for a button the scene does not have, and leaves an object alone that is already in
// the wanted state.
void show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

// A quad on the button itself wins over one in its children.
FastGUITextureC* quadOf(GameObject* button) {
  if (!button) return nullptr;
  if (auto* q = button->getComponent<FastGUITextureC>()) return q;
  return button->getComponentInChildren<FastGUITextureC>(true);
}

// The pulse of the Sell and Destroy buttons while the collection is full.
constexpr float kPulseSpeed = 6.0f;

// The scene's order preview as the page's order module.
class PreviewOrders final : public CollectionOrders {
public:
  bool shouldBeActive() override { return OrderPreview::instance && OrderPreview::instance->shouldBeActive(); }
  void ActivateSendOrder() override {
    if (OrderPreview::instance) OrderPreview::instance->ActivateSendOrder();
  }
  // Neither event getter tests the instance: collectionOrders() hands this adapter out only while
  // an OrderPreview exists, so call them straight after asking it.
  Signal<>& sendOrderEvent() override { return OrderPreview::instance->onSendOrder; }
  Signal<>& orderSentEvent() override { return OrderPreview::instance->onOrderSent; }
  const void* eventsOwner() const override { return OrderPreview::instance; }
};

}  // namespace

// A registered port goes before the scene's preview. The static adapter keeps no pointer of its
// own and reads OrderPreview::instance at each call, so it can outlive any one preview.
CollectionOrders* collectionOrders() {
  if (CollectionOrderPort* port = CollectionOrderPort::current()) return port;
  static PreviewOrders preview;
  return OrderPreview::instance ? &preview : nullptr;
}

// Without a store the comparison is 0 >= 2, so the collection does not count as full.
int CollectionPage::savedPots() { return SaveGame::instance ? SaveGame::instance->getSavedDzbaneksNo() : 0; }
int CollectionPage::capacity() { return SaveGame::instance ? SaveGame::instance->MaxDzbaneksNo : 2; }

// The caption's design text id is taken before anything can change it (the
// caption itself would otherwise remember the full warning as its original
// when this page's first check runs before the caption starts).
void CollectionPage::awake() {
  if (CreateButton) create_text_id_ = CreateButton->textID;
}

void CollectionPage::onEnable() { connectOrders(); }
void CollectionPage::onDisable() { disconnectOrders(); }

void CollectionPage::start() {
  sell_button = quadOf(SellButton);
  destroy_button = quadOf(DestroyButton);
  connectOrders();  // the order module may have been made after this page
  FullCheck();
}

void CollectionPage::connectOrders() {
  CollectionOrders* orders = collectionOrders();
  // The same owner means the listeners are already in place. This lets both onEnable() and start()
  // call here without each event being handled twice.
  if (!orders || orders->eventsOwner() == orders_owner_) return;
  disconnectOrders();
  orders_owner_ = orders->eventsOwner();
  send_event_ = &orders->sendOrderEvent();
  sent_event_ = &orders->orderSentEvent();
  send_connection_ = send_event_->connect([this] { onSendOrder(); });
  sent_connection_ = sent_event_->connect([this] { onOrderSent(); });
}

void CollectionPage::disconnectOrders() {
  // Only while that order module still exists: one destroyed first took its
  // events, and the listeners on them, with it.
  CollectionOrders* orders = collectionOrders();
  if (orders_owner_ && orders && orders->eventsOwner() == orders_owner_) {
    send_event_->disconnect(send_connection_);
    sent_event_->disconnect(sent_connection_);
  }
  // Forgetting the owner is what lets connectOrders() connect again when the page is next enabled.
  orders_owner_ = nullptr;
  send_event_ = sent_event_ = nullptr;
  send_connection_ = sent_connection_ = 0;
}

void CollectionPage::setFull(bool full) {
  is_collection_full = full;
  // caption_full_ tracks what the caption shows, apart from the flag, so the text id is set only
  // when it changes. The flag is updated even without a caption, because update() depends on it.
  if (!CreateButton || caption_full_ == full) return;
  caption_full_ = full;
  CreateButton->setNewTextID(full ? std::string(kFullTextID) : create_text_id_);
}

// Full starts at equality: with room for 2 pots, the second one makes it full.
void CollectionPage::FullCheck() { setFull(savedPots() >= capacity()); }

void CollectionPage::onWlotStart() {
  CollectionOrders* orders = collectionOrders();
  show(SendOrderButton, orders && orders->shouldBeActive());
  // Publishing goes to the community portal; a build without its address
  // would offer a button that leads nowhere.
  // Nor while it does not answer (the facade's flag follows the portal's checks).
  const GameCenterObject* gc = GameCenterObject::instance;
  // A missing GameCenterObject does not hide the button; only one that reports no reachability
  // does.
  show(PortalButton, Desktop::isWebAddress(Settings::get(kPortalUrlKey)) && (!gc || gc->internetReachability));
  show(PrintButton, SceneManager::sceneExists(kPrintShopScene));
  // Must come before the Destroy button is decided, so that the visit which first finds the
  // collection full already shows it.
  if (savedPots() >= capacity()) SaveGame::DeleteEnabled(1);
  show(DestroyButton, SaveGame::DeleteEnabled() == 1);
}

void CollectionPage::onWlotEnd() {
  if (CollectionOrders* orders = collectionOrders()) orders->ActivateSendOrder();
  FullCheck();
  achievements::CollectionShown(savedPots(), capacity());
}

void CollectionPage::onSendOrder() {
  if (SellButton) SellButton->broadcastMessage("resetSliderPos");
  for (GameObject* o : {SellButton, MenuButton, PhotoButton, PortalButton, PrintButton, SendOrderButton, DestroyButton})
    show(o, false);
}

// Print, Send and Destroy are decided afresh instead of being put back as they were, since the
// order may no longer be open after sending.
void CollectionPage::onOrderSent() {
  for (GameObject* o : {SellButton, MenuButton, PhotoButton}) show(o, true);
  show(PrintButton, SceneManager::sceneExists(kPrintShopScene));
  CollectionOrders* orders = collectionOrders();
  show(SendOrderButton, orders && orders->shouldBeActive());
  show(DestroyButton, SaveGame::DeleteEnabled() == 1);
}

void CollectionPage::update() {
  if (!is_collection_full) return;
  // This only ends the warning; FullCheck() starts it. The quads go back to 1 first, because once
  // the flag is cleared update() returns early and they would stay at a value from mid-pulse.
  if (savedPots() < capacity()) {
    if (sell_button) sell_button->UpdateColors(1);
    if (destroy_button) destroy_button->UpdateColors(1);
    setFull(false);
    return;
  }
  // Maps the sine from -1 .. 1 to 0 .. 1. At 6 radians per second one pulse takes about 1.05
  // seconds.
  const float a = 0.5f + 0.5f * std::sin(kPulseSpeed * Time::time());
  if (sell_button) sell_button->UpdateColors(a);
  if (destroy_button) destroy_button->UpdateColors(a);
}

// ---- the alert ----------------------------------------------------------------------

void CollectionFullAlert::start() { invoke("DestroyMe", kLifetime); }
void CollectionFullAlert::DestroyMe() { GameObject::destroy(&gameObject()); }

// ---- the selector link -----------------------------------------------------------------

void CollectionSelectorLink::awake() {
  if (!Selector) Selector = getComponent<MenuSelector>();
}

// Looks on this object again when Selector is unset, which covers calls that arrive before
// awake(). Being const, it does not store what it finds.
MenuSelector* CollectionSelectorLink::selector() const { return Selector ? Selector : getComponent<MenuSelector>(); }

void CollectionSelectorLink::ClearSelector() {
  if (MenuSelector* s = selector()) s->ClearSelector();
}

void CollectionSelectorLink::AddCollectionItem(int save_id) {
  if (MenuSelector* s = selector()) s->AddCollectionItem(save_id);
}

void CollectionSelectorLink::manualSelectCollectionItem(int save_id) {
  if (MenuSelector* s = selector()) s->manualSelectCollectionItem(save_id);
}

// Gives -1 when there is no selector to ask.
int CollectionSelectorLink::SelectionId() const {
  const MenuSelector* s = selector();
  return s ? s->getSelectionID() : -1;
}

}  // namespace glz
