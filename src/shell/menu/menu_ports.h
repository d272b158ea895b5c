#pragma once
// What the menu reaches beyond the shell, as ports that later components
// implement (the implementation registers itself on construction; none reads
// as null and the menu skips that step):
//   TutorialReportPort      the button guide, told of every accepted press
//   CollectionSelectorPort  the item selector of the collection page
//   OrderPreviewMenuPort    the order preview of the current customer mail
// and the pot controller, reached through the store's PotControllerPort plus
// its methods by name (Wypal, EnableDemoMode), so the shell needs no link to it.
#include <string_view>

#include "controls/buttons.h"
#include "persistence/collection_selector_sink.h"
#include "persistence/pot_controller_port.h"
#include "platform/core/component.h"
#include "platform/core/registered_port.h"

namespace glz {

class TutorialReportPort : public RegisteredPort<TutorialReportPort> {
public:
  virtual void ReportButton(Buttons pressed_button) = 0;

protected:
  TutorialReportPort() = default;
  ~TutorialReportPort() override = default;
};

// Found among the collection page's children (a component that derives from it).
class CollectionSelectorPort : public CollectionSelectorSink {
public:
  virtual void manualSelectCollectionItem(int save_id) = 0;
  // The slot id of the selected entry (-1 when nothing is selected).
  virtual int SelectionId() const = 0;
};

class OrderPreviewMenuPort : public RegisteredPort<OrderPreviewMenuPort> {
public:
  virtual void UpdatePhoto() = 0;
  virtual void ActivateOrder() = 0;
  virtual void DeactivateOrder() = 0;
  // The collection's selector, whose selection is the pot to be sent.
  virtual void SetCollectionSelector(CollectionSelectorPort* selector) = 0;
  // Clears order_sent (an order was sent during the last collection visit).
  virtual void ClearOrderSent() = 0;

protected:
  OrderPreviewMenuPort() = default;
  ~OrderPreviewMenuPort() override = default;
};

// The pot controller as a component, for its methods by name; null when the
// scene has none.
inline Component* PotControllerComponent() { return dynamic_cast<Component*>(PotControllerPort::current()); }

// Calls a method of the pot controller by name; false when there is none.
inline bool CallPotController(std::string_view method, const MessageArg& arg = {}) {
  Component* c = PotControllerComponent();
  return c && c->callMethod(method, arg);
}

}  // namespace glz
