#pragma once
// The workshop menu and what it reaches, as ports, so that neither the menu
// nor the layers below it need to name each other's classes (the
// implementation registers itself on construction; none reads as null and
// the caller skips that step):
//   WorkshopMenuPort        the workshop's menu controller (GameMenu) as the
//                           room, the pages and the painting strip see it
//   TutorialReportPort      the button guide, told of every accepted press
//   CollectionSelectorPort  the item selector of the collection page
//   OrderPreviewMenuPort    the order preview of the current customer mail
//   MailProgressionPort     the mailbox's step on every main-menu arrival
//   CurrentMailPort         the inventory's move to the current mail
// and the pot controller, reached through the store's PotControllerPort plus
// its methods by name (Wypal, EnableDemoMode), so the menu needs no link to it.
#include <string_view>

#include "controls/buttons.h"
#include "persistence/collection_selector_sink.h"
#include "persistence/pot_controller_port.h"
#include "platform/core/component.h"
#include "platform/core/registered_port.h"

namespace glz {

class MenuPage;

// Set to 1 by the studio when it goes back: the workshop then starts in the
// collection instead of the main menu.
inline constexpr const char* kStartInCollectionKey = "Start In Collection";

class WorkshopMenuPort : public RegisteredPort<WorkshopMenuPort> {
public:
  // A press, as if a control of that value had been tapped.
  virtual void HandleButton(Buttons id) = 0;
  // The page on screen, or null.
  virtual MenuPage* activePage() const = 0;
  virtual bool isQuestActive() const = 0;
  virtual void SwitchToMainMenu() = 0;
  // The collection (the main menu when it is empty).
  virtual void SwitchToCollection() = 0;
  // While set, presses are dropped (a dialog is up).
  virtual void setInputBlocked(bool blocked) = 0;
  // The kiln's ambient fire (NormalFX), when the scene has a kiln.
  virtual void SetKilnFXActive(bool active) = 0;

protected:
  WorkshopMenuPort() = default;
  ~WorkshopMenuPort() override = default;
};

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

// The mailbox's progression step, run each time the main menu has arrived:
// it may unlock the next customer mail (raising MaxMail by one) and reports
// the all-mails achievement once every mail is unlocked.
class MailProgressionPort : public RegisteredPort<MailProgressionPort> {
public:
  virtual void RunMailProgression() = 0;

protected:
  MailProgressionPort() = default;
  ~MailProgressionPort() override = default;
};

// The inventory's move to the current mail.
class CurrentMailPort : public RegisteredPort<CurrentMailPort> {
public:
  virtual void UpdateCurrentMail() = 0;

protected:
  CurrentMailPort() = default;
  ~CurrentMailPort() override = default;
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
