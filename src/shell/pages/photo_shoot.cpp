#include "shell/pages/photo_shoot.h"

#include <string>

#include "controls/menu_ports.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"
#include "themes/theme_control.h"

namespace glz {

GLZ_REGISTER(PhotoShoot, Component) { t.method("onWlotEnd", &PhotoShoot::onWlotEnd); }

GLZ_REGISTER(PageEditHelp, Component) { t.field("Edit", &PageEditHelp::Edit); }

void PhotoShoot::onWlotEnd() {
  if (Prefs::GetInt(kPrinterModeKey, 0) == 1) {
    Prefs::SetInt(kPrinterModeKey, 0);
    if (SceneManager::sceneExists(kPrintShopScene)) {
      SceneManager::loadScene(kPrintShopScene);
    } else {
      // The page would wait for a scene that never comes.
      Log::warning("PhotoShoot: this build has no print shop; back to the collection");
      if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->SwitchToCollection();
    }
    return;
  }
  if (Prefs::GetInt(kGalleryModeKey, 0) == 1) {
    SceneManager::loadScene(kGalleryScene);  // the gallery reads and clears the mode
    return;
  }
  // A finished pot.
  if (ThemeControl::instance) ThemeControl::instance->FadeEnd();
  SaveGame* save = SaveGame::instance;
  const int id = save ? save->SaveDzbanek() : -1;
  if (id < 0) {
    // Nothing was stored (no working pot): the gallery would show another
    // pot as the new one, so the player goes back to the main menu instead.
    Log::error("PhotoShoot: there was no working pot to store; back to the main menu");
    if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->SwitchToMainMenu();
    return;
  }
  // The slot the pot went into (a slot still holding a pot is skipped, so
  // this is not always the next id minus one).
  Prefs::SetString(kGalleryDzbanKey, Prefs::GetString("Dzban" + std::to_string(id)));
  SaveGame::GalleryDzbanID(id);
  Prefs::SetInt(kGalleryModeKey, 0);
  SceneManager::loadScene(kGalleryScene);
}

void PageEditHelp::awake() { transform().setLocalPosition({0, 0, 0}); }

}  // namespace glz
