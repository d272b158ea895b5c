#include "economy/shop_page.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "decoration/materialy.h"
#include "economy/inventory.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "text/text_format.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(ShopPage, Component) {
  t.field("SelektorKategori", &ShopPage::SelektorKategori);
  t.field("SelektorItemsow", &ShopPage::SelektorItemsow);
  t.field("BuyButton", &ShopPage::BuyButton);
  t.field("Money", &ShopPage::Money);
  t.field("Flyer", &ShopPage::Flyer);
  t.field("FlightSeconds", &ShopPage::FlightSeconds);
  t.field("FlightArc", &ShopPage::FlightArc);
  t.field("FlightEndScale", &ShopPage::FlightEndScale);
  t.method("OpenShop", &ShopPage::OpenShop);
}

GLZ_REGISTER(ControlTouchPage, ShopPage) {}

void ShopPage::awake() {
  orginal_money_text = Money ? Money->text : std::string("{0}");
  updater = kFirstRefresh;
  if (Flyer) {
    flyer_scale_ = Flyer->transform().localScale();
    Flyer->setActive(false);
  }
  bought_ = Inventory::onItemBought.connect([this](MenuSelectorItem& entry) { onBought(entry); });
}

void ShopPage::onDestroy() { Inventory::onItemBought.disconnect(bought_); }

void ShopPage::onBought(MenuSelectorItem& entry) {
  if (!Flyer) return;
  // The tab the goods were chosen from; a sold-out category's tab is still
  // there to fly into while it shrinks away.
  MenuSelectorItem* tab = SelektorKategori ? SelektorKategori->getSelection() : nullptr;
  if (SelektorKategori && entry.material && (!tab || tab->category != entry.material->Kategoria))
    for (MenuSelectorItem* t : SelektorKategori->itemsy_selectora)
      if (t && t->category == entry.material->Kategoria) tab = t;
  from_ = entry.transform().position();
  to_ = tab ? tab->transform().position() : (Money ? Money->transform().position() : from_);
  // The flyer keeps its depth in front of both strips.
  const float depth = Flyer->transform().position().z;
  from_.z = to_.z = depth;
  if (Renderer* icon = entry.getComponent<Renderer>())
    if (Renderer* r = Flyer->getComponent<Renderer>()) {
      std::shared_ptr<Material> m = r->material();
      if (std::shared_ptr<Material> own = icon->material(); m && own) m->setMainTexture(own->mainTexture());
    }
  // The icon leaves with the flyer instead of shrinking where it stood (an
  // entry shrunk to nothing is gone in its next frame).
  entry.transform().setLocalScale(Vector3(0.0f));
  flight_ = 0;
  Flyer->setActive(true);
  flightStep();
}

void ShopPage::flightStep() {
  const float t = std::min(1.0f, flight_ / std::max(0.05f, FlightSeconds));
  // Eases in and out along a curve over the straight line.
  const float s = t * t * (3 - 2 * t);
  Vector3 p = Lerp(from_, to_, s);
  p.y += FlightArc * 4 * s * (1 - s);
  Transform& f = Flyer->transform();
  f.setPosition(p);
  f.setLocalScale(flyer_scale_ * Lerp(1.0f, FlightEndScale, s));
  if (t >= 1) {
    flight_ = -1;
    Flyer->setActive(false);
  }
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
  if (flight_ >= 0 && Flyer) {
    flight_ += Time::deltaTime();
    flightStep();
  }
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
