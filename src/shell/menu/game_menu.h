#pragma once
// GameMenu: the one menu controller of the workshop scene. It owns the menu
// state and the page on screen, switches pages with the overlay's two fade
// clips while the scene camera flies (or the room changes theme), and hands
// every button press to the handler of the current state.
//
// A switch from page A to page B (SwithTo):
//   "resetSliderPos" -> B, "onWylot" -> A, clip "Fade In" (overlay 1 -> 0)
//   ... its end event onWylotEnd: GUI camera onto B, "onWylotEnd" -> A,
//   "onWlotStart" -> B, input open again, clip "Fade Out" (0 -> 1)
//   ... its end event onWlotEnd: B is the active page, its state the menu's,
//   "onWlotEnd" -> B.
//
// Handlers: one per state, reached through handlerFor(state), all defined in
// game_menu_handlers.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/menu_controller.h"
#include "controls/menu_page.h"
#include "controls/menu_ports.h"
#include "controls/menu_state.h"
#include "mail/order_ports.h"
#include "online/community_events.h"
#include "platform/core/engine.h"
#include "pot/picker_modes.h"

namespace glz {

class Burn;
class Camera;
class CameraMoveControl;
class IconGlueMaster;
class Material;

class GameMenu : public MenuController,
                 public Manager<GameMenu>,
                 public OrderMenuPort,
                 public WorkshopMenuPort {
  GLZ_COMPONENT(GameMenu)
public:
  // Names of the controller's two clips and of the preference read at start.
  static constexpr const char* kFadeInClip = "Fade In";
  static constexpr const char* kFadeOutClip = "Fade Out";
  static constexpr const char* kStartInCollectionKey = glz::kStartInCollectionKey;

  GameMenu();
  ~GameMenu() override;

  // ---- scene fields, in declaration order (the overlay, the page on
  // screen and the GUI camera are MenuController's) ----
  MenuPage* MainMenuPage = nullptr;
  MenuPage* ModelingPage = nullptr;
  MenuPage* PaintingPage = nullptr;
  MenuPage* CollectionPage = nullptr;
  MenuPage* ShopPage = nullptr;
  MenuPage* ItemsSelector = nullptr;
  MenuPage* AboutPage = nullptr;
  MenuPage* BurnPage = nullptr;
  MenuPage* SellPage = nullptr;
  MenuPage* EmailBox = nullptr;
  MenuPage* PhotoPage = nullptr;
  MenuPage* ComunitySendPage = nullptr;
  MenuPage* NewsPage = nullptr;
  MenuPage* PortalWelcomePage = nullptr;
  MenuPage* ShareWelcomePage = nullptr;
  MenuPage* QuestsPage = nullptr;
  MenuPage* ComunitySendSuccessPage = nullptr;
  MenuPage* SelectLanguagePage = nullptr;
  CameraMoveControl* CameraControl = nullptr;  // the scene camera's fly-in/out
  GameObject* Globus = nullptr;                // the wheel's speed control, shown on three pages
  bool instant_camera_move = false;
  float waitTime = 0.3f;                       // delay of link and dialog actions
  Burn* burnController = nullptr;              // the kiln
  bool block_input = false;

  // Raised by the community upload; the menu shows the result page for both.
  static inline Signal<>& onComunitySendSuccess = community::onComunitySendSuccess;
  static inline Signal<>& onComunitySendError = community::onComunitySendError;

  // ---- the page protocol ----
  void HandleButton(Buttons button_id) override;
  void SwithTo(MenuPage* next_menu, Themes next_theme, bool podmien);
  void SwitchToCollection() override;
  void DelayedStart();
  void onWylotEnd() override;  // end of "Fade In"
  // The daily quests: on while a quests service is configured, unless the
  // setting "quests.active" says otherwise.
  bool isQuestActive() const override;
  MenuPage* activePage() const override { return AktywneMenu; }
  void setInputBlocked(bool blocked) override { block_input = blocked; }
  void SetKilnFXActive(bool active) override;

  // The order preview of the current mail, or null.
  static OrderPreviewMenuPort* OrderPrev() { return OrderPreviewMenuPort::current(); }
  // The Escape (device Back) key was released in this frame.
  static bool EscapeReleased();
  // The materials of the pages' quads and captions, gathered on the first
  // frame, with the opacity each had then: their alpha is that times Fade.
  using PageMaterial = MenuFader::PageMaterial;
  const std::vector<PageMaterial>& pageMaterials() const { return fader_.pageMaterials(); }
  using MenuController::CollectPageMaterials;
  // Every icon layout master of the scene, found at creation.
  const std::vector<IconGlueMaster*>& glueMasters() const { return gui_camera_.glueMasters(); }

  // ---- per-state handlers (game_menu_handlers.cpp) ----
  using Handler = void (GameMenu::*)(Buttons);
  // The handler of a state; null for states whose presses are dropped.
  static Handler handlerFor(MenuState state);

  void HandleMainMenu(Buttons b);
  void HandleModeling(Buttons b);
  void HandleCollection(Buttons b);
  void HandleShop(Buttons b);
  void HandleItemsSelector(Buttons b);
  void HandlePainting(Buttons b);
  void HandleAbout(Buttons b);
  void HandleBurning(Buttons b);
  void HandleAuction(Buttons b);
  void HandleOrderPreview(Buttons b);
  void HandleEmailBox(Buttons b);
  void HandleGlazelyPageSend(Buttons b);
  void HandleNewsPage(Buttons b);
  void HandlePortalWelcomePage(Buttons b);
  void HandleShareWelcomePage(Buttons b);
  void HandleQuestsPage(Buttons b);
  void HandleGlazelyPageSendSuccess(Buttons b);
  void HandleSelectLanguage(Buttons b);

  // Shared actions of the handlers; those opening a link or a dialog are
  // scheduled by name after waitTime.
  void DzbanekIsReady();
  void OpenComunitySendPage();
  void OnComunitySendEvent();
  void GlazlyPageAction();
  void OnlineHelpAction();
  void MoreGamesAction();
  void ShowLeaderBoards();
  void ShowAchievements();
  void OnFBSessionOpenedEvent();
  void OnFBloginFailedEvent(std::string error);

  // ---- the order preview's view of the menu ----
  int targetMenuState() const override;
  // The collection was emptied by a sent order: back to the shaping room.
  void SwitchToMainMenu() override;
  void MoveSceneCamera(bool out) override;
  void ShowReply(int paid) override;

  // ---- life cycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

private:
  // Sends a page message to a page and all its children (none is fine).
  std::vector<MenuPage*> fadedPages() const override;
  // The order card shows over every page: it fades with them, so it is not
  // left bright while the room and the page come up from black.
  std::vector<GameObject*> fadedExtras() const override;
  // The steps every handler shares.
  void OpenSelectorPage();                   // the item selector, its strips bound to the inventory
  void LeaveToMainMenu(bool savePot);        // back to the main menu, the pot stored first
  static void SetToolMode(ToolMode mode);
  static void DeactivateOrder();
  static void OpenAddress(std::string_view what, const std::string& url);
  // Marks the pot that opening the collection shows, without a selector.
  void ScheduleCollectionPot();

  int sendSuccessConnection_ = 0;
  int sendErrorConnection_ = 0;
};

}  // namespace glz
