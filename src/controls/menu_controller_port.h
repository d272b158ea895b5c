#pragma once
// The menu controller as the controls see it. Buttons, drawers and the start
// button serve three scenes (the workshop's GameMenu, the gallery's
// GalleryMenu, the print shop's menu), so they never name a controller class:
// a controller derives from MenuControllerPort with its kind, and the port
// keeps one live slot per kind. A slot holds the controller created last and
// empties when that one is destroyed, so "no such controller in this scene"
// reads as null.
//
//   class GameMenu : public Component, public Manager<GameMenu>, public MenuControllerPort {
//   public:
//     GameMenu() : MenuControllerPort(MenuControllerKind::GameMenu) {}
//     void HandleButton(Buttons id) override;          // the state handlers
//     Camera* menuGUICamera() const override { return GUICamera; }
//     float menuFade() const override { return Fade; }
//   };
//
// The print shop menu answers HandleButton with its OnButtonPushed and
// reports ButtonsBlocked through menuButtonsBlocked().
#include <array>

#include "controls/buttons.h"
#include "platform/core/signal.h"

namespace glz {

class Camera;

enum class MenuControllerKind : int { GameMenu = 0, GalleryMenu = 1, PrintShopMenu = 2 };

class MenuControllerPort {
public:
  static constexpr int kKinds = 3;

  // The live controller of a kind, or null.
  static MenuControllerPort* get(MenuControllerKind kind) { return live_[size_t(kind)]; }
  static bool any() { return live_[0] || live_[1] || live_[2]; }

  // Hands a tap to every live controller: GameMenu, then GalleryMenu, then the
  // print shop menu. Each slot is read again before its call, so a controller
  // that goes away during an earlier one is skipped. Returns how many got it.
  static int deliverToAll(Buttons id) {
    int n = 0;
    for (size_t k = 0; k < size_t(kKinds); ++k) {
      if (MenuControllerPort* c = live_[k]) {
        c->HandleButton(id);
        ++n;
      }
    }
    return n;
  }
  // Hands a value to one kind only; false when that controller is absent.
  static bool deliverTo(MenuControllerKind kind, Buttons id) {
    MenuControllerPort* c = get(kind);
    if (c) c->HandleButton(id);
    return c != nullptr;
  }

  // Raised whenever a fly-in drawer opens or closes, and by every page switch:
  // each open drawer then slides shut, so at most one is ever open.
  static inline Signal<> onToggle;

  virtual void HandleButton(Buttons id) = 0;
  // The camera of the menu overlay (hit tests of drawers and press-scale buttons).
  virtual Camera* menuGUICamera() const { return nullptr; }
  // Opacity of the menu overlay, 0 hidden .. 1 shown; flash highlights follow it.
  virtual float menuFade() const { return 1.0f; }
  // The print shop menu's ButtonsBlocked: press-scale buttons rest meanwhile.
  virtual bool menuButtonsBlocked() const { return false; }

  MenuControllerKind menuKind() const { return kind_; }

  MenuControllerPort(const MenuControllerPort&) = delete;
  MenuControllerPort& operator=(const MenuControllerPort&) = delete;

protected:
  explicit MenuControllerPort(MenuControllerKind kind) : kind_(kind) { live_[size_t(kind)] = this; }
  virtual ~MenuControllerPort() {
    if (live_[size_t(kind_)] == this) live_[size_t(kind_)] = nullptr;
  }

private:
  static inline std::array<MenuControllerPort*, kKinds> live_{};
  MenuControllerKind kind_;
};

}  // namespace glz
