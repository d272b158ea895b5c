#pragma once
// The shop page: a category strip above, the goods of the chosen category
// below, a coin counter that rolls toward the balance and a Buy button shown
// only while an affordable item is chosen. The menu sends "OpenShop" to the
// page when it enters the shop; the Buy button (button id Buy) reaches
// Inventory::BuySelectedItem through the menu's button handling.
//
// ShopPage hides the Buy button by sending it "TurnOff" (the button hides
// itself) and shows it by activating it with its children; ControlTouchPage
// sets the button's active state directly.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class MenuSelector;
class TextMesh;

class ShopPage : public Component {
  GLZ_COMPONENT(ShopPage)
public:
  MenuSelector* SelektorKategori = nullptr;
  MenuSelector* SelektorItemsow = nullptr;
  GameObject* BuyButton = nullptr;
  TextMesh* Money = nullptr;  // its design text is the format, {0} = the coins
  std::string orginal_money_text;
  int updater = 5;
  float kapucha = 0;

  // The refresh runs every second frame, the first time on the fifth.
  static constexpr int kFirstRefresh = 5;
  static constexpr int kRefreshPeriod = 2;

  void OpenShop();

  void awake() override;
  void start() override;
  void update() override;

  // One refresh: Buy button, rolling coin value, counter text.
  void Refresh();

protected:
  virtual void showBuyButton(bool show);

private:
  int shown_ = -1;  // coins the counter text shows now
};

class ControlTouchPage : public ShopPage {
  GLZ_COMPONENT(ControlTouchPage)

protected:
  void showBuyButton(bool show) override;
};

}  // namespace glz
