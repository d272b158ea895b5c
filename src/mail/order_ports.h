#pragma once
// What the order preview asks of components above it: the daily quests
// client (a quest order replaces the mail order while one is accepted) and
// the menu (the page being switched to limits where the frame may go; the
// customer's reply after a pot was sent; the scene camera's move out and
// back for the centred frame). With none in the scene the step is skipped.
#include <memory>

#include "platform/core/registered_port.h"

namespace glz {

class Texture;

class QuestOrderPort : public RegisteredPort<QuestOrderPort> {
public:
  virtual bool isQuestAccepted() const = 0;
  // The quest's picture (cached: false = the accepted quest's).
  virtual std::shared_ptr<Texture> getQuestImage(bool cached) = 0;
  // Counts a success on the quest server and pays the quest's reward.
  virtual void GiveReward() = 0;

protected:
  QuestOrderPort() = default;
  ~QuestOrderPort() override = default;
};

class OrderMenuPort : public RegisteredPort<OrderMenuPort> {
public:
  // The menu state being switched to (its number), or the current one.
  virtual int targetMenuState() const = 0;
  virtual void SwitchToMainMenu() = 0;
  // The collection, with the pot to send under the cursor.
  virtual void SwitchToCollection() = 0;
  // Scene camera out (true) for the centred frame, and back in.
  virtual void MoveSceneCamera(bool out) = 0;
  // The customer's reply to the pot just sent, at once: the mail page on the
  // order with its reply and `paid`, the coins the pot earned (0: none).
  virtual void ShowReply(int paid) = 0;

protected:
  OrderMenuPort() = default;
  ~OrderMenuPort() override = default;
};

}  // namespace glz
