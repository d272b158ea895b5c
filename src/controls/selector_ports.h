#pragma once
// What a tap on a selector entry asks of the rest of the game. The selector
// sits below the pot controller, the wheel and the inventory, so it reaches
// them through these ports; each is implemented by that component (Picker,
// PotterWheel, Inventory). With no implementation in the scene the call is
// skipped.
#include "platform/core/registered_port.h"

namespace glz {

class Materialy;
class MenuSelectorItem;

// The pot controller (Picker).
class SelectorPotPort : public RegisteredPort<SelectorPotPort> {
public:
  // A clay, paint, pattern or handle shape was picked; null: nothing is chosen.
  virtual void onSelectorButton(Materialy* item) = 0;
  // The strip was emptied: cached pictures of its items may go.
  virtual void ClearMemory() = 0;

protected:
  SelectorPotPort() = default;
  ~SelectorPotPort() override = default;
};

// The potter's wheel: swaps the pot on it for the scheduled collection pot.
class SelectorWheelPort : public RegisteredPort<SelectorWheelPort> {
public:
  virtual void PodmienDzbanekKolekcja() = 0;

protected:
  SelectorWheelPort() = default;
  ~SelectorWheelPort() override = default;
};

// The catalogue manager (Inventory).
class SelectorInventoryPort : public RegisteredPort<SelectorInventoryPort> {
public:
  // A shop category was tapped: list its goods.
  virtual void SelectCategory(MenuSelectorItem* button) = 0;
  // A pattern category was chosen while decorating: refill the pattern strip.
  virtual void FillWzorkiSelector() = 0;
  virtual void SetItemToBuy(MenuSelectorItem* item) = 0;
  // An item for sale was tapped on a decorating strip: offer to buy it.
  virtual void OfferItem(MenuSelectorItem* item) = 0;
  virtual void SetCollectionItem(MenuSelectorItem* item) = 0;
  // An entry is being destroyed; references to it must go.
  virtual void forgetEntry(MenuSelectorItem* item) = 0;

protected:
  SelectorInventoryPort() = default;
  ~SelectorInventoryPort() override = default;
};

}  // namespace glz
