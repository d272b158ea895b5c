#pragma once
// The fly-in button: a drawer that slides sideways (by DlugoscWylotu, in the
// parent's units) to reveal an action button and closes again. Touch areas
// are `colliders`: entries 0 and 1 open or close the drawer, entry 2 is the
// action, whose tap closes the drawer and hands ButtonId to the workshop's
// menu. Opening or closing any drawer raises onToggle, which shuts every
// other open drawer; a page switch raises it too. A drawer whose quad is
// off screen neither eases nor reacts to touches. ClosedLook and OpenLook
// (optional) are what the tab shows shut and open: shut it says what the
// drawer holds, open it is the drawer's labelled cancel.
#include <vector>

#include "controls/buttons.h"
#include "controls/menu_controller_port.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/signal.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

class Camera;
class FastGUITextureC;
class GameObject;
class KilnFirePort;
class Renderer;

class WlatujacyButton : public Component {
  GLZ_COMPONENT(WlatujacyButton)
public:
  static inline Signal<>& onToggle = MenuControllerPort::onToggle;
  static constexpr float kRayLength = 100;

  Vector3 orginal_photo_pos{0, 0, 0};
  float slide_x = 0;
  float slide_target = 0;
  float DlugoscWylotu = 1;
  std::vector<GameObject*> colliders;
  Buttons ButtonId = Buttons::UstawMnie;
  int buttonClicked = -1;
  GameObject* burnControll = nullptr;  // the kiln's object
  GameObject* text = nullptr;
  bool OrderSend = false;
  FastGUITextureC* fg = nullptr;
  GameObject* ClosedLook = nullptr;
  GameObject* OpenLook = nullptr;
  bool ignore_toggle = false;

  // The page message: snap shut at the rest position.
  void resetSliderPos();
  void ToggleHide();
  // The current local position becomes the rest position.
  void RefreshAspectRatio();
  void onToggleFunc();

  bool isOpen() const { return slide_target > 0.5f; }

  void start() override;
  void update() override;

private:
  int touchedIndex(const Vector3& screenPoint);
  void flipText();
  void applyLook();
  Renderer* drawerRenderer() const;

  Camera* GUICamera = nullptr;
  KilnFirePort* kiln_ = nullptr;
  RaycastHit hit_;
  Connection<> toggleLink_;
};

}  // namespace glz
