#pragma once
// The shop page: a category strip above, the goods of the chosen category
// below, a coin counter that rolls toward the balance and a Buy button shown
// only while an affordable item is chosen. The menu sends "OpenShop" to the
// page when it enters the shop; the Buy button (button id Buy) reaches
// Inventory::BuySelectedItem through the menu's button handling.
//
// A purchase flies: Flyer, a quad of the page, takes the bought item's icon
// from its entry up to the tab of its category in the category strip
// (arcing over, shrinking into the tab) while the entry leaves the goods.
//
// ShopPage hides the Buy button by sending it "TurnOff" (the button hides
// itself) and shows it by activating it with its children; ControlTouchPage
// sets the button's active state directly.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class MenuSelector;
class MenuSelectorItem;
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
  GameObject* Flyer = nullptr;  // hidden between flights; its material shows the icon
  float FlightSeconds = 0.6f;
  float FlightArc = 0.6f;       // how far the flight's top passes above the straight line
  float FlightEndScale = 0.45f; // the flyer's size in the tab, of its size at the start

  // The refresh runs every second frame, the first time on the fifth.
  static constexpr int kFirstRefresh = 5;
  static constexpr int kRefreshPeriod = 2;

  void OpenShop();

  // A flight is under way; where it lands (world position).
  bool flying() const { return flight_ >= 0; }
  Vector3 flightTarget() const { return to_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // One refresh: Buy button, rolling coin value, counter text.
  void Refresh();

protected:
  virtual void showBuyButton(bool show);

private:
  void onBought(MenuSelectorItem& entry);
  void flightStep();

  int shown_ = -1;  // coins the counter text shows now
  float flight_ = -1;  // seconds into the flight; below 0: none
  Vector3 from_{0, 0, 0}, to_{0, 0, 0};
  Vector3 flyer_scale_{1, 1, 1};
  int bought_ = 0;  // onItemBought connection
};

class ControlTouchPage : public ShopPage {
  GLZ_COMPONENT(ControlTouchPage)

protected:
  void showBuyButton(bool show) override;
};

}  // namespace glz
