/*
 * Drives the workshop menu: it picks the first page, switches between pages and passes each button
 * press to the handler of the current state. start sets the fade to 0 and schedules DelayedStart,
 * which brings up the main menu or the collection; later page changes go through SwithTo. A switch
 * closes input with block_input, and onWylotEnd opens it again halfway, when the old page is gone.
 * instant_camera_move carries the choice made in SwithTo over to onWylotEnd: fly the scene camera
 * during the switch, or land it at once after a theme change. Escape takes the same road as a
 * button, through HandleButton.
 */
#include "shell/menu/game_menu.h"

#include "controls/confirm_dialog.h"

#include <algorithm>

#include "decoration/kiln.h"
#include "mail/order_preview.h"
#include "online/online_services.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "shell/pages/camera_move_control.h"
#include "text/text_manager.h"
#include "themes/theme_control.h"

namespace glz {

// The method strings are also what invoke is given, for example "DelayedStart" in start and
// "GlazlyPageAction" in the main menu handler. Renaming one means changing both places, and the
// compiler does not notice a mismatch.
GLZ_REGISTER(GameMenu, MenuController) {
  t.field("MainMenuPage", &GameMenu::MainMenuPage);
  t.field("ModelingPage", &GameMenu::ModelingPage);
  t.field("PaintingPage", &GameMenu::PaintingPage);
  t.field("CollectionPage", &GameMenu::CollectionPage);
  t.field("ShopPage", &GameMenu::ShopPage);
  t.field("ItemsSelector", &GameMenu::ItemsSelector);
  t.field("AboutPage", &GameMenu::AboutPage);
  t.field("BurnPage", &GameMenu::BurnPage);
  t.field("SellPage", &GameMenu::SellPage);
  t.field("EmailBox", &GameMenu::EmailBox);
  t.field("PhotoPage", &GameMenu::PhotoPage);
  t.field("ComunitySendPage", &GameMenu::ComunitySendPage);
  t.field("NewsPage", &GameMenu::NewsPage);
  t.field("PortalWelcomePage", &GameMenu::PortalWelcomePage);
  t.field("ShareWelcomePage", &GameMenu::ShareWelcomePage);
  t.field("QuestsPage", &GameMenu::QuestsPage);
  t.field("ComunitySendSuccessPage", &GameMenu::ComunitySendSuccessPage);
  t.field("SelectLanguagePage", &GameMenu::SelectLanguagePage);
  t.field("CameraControl", &GameMenu::CameraControl);
  t.field("Globus", &GameMenu::Globus);
  t.field("waitTime", &GameMenu::waitTime);
  t.field("burnController", &GameMenu::burnController);
  t.method("DelayedStart", &GameMenu::DelayedStart);
  t.method("SwitchToCollection", &GameMenu::SwitchToCollection);
  t.method("DzbanekIsReady", &GameMenu::DzbanekIsReady);
  t.method("OpenComunitySendPage", &GameMenu::OpenComunitySendPage);
  t.method("OnComunitySendEvent", &GameMenu::OnComunitySendEvent);
  t.method("GlazlyPageAction", &GameMenu::GlazlyPageAction);
  t.method("OnlineHelpAction", &GameMenu::OnlineHelpAction);
  t.method("MoreGamesAction", &GameMenu::MoreGamesAction);
  t.method("ShowLeaderBoards", &GameMenu::ShowLeaderBoards);
  t.method("ShowAchievements", &GameMenu::ShowAchievements);
  t.method("OnFBSessionOpenedEvent", &GameMenu::OnFBSessionOpenedEvent);
  t.method("OnFBloginFailedEvent", &GameMenu::OnFBloginFailedEvent);
}

// ------------------------------------------------------------ handler table

GameMenu::Handler GameMenu::handlerFor(MenuState state) {
  // Built once, on the first call. The array starts out with null in every slot, so a state that
  // gets no set line has no handler and its presses end in HandleButton.
  static const std::array<Handler, kMenuStateCount> table = [] {
    std::array<Handler, kMenuStateCount> t{};
    auto set = [&t](MenuState s, Handler h) { t[size_t(s)] = h; };
    set(MenuState::MainMenu, &GameMenu::HandleMainMenu);
    set(MenuState::Modeling, &GameMenu::HandleModeling);
    set(MenuState::Collection, &GameMenu::HandleCollection);
    set(MenuState::Shop, &GameMenu::HandleShop);
    set(MenuState::ItemsSelector, &GameMenu::HandleItemsSelector);
    set(MenuState::Painting, &GameMenu::HandlePainting);
    set(MenuState::About, &GameMenu::HandleAbout);
    set(MenuState::Burn, &GameMenu::HandleBurning);
    set(MenuState::Auction, &GameMenu::HandleAuction);
    set(MenuState::OrderPreview, &GameMenu::HandleOrderPreview);
    set(MenuState::EmailBox, &GameMenu::HandleEmailBox);
    set(MenuState::GlazelyPageSend, &GameMenu::HandleGlazelyPageSend);
    set(MenuState::News, &GameMenu::HandleNewsPage);
    set(MenuState::PortalWelcome, &GameMenu::HandlePortalWelcomePage);
    set(MenuState::ShareWelcome, &GameMenu::HandleShareWelcomePage);
    set(MenuState::Quests, &GameMenu::HandleQuestsPage);
    set(MenuState::GlazelyPageSendSuccess, &GameMenu::HandleGlazelyPageSendSuccess);
    set(MenuState::SelectLanguage, &GameMenu::HandleSelectLanguage);
    // None, the four YESNO states, PhotoPage and the gallery's two states drop presses.
    return t;
  }();
  // The bounds are checked on the signed value, so a state below zero is caught as well as one at
  // or past kMenuStateCount. Both give null instead of reading outside the table.
  const int i = int(state);
  return i >= 0 && i < kMenuStateCount ? table[size_t(i)] : nullptr;
}

// ------------------------------------------------------------- life cycle

GameMenu::GameMenu() : MenuController(MenuControllerKind::GameMenu, "GameMenu", kFadeInClip, kFadeOutClip) {}

GameMenu::~GameMenu() = default;

void GameMenu::awake() {
  menu_is_being_switched = false;
  instant_camera_move = false;
  findParts();
  // The build may force a start language; otherwise the player's choice stays.
  TextManager::ApplyStartLanguage();
}

void GameMenu::onEnable() {
  // Success and failure of an upload lead to the same handler. The lambdas hold this, so the
  // connection numbers are kept for onDisable to cut them before the menu can go away.
  sendSuccessConnection_ = onComunitySendSuccess.connect([this] { OnComunitySendEvent(); });
  sendErrorConnection_ = onComunitySendError.connect([this] { OnComunitySendEvent(); });
}

void GameMenu::onDisable() {
  onComunitySendSuccess.disconnect(sendSuccessConnection_);
  onComunitySendError.disconnect(sendErrorConnection_);
}

void GameMenu::start() {
  CollectPageMaterials();
  MoveGUICamera(MainMenuPage);
  // The overlay starts at 0, the dark end of the fade, and the first "Fade Out" clip raises it to
  // 1. DelayedStart plays that clip 0.02 seconds later.
  Fade = 0;
  setFade(Fade);
  invoke("DelayedStart", 0.02f);
}

void GameMenu::update() {
  // The clips change Fade over time, so its value is applied again on every frame.
  setFade(Fade);
  // Escape has no button of its own: UstawMnie only carries it into the current handler, which
  // asks EscapeReleased itself. During a switch the key is ignored.
  if (EscapeReleased() && !menu_is_being_switched) HandleButton(Buttons::UstawMnie);
}

bool GameMenu::EscapeReleased() { return Input::getKeyUp(Key::Escape); }

// ------------------------------------------------------------------ start

void GameMenu::DelayedStart() {
  const bool toCollection = Prefs::GetInt(kStartInCollectionKey, 0) == 1;
  // Set before a page is chosen, because targetMenuState then answers with next_menu_state instead
  // of the state the menu has not reached yet.
  menu_is_being_switched = true;
  // Coming back from the gallery or the print shop with nothing in the
  // collection (the pot was deleted there, or the store was reset) starts in
  // the main menu: the collection page must not show for a moment first.
  const bool collectionEmpty = !SaveGame::instance || SaveGame::instance->getSavedDzbaneksNo() <= 0;
  if (toCollection && collectionEmpty)
    Log::info("Start In Collection: the collection is empty; starting in the main menu");
  if (toCollection && !collectionEmpty && CollectionPage) {
    TargetMenu = CollectionPage;
    next_menu_state = TargetMenu->IdentyfikatorMenu;
    SendToPage(TargetMenu, "onWlotStart");
    instant_camera_move = true;
    // Only the second half of a switch is played here. No page is on screen to be sent away, so
    // "onWlotStart" and the GUI camera move are done by hand.
    PlayClip(kFadeOutClip);
    MoveGUICamera(TargetMenu);
    // The preference still reads 1 at this point, so SwitchToCollection fills the strip and
    // schedules the pot but does not start a second switch through SwithTo.
    SwitchToCollection();
    if (CameraControl) CameraControl->WlotInstant();
    if (ThemeControl* theme = ThemeControl::instance) {
      theme->PodmienDzbanek();
      theme->ManualInit(Themes::Kolekcja);
    }
  } else {
    TargetMenu = MainMenuPage;
    next_menu_state = TargetMenu ? TargetMenu->IdentyfikatorMenu : MenuState::None;
    SendToPage(TargetMenu, "onWlotStart");
    PlayClip(kFadeOutClip);
    MoveGUICamera(TargetMenu);
  }
  // Cleared last, since SwitchToCollection reads it above. Left at 1, later calls to
  // SwitchToCollection would never change the page.
  Prefs::SetInt(kStartInCollectionKey, 0);
}

// ---------------------------------------------------------------- presses

void GameMenu::HandleButton(Buttons button_id) {
  // Order matters: a blocked menu drops the press before anyone hears of it, and an open dialog
  // takes it before the tutorial or the page can. The tutorial is told of what remains, even when
  // the current state has no handler.
  if (block_input) return;
  // An open question takes every press until it is answered.
  if (ConfirmDialog* dialog = ConfirmDialog::instance; dialog && dialog->answer(button_id)) return;
  if (TutorialReportPort* tutorial = TutorialReportPort::current()) tutorial->ReportButton(button_id);
  if (Handler h = handlerFor(menu_state)) (this->*h)(button_id);
}

// -------------------------------------------------------------- switching

void GameMenu::SwithTo(MenuPage* next_menu, Themes next_theme, bool podmien) {
  // A refused target leaves everything as it was. The test must come before block_input is set,
  // because only the end of a started switch clears it here.
  if (!switchable(next_menu)) return;
  block_input = true;
  MenuControllerPort::onToggle();
  SendToPage(next_menu, "resetSliderPos");
  beginSwitch(next_menu);
  // AktywneMenu is still the page being left. Demo mode is turned on when the about page opens and
  // ends only on the way back to the main menu, so a visit to the language page keeps it running.
  if (AktywneMenu && AktywneMenu == AboutPage && next_menu == MainMenuPage)
    CallPotController("EnableDemoMode", false);
  // NIC means the room stays as it is, so the camera can fly while the pages fade. With a new
  // theme the move waits for onWylotEnd, where it is made in one jump.
  if (next_theme == Themes::NIC) {
    instant_camera_move = false;
    if (CameraControl) {
      if (next_menu->DzbanekCentrum) CameraControl->Wlot();
      else CameraControl->Wylot();
    }
  } else {
    instant_camera_move = true;
    if (ThemeControl* theme = ThemeControl::instance) theme->SwithTheme(next_theme, podmien);
  }
  if (Globus)
    Globus->setActive(next_menu == MainMenuPage || next_menu == CollectionPage || next_menu == PaintingPage);
  leavePage(next_menu);
}

// The shared step, then the scene camera lands at once after a theme change,
// and input opens again.
void GameMenu::onWylotEnd() {
  // The base step runs first; after it the camera is placed for TargetMenu, and only then are
  // presses accepted again.
  MenuController::onWylotEnd();
  if (instant_camera_move && CameraControl && TargetMenu) {
    if (TargetMenu->DzbanekCentrum) CameraControl->WlotInstant();
    else CameraControl->WylotInstant();
  }
  block_input = false;
}

// Every page field belongs in this list, as the fade reaches the pages through it. A page field
// added to the class has to be added here too.
std::vector<MenuPage*> GameMenu::fadedPages() const {
  return {MainMenuPage, ModelingPage, PaintingPage, CollectionPage, ShopPage, ItemsSelector, AboutPage,
          BurnPage,     SellPage,     EmailBox,     PhotoPage,      ComunitySendPage, NewsPage, PortalWelcomePage,
          ShareWelcomePage, QuestsPage, ComunitySendSuccessPage, SelectLanguagePage};
}

std::vector<GameObject*> GameMenu::fadedExtras() const {
  if (OrderPreview* card = OrderPreview::instance) return {&card->gameObject()};
  return {};
}

// -------------------------------------------------------------- collection

void GameMenu::SwitchToCollection() {
  SaveGame* save = SaveGame::instance;
  // Without a stored pot there is nothing to show, so the call turns into a switch to the main
  // menu in the shaping theme.
  if (!save || save->getSavedDzbaneksNo() <= 0) {
    SwithTo(MainMenuPage, Themes::Gniecenie, true);
    return;
  }
  if (OrderPreviewMenuPort* order = OrderPrev()) order->UpdatePhoto();
  if (burnController && burnController->NormalFX) burnController->NormalFX->setActive(false);
  CollectionSelectorPort* selector =
      CollectionPage ? CollectionPage->gameObject().getComponentInChildren<CollectionSelectorPort>(true) : nullptr;
  if (selector) {
    // The strip is filled before an item is selected on it, and the id to load is read back from
    // the strip, so the pot on the wheel follows the actual selection.
    save->FillCollectionSelector(*selector);
    selector->manualSelectCollectionItem(SaveGame::getLastEditedSaveID());
    save->sheduled_for_load_id = selector->SelectionId();
    if (OrderPreviewMenuPort* order = OrderPrev()) order->SetCollectionSelector(selector);
  } else {
    ScheduleCollectionPot();
  }
  // At start the page is already being brought up by DelayedStart, so only the strip gets its
  // "onWlotStart". In normal play the full switch is made.
  if (Prefs::GetInt(kStartInCollectionKey, 0) == 1) {
    if (selector)
      if (auto* c = dynamic_cast<Component*>(selector)) c->gameObject().broadcastMessage("onWlotStart");
  } else {
    SwithTo(CollectionPage, Themes::Kolekcja, true);
  }
}

// Until the collection page has its selector, the pot shown is the one last
// edited while it is still stored, else the newest.
void GameMenu::ScheduleCollectionPot() {
  SaveGame* save = SaveGame::instance;
  const int last = SaveGame::getLastEditedSaveID();
  const auto& ids = save->SaveIDs;
  // With ids 3, 5 and 8 stored, a last edited id of 5 is kept, while 6 is not found and gives way
  // to getLastCollectionID.
  save->sheduled_for_load_id =
      std::find(ids.begin(), ids.end(), last) != ids.end() ? last : save->getLastCollectionID();
}

// ------------------------------------------------------ the order preview

int GameMenu::targetMenuState() const { return int(menu_is_being_switched ? next_menu_state : menu_state); }

void GameMenu::SwitchToMainMenu() { SwithTo(MainMenuPage, Themes::Gniecenie, true); }

void GameMenu::ShowReply(int paid) {
  // The mail page stands in the main room, as when it is opened from the menu.
  SendToPage(EmailBox, "OpenReply", paid);
  SwithTo(EmailBox, Themes::Gniecenie, true);
}

void GameMenu::SetKilnFXActive(bool active) {
  if (burnController && burnController->NormalFX) burnController->NormalFX->setActive(active);
}

void GameMenu::MoveSceneCamera(bool out) {
  if (!CameraControl) return;
  if (out) CameraControl->Wylot();
  else CameraControl->Wlot();
}

// An empty setting falls back on whether a quests service is configured. Any other text decides
// alone, so "false" turns quests off even with a service present.
bool GameMenu::isQuestActive() const {
  if (Settings::get("quests.active").empty()) return online::configured(OnlineService::Quests);
  return Settings::getBool("quests.active", false);
}

}  // namespace glz
