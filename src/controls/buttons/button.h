#pragma once
// The plain button: a tap (press and release both on the control's collider)
// hands ButtonID to every menu controller the running scene has. Sliding
// off before the release cancels the tap; a release that began elsewhere
// delivers nothing.
#include <vector>

#include "controls/buttons.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics.h"

namespace glz {

class Button : public Component {
  GLZ_COMPONENT(Button)
public:
  Buttons ButtonID = Buttons::UstawMnie;
  RaycastHit hit;
  bool in_focus = false;
  bool has_collider = false;

  // Deactivates the control's object with its children (also the message "TurnOff").
  void TurnOff();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Whether a screen point is on an enabled button's collider: a touch that
  // begins there is meant for the control, not for the pot under it.
  static bool anyAt(const Vector3& screenPoint);

private:
  static std::vector<Button*>& enabled();
  bool hits(const Vector3& screenPoint);
  Collider* collider_ = nullptr;
};

}  // namespace glz
