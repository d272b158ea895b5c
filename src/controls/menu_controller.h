#pragma once
// MenuController: what the workshop menu (GameMenu) and the studio menu
// (GalleryMenu) share: the overlay and its fade, the page on screen, and the
// page switch both make with the two fade clips of their Animation:
//   the switch's start: "onWylot" -> the page on screen, the fade-in clip
//     (the overlay goes over the page)
//   ... its end event onWylotEnd: GUI camera onto the new page, "onWylotEnd"
//     -> the old page, "onWlotStart" -> the new page, the fade-out clip
//   ... its end event onWlotEnd: the new page is the active one and its
//     state the menu's; "onWlotEnd" -> it.
// Without its clip a step still completes: its end event runs on the next
// frame instead.
#include <memory>
#include <vector>

#include "controls/menu_controller_port.h"
#include "controls/menu_fader.h"
#include "controls/menu_gui_camera.h"
#include "controls/menu_page.h"
#include "controls/menu_state.h"
#include "platform/core/engine.h"

namespace glz {

class Animation;
class Camera;
class Material;

class MenuController : public Component, public MenuControllerPort {
  GLZ_COMPONENT(MenuController)
public:
  // ---- scene fields ----
  std::vector<std::shared_ptr<Material>> FadeMaterials;  // colour alpha follows Fade
  float Fade = 0;                                        // overlay opacity, 0 hidden .. 1 shown
  MenuState menu_state = MenuState::None;
  MenuState next_menu_state = MenuState::None;
  bool menu_is_being_switched = false;
  MenuPage* AktywneMenu = nullptr;         // the page on screen
  GameObject* GUICameraHandler = nullptr;  // holder of the GUI camera
  Camera* GUICamera = nullptr;

  // ---- the page switch ----
  virtual void onWylotEnd();  // end of the fade-in clip
  virtual void onWlotEnd();   // end of the fade-out clip
  void MoveGUICamera(MenuPage* target);
  void setFade(float fade);
  // The page being switched to (null when none has been asked for yet).
  MenuPage* targetMenu() const { return TargetMenu; }

  Camera* menuGUICamera() const override { return GUICamera; }
  float menuFade() const override { return Fade; }

protected:
  // `name` begins the controller's log lines; the clips are its two fades.
  MenuController(MenuControllerKind kind, const char* name, const char* fadeInClip, const char* fadeOutClip);

  // The menu's pages, whose materials follow the overlay.
  virtual std::vector<MenuPage*> fadedPages() const = 0;
  // An object under the pages whose look the fade leaves alone (none: null).
  virtual const GameObject* keptOutOfFade() const { return nullptr; }
  // Interface outside the pages that fades with them (none: empty).
  virtual std::vector<GameObject*> fadedExtras() const { return {}; }

  // Life-cycle steps: the Animation and the icon layouts (awake), the
  // pages' materials (the first frame).
  void findParts();
  void CollectPageMaterials();

  // The switch's start. A switch to no page is logged and refused.
  bool switchable(const MenuPage* next) const;
  // The menu is switching to `next` (its state is the coming one).
  void beginSwitch(MenuPage* next);
  // `next` becomes the target, the fade-in clip starts and the page on
  // screen hears "onWylot".
  void leavePage(MenuPage* next);
  void PlayClip(const char* clip);

  // Sends a page message to a page and all its children (none is fine).
  static void SendToPage(MenuPage* page, const char* message, const MessageArg& arg = {});

  MenuPage* TargetMenu = nullptr;
  MenuFader fader_;
  MenuGuiCamera gui_camera_;

private:
  const char* name_;
  const char* fade_in_clip_;
  const char* fade_out_clip_;
  Animation* animation_ = nullptr;
};

}  // namespace glz
