#pragma once
// What the pot controller asks of subsystems that sit above it: the order
// preview (is the order card being dragged, re-score the pot, pull the height
// toward an ordered pot while firing) and the menu's
// active page (may the pot be saved on pause). Each is implemented by that subsystem's component; with
// none in the scene the call is skipped.
#include "platform/core/registered_port.h"

namespace glz {

class OrderEvaluationPort : public RegisteredPort<OrderEvaluationPort> {
public:
  // The order card is being dragged: the pot controller does nothing then.
  virtual bool grab() const = 0;
  virtual void UpdateShapePodobienstwo() = 0;
  virtual void UpdatePaintPodobienstwo() = 0;
  // Called every frame while firing; calls Picker::HeightFix when the pot
  // matches the order.
  virtual void HeightFix() = 0;

protected:
  OrderEvaluationPort() = default;
  ~OrderEvaluationPort() override = default;
};

class ActivePagePort : public RegisteredPort<ActivePagePort> {
public:
  // The active menu page is marked not to save the working pot on pause.
  virtual bool NieZapisujDzbanka() const = 0;

protected:
  ActivePagePort() = default;
  ~ActivePagePort() override = default;
};

}  // namespace glz
