/*
 * Binds the page's two strips to the inventory and, on a frame countdown, brings the Buy button
 * and coin counter in line with the current choice and balance. It polls rather than listens, so
 * purchases and new choices show at the next refresh.
 */
#include "economy/shop_page.h"

#include <cmath>

#include "decoration/materialy.h"
#include "economy/inventory.h"
#include "persistence/save_game.h"
#include "platform/text/text_mesh.h"
#include "text/text_format.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(ShopPage, Component) {
  t.field("SelektorKategori", &ShopPage::SelektorKategori);
  t.field("SelektorItemsow", &ShopPage::SelektorItemsow);
  t.field("BuyButton", &ShopPage::BuyButton);
  t.field("Money", &ShopPage::Money);
  t.method("OpenShop", &ShopPage::OpenShop);
}

GLZ_REGISTER(ControlTouchPage, ShopPage) {}

void ShopPage::awake() {
  // Must be read before the first refresh overwrites the text, or the format would be lost.
  orginal_money_text = Money ? Money->text : std::string("{0}");
  updater = kFirstRefresh;
}

// Starts at the balance, so the counter does not roll up from zero.
void ShopPage::start() { kapucha = float(SaveGame::getKapucha()); }

void ShopPage::OpenShop() {
  Inventory* inventory = Inventory::instance;
  if (!inventory) return;
  inventory->SetSelectors(SelektorKategori, SelektorItemsow);
  inventory->ShopFillCategorySelector();
}

void ShopPage::update() {
  if (--updater > 0) return;
  updater = kRefreshPeriod;
  Refresh();
}

namespace {
void activateAll(GameObject& o) {
  o.setActive(true);
  for (Transform* child : o.transform().children()) activateAll(child->gameObject());
}
}  // namespace

void ShopPage::showBuyButton(bool show) {
  if (!BuyButton) return;
  if (show) activateAll(*BuyButton);
  else BuyButton->broadcastMessage("TurnOff");
}

void ControlTouchPage::showBuyButton(bool show) {
  if (BuyButton) BuyButton->setActive(show);
}

void ShopPage::Refresh() {
  const int balance = SaveGame::getKapucha();
  const MenuSelectorItem* chosen = Inventory::instance ? Inventory::instance->getItemToBuy() : nullptr;
  // Without an inventory nothing is chosen and the button is hidden.
  showBuyButton(chosen && chosen->material && balance >= chosen->material->Cena);

  kapucha = Lerp(kapucha, float(balance), 0.2f);
  // From 100 toward 200 the value goes 120, 136, 148.8. Without this snap, truncation could leave
  // the counter showing 199.
  if (std::fabs(kapucha - float(balance)) <= 1.0f) kapucha = float(balance);
  const int shown = int(kapucha);
  // The text is rebuilt only when the number changes (no allocation while it rests).
  if (Money && shown != shown_) {
    // Starting at -1 lets a balance of 0 be written too.
    shown_ = shown;
    Money->text = formatText(orginal_money_text, std::to_string(shown));
  }
}

}  // namespace glz
