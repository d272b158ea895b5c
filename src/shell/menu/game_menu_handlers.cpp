// The per-state button handlers and the shared actions of GameMenu.
// GameMenu::handlerFor maps each state to one of these; the flow of every
// state (what each button does there) lives here.
#include <string>

#include "controls/confirm_dialog.h"
#include "shell/pages/about_page.h"
#include "shell/pages/brush_selector_page.h"
#include "economy/auction/sell.h"
#include "economy/collection/collection_page.h"
#include "economy/inventory.h"
#include "mail/order_preview.h"
#include "online/comunity_page.h"
#include "online/news.h"
#include "online/online_services.h"
#include "online/portal_sign_in.h"
#include "online/quests_client.h"
#include "persistence/save_game.h"
#include "platform/core/world.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "pot/potter_wheel.h"
#include "services/ad_manager.h"
#include "services/achievements.h"
#include "shell/menu/game_menu.h"
#include "shell/pages/camera_move_control.h"
#include "shell/pages/mainmenu_page.h"
#include "shell/pages/photo_shoot.h"
#include "text/select_language_page.h"
#include "themes/sounds.h"
#include "themes/theme_control.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

namespace {

constexpr int kVideoReward = 500;  // coins for a watched rewarded video
// Marks that the portal's welcome page has been shown once; later presses in the main menu go
// straight to the link.
constexpr const char* kPortalWelcomeKey = "PortalWelcome";
constexpr const char* kPageUsedKey = "PageUsed";
constexpr const char* kUploadWallPhotoNameKey = "UploadWallPhotoName";
constexpr const char* kOnlineHelpPath = "/Glazely/onlinehelp/";
constexpr const char* kHotPotsPath = "/gallery/filter/by/date-desc?dummy=";

void QuitNow() {
  if (World* w = World::current()) w->requestQuit();
}

// Quitting asks first; the pots and coins are kept whatever the answer.
void Quit() { ConfirmDialog::ask("ID_CONFIRM_QUIT", "ID_CONFIRM_QUIT_YES", QuitNow); }

// Starting over asks first: shaping loses the shape, painting the decoration.
void AskReset(bool shaping) {
  // One flag picks both texts. The answer does the same in either case, because Picker::Reset is
  // called alike for the shape and the decoration.
  ConfirmDialog::ask(shaping ? "ID_CONFIRM_RESET" : "ID_CONFIRM_CLEAR",
                     shaping ? "ID_CONFIRM_RESET_YES" : "ID_CONFIRM_CLEAR_YES", [] {
                       // The picker is looked up when the question is answered, not when it is
                       // asked, so the callback holds no pointer that could go stale meanwhile.
                       if (Picker* picker = Picker::instance) picker->Reset(false);
                     });
}

// The collection page's strip of pots (null when the page has none).
MenuSelector* CollectionStrip(MenuPage* page) {
  // The page's children are searched, and the link found there is asked for its strip. A missing
  // page, link or strip all come back as null, which callers must test.
  if (!page) return nullptr;
  auto* link = page->gameObject().getComponentInChildren<CollectionSelectorLink>(true);
  return link ? link->selector() : nullptr;
}

}  // namespace

// ------------------------------------------------------------ shared steps

void GameMenu::SetToolMode(ToolMode mode) {
  if (Picker* picker = Picker::instance) picker->ActivateMode(mode);
}

void GameMenu::DeactivateOrder() {
  if (OrderPreviewMenuPort* order = OrderPrev()) order->DeactivateOrder();
}

void GameMenu::LeaveToMainMenu(bool savePot) {
  // The pot is stored before the switch starts and before the tool is put away, while it is still
  // the one being worked on.
  if (savePot)
    if (Picker* picker = Picker::instance) picker->Save();
  SwithTo(MainMenuPage, Themes::NIC, false);
  SetToolMode(ToolMode::None);
  DeactivateOrder();
}

// The selector page under the pot, its two strips handed to the inventory
// for the fill that follows.
void GameMenu::OpenSelectorPage() {
  SwithTo(ItemsSelector, Themes::NIC, false);
  BrushSelectorPage* page = ItemsSelector ? ItemsSelector->gameObject().getComponentInChildren<BrushSelectorPage>(true) : nullptr;
  if (!page) {
    Log::warning("GameMenu: the selector page has no BrushSelectorPage; nothing to choose from");
    return;
  }
  // Call this before any of the inventory's Fill methods: they write into the two strips handed
  // over here. When the page is missing the function has returned earlier, and the inventory keeps
  // the strips it had.
  if (Inventory* inventory = Inventory::instance) inventory->SetSelectors(page->CategorySelector, page->BrushSelector);
}

// Links are settings of the build; an unset one is said in the log, not opened.
void GameMenu::OpenAddress(std::string_view what, const std::string& url) {
  // An empty address is an expected case, so callers may pass on a setting without testing it
  // first.
  if (url.empty()) {
    Log::info(std::string(what) + ": no address is set for this build");
    return;
  }
  Desktop::openUrl(url);
}

namespace {

// The item selector of the selector page, for preselecting.
MenuSelector* BrushStrip(MenuPage* page) {
  auto* p = page ? page->gameObject().getComponentInChildren<BrushSelectorPage>(true) : nullptr;
  return p ? p->BrushSelector : nullptr;
}

void SetDecorationMode(MalowanieMode mode) {
  if (Picker* picker = Picker::instance) picker->setPaintMode(mode);
}

// Reads one id of the current pot through a pointer to member, so the clay and the ornament
// selector share the lookup. Without a picker or a save the fallback is returned; both callers
// pass -1.
int SavedField(int DzbanekSave::*field, int fallback) {
  Picker* picker = Picker::instance;
  const DzbanekSave* save = picker ? picker->getSave() : nullptr;
  return save ? save->*field : fallback;
}

}  // namespace

// -------------------------------------------------------------- main menu

void GameMenu::HandleMainMenu(Buttons b) {
  // Asked for on each press that reaches the main menu, before the press is looked at, Escape
  // included.
  ADManager::ShowAD(ADManager::ADName::MainBtnAD);
  if (EscapeReleased()) {
    Quit();
    return;
  }
  switch (b) {
    case Buttons::Create: {
      // A full collection ignores the press: the new pot would have no slot.
      SaveGame* save = SaveGame::instance;
      // Equality already counts as full: with MaxDzbaneksNo at 12 and 12 pots stored the press
      // ends here, before the order is activated or the create state changes.
      if (!save || save->getSavedDzbaneksNo() >= save->MaxDzbaneksNo) return;
      if (OrderPreviewMenuPort* order = OrderPrev()) {
        order->UpdatePhoto();
        order->ActivateOrder();
      }
      // The create state remembers where the pot in work stands: 0 is none begun, 1 is shaping, 2
      // is painting. A 0 becomes 1 here, so the next test opens the shaping page; a pot fired
      // earlier has 2 and goes on to painting.
      if (SaveGame::getCreateState() == 0) SaveGame::setCreateState(1);
      if (SaveGame::getCreateState() == 1) {
        SwithTo(ModelingPage, Themes::NIC, false);
        SetToolMode(ToolMode::Gniecenie);
      } else if (SaveGame::getCreateState() == 2) {
        SwithTo(PaintingPage, Themes::NIC, false);
        SetToolMode(ToolMode::Malowanie);
      }
      break;
    }
    case Buttons::YourCollection: SwitchToCollection(); break;
    case Buttons::Shop:
      if (OrderPreviewMenuPort* order = OrderPrev()) {
        order->UpdatePhoto();
        order->ActivateOrder();
      }
      SwithTo(ShopPage, Themes::NIC, false);
      SendToPage(ShopPage, "OpenShop");
      break;
    case Buttons::About:
      SwithTo(AboutPage, Themes::NIC, false);
      if (Picker* picker = Picker::instance) picker->EnableDemoMode(true);
      break;
    case Buttons::EmailBox:
      // The mail page is told what to show before the switch begins, so it is ready when it fades
      // in.
      SendToPage(EmailBox, "OpenNormal");
      SwithTo(EmailBox, Themes::NIC, false);
      break;
    case Buttons::GlazlyPage:
      // The first press records the visit and shows the welcome page, whose own button opens the
      // link. From the second press on the link opens after waitTime, with no change of page.
      if (Prefs::GetInt(kPortalWelcomeKey, 0) != 0) {
        invoke("GlazlyPageAction", waitTime);
      } else {
        Prefs::SetInt(kPortalWelcomeKey, 1);
        SwithTo(PortalWelcomePage, Themes::NIC, false);
      }
      break;
    case Buttons::QuitGame: Quit(); break;
    case Buttons::GameCenter: invoke("ShowLeaderBoards", waitTime); break;
    case Buttons::GameCenter_Achievements: invoke("ShowAchievements", waitTime); break;
    case Buttons::News:
      if (News* news = News::instance) news->newsRed();
      SwithTo(NewsPage, Themes::NIC, false);
      break;
    case Buttons::Quest:
      if (isQuestActive()) SwithTo(QuestsPage, Themes::NIC, false);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- shaping

void GameMenu::HandleModeling(Buttons b) {
  // The same leave as LeaveToMainMenu(true), with one step more: the shaping page must also hide
  // its photo.
  if (b == Buttons::MainMenu || EscapeReleased()) {
    if (Picker* picker = Picker::instance) picker->Save();
    SwithTo(MainMenuPage, Themes::NIC, false);
    SetToolMode(ToolMode::None);
    SendToPage(ModelingPage, "HidePhoto");
    DeactivateOrder();
    return;
  }
  switch (b) {
    case Buttons::Burn:
      ADManager::ShowAD(ADManager::ADName::FiringAD);
      MainmenuPage::allowAskForReview = true;
      // The theme is changed by a direct call and SwithTo gets NIC, so the camera flies to the
      // kiln page instead of jumping, as it would if the theme were passed to SwithTo.
      if (ThemeControl* theme = ThemeControl::instance) theme->SwithTheme(Themes::Wypalanie, false);
      SwithTo(BurnPage, Themes::NIC, false);
      SetToolMode(ToolMode::Wypalanie);
      if (Picker* picker = Picker::instance) picker->LosujBumpa();
      // Sent after the tool mode is set. When the firing ends, the press BurnDone arrives in
      // HandleBurning.
      SendToPage(BurnPage, "StartBurning");
      DeactivateOrder();
      break;
    case Buttons::GlinkaSelector:
      OpenSelectorPage();
      if (Inventory* inventory = Inventory::instance) inventory->FillGlinkiSelector();
      // The strip must be filled before the pot's present clay can be selected on it, and -1 is
      // passed when there is no saved pot to ask.
      if (MenuSelector* strip = BrushStrip(ItemsSelector)) strip->ManualItemSelect(SavedField(&DzbanekSave::glinka_id, -1));
      // This mode is what HandleItemsSelector later reads to know that the page was opened for
      // clay and must return to shaping.
      SetDecorationMode(MalowanieMode::Material);
      break;
    case Buttons::Reset: AskReset(true); break;
    case Buttons::Undo:
      if (Picker* picker = Picker::instance) picker->UndoStroke();
      break;
    case Buttons::Redo:
      if (Picker* picker = Picker::instance) picker->RedoStroke();
      break;
    default: break;
  }
}

// ---------------------------------------------------------- item selector

void GameMenu::HandleItemsSelector(Buttons b) {
  Picker* picker = Picker::instance;
  const MalowanieMode mode = picker ? picker->paintMode() : MalowanieMode::None;
  // The selector page serves both rooms, and the paint mode tells which one opened it. No picker
  // counts as None, so the calls on picker further down are reached only when it exists.
  if (mode == MalowanieMode::None || mode == MalowanieMode::Material) {
    // The clay selector: every press (Undo too, Escape too) is Done.
    SwithTo(ModelingPage, Themes::NIC, false);
    SetDecorationMode(MalowanieMode::None);
    return;
  }
  switch (b) {
    case Buttons::Undo:
      if (mode == MalowanieMode::Wzorki) picker->UndoWzorek();
      else if (mode == MalowanieMode::Farby) picker->UndoFarbe();
      break;
    case Buttons::Create:
      SwithTo(PaintingPage, Themes::NIC, false);
      // Choosing is over, so the mode goes back to None. The brush or colour modes are set again
      // the next time a selector is opened.
      SetDecorationMode(MalowanieMode::None);
      break;
    default: break;  // Escape arrives here as Create, from the page itself
  }
}

// --------------------------------------------------------------- painting

void GameMenu::HandlePainting(Buttons b) {
  ADManager::ShowAD(ADManager::ADName::PaintAD);
  if (b == Buttons::MainMenu || EscapeReleased()) {
    // Painting keeps its create state of 2, so Create in the main menu leads back to this page
    // with the stored pot.
    LeaveToMainMenu(true);
    return;
  }
  Inventory* inventory = Inventory::instance;
  switch (b) {
    case Buttons::Ready: DzbanekIsReady(); break;
    case Buttons::Reset: AskReset(false); break;
    case Buttons::BrushesSelector:
      // Each of the three selectors follows the same order: open the page, which hands its strips
      // to the inventory, fill them, then set the mode that Undo on that page depends on.
      OpenSelectorPage();
      if (inventory) {
        inventory->PaintingFillCategorySelector();
        inventory->FillWzorkiSelector();
      }
      SetDecorationMode(MalowanieMode::Wzorki);
      break;
    case Buttons::ColorsSelector:
      OpenSelectorPage();
      if (inventory) inventory->FillColorsSelector();
      SetDecorationMode(MalowanieMode::Farby);
      break;
    case Buttons::OrnametSelector:
      OpenSelectorPage();
      if (inventory) inventory->FillOrnamentsSelector();
      SetDecorationMode(MalowanieMode::Uszy);
      // Ornaments belong to the pot, so the one it wears is preselected, or -1 without a save. The
      // brush and colour selectors above preselect nothing here.
      if (MenuSelector* strip = BrushStrip(ItemsSelector)) strip->ManualItemSelect(SavedField(&DzbanekSave::ornament_id, -1));
      break;
    default: break;
  }
}

// ------------------------------------------------------------------- kiln

void GameMenu::HandleBurning(Buttons b) {
  if (b != Buttons::BurnDone) return;
  Log::info("Dzbanek wypalony");
  // Nothing bought to paint with: the fired pot is finished as it is.
  if (SaveGame::FarbyNo() == 0 && SaveGame::WzorkiNo() == 0 && SaveGame::OrnamentsNo() == 0) {
    DzbanekIsReady();
    return;
  }
  SwithTo(PaintingPage, Themes::Malowanie, false);
  // From now on Create in the main menu returns to painting, not to shaping. The early return
  // above leaves the state alone, as that pot is never painted.
  SaveGame::setCreateState(2);
  SetToolMode(ToolMode::Malowanie);
  if (OrderPreview* order = OrderPreview::instance) order->UpdatePodobienswo();
  if (OrderPreviewMenuPort* order = OrderPrev()) order->ActivateOrder();
}

void GameMenu::DzbanekIsReady() {
  // The achievements look at the finished decoration, so they are told before the switch to the
  // photo page and before the tool is put away.
  if (Picker* picker = Picker::instance) achievements::PotReady(picker->isWholeBlack(), picker->usedThreeColours());
  // The photo page stores the pot and opens the studio for its photo.
  SwithTo(PhotoPage, Themes::Photo, false);
  SetToolMode(ToolMode::None);
  DeactivateOrder();
}

// ------------------------------------------------------------- collection

void GameMenu::HandleCollection(Buttons b) {
  if (CollectionPage) {
    // The class needs its namespace here, because inside GameMenu the plain name CollectionPage
    // means the page field.
    auto* page = CollectionPage->getComponent<glz::CollectionPage>();
    // While the portal login or an order is under way the whole page is deaf, Escape included, so
    // the pot concerned cannot be deleted or left behind halfway.
    if (page && page->comunity_login) return;
  }
  if (OrderPreview::instance && OrderPreview::instance->sending) return;
  SaveGame* save = SaveGame::instance;
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(MainMenuPage, Themes::Gniecenie, true);
    // No pot stays scheduled for loading once the collection is left for the shaping room.
    if (save) save->sheduled_for_load_id = -1;
    DeactivateOrder();
    return;
  }
  switch (b) {
    case Buttons::Comunity:
      DeactivateOrder();
      // The button shows only while the portal answers; a press that comes
      // anyway (the portal went away meanwhile) goes nowhere.
      if (!online::reachable(OnlineService::Portal)) {
        Log::info("Comunity: the portal is not reachable");
        break;
      }
      // The sign-in of this build asks for the portal name once.
      if (Prefs::GetString(ComunityPage::kNameKey, "").empty() && PortalSignIn::instance) {
        PortalSignIn::instance->BeginSignIn();
        SwithTo(ShareWelcomePage, Themes::NIC, false);
      } else {
        OnFBSessionOpenedEvent();
      }
      break;
    case Buttons::Gallery:
      DeactivateOrder();
      // The photo page is shared by several uses, and this preference tells the photo studio that
      // it was opened for the gallery.
      Prefs::SetInt(PhotoShoot::kGalleryModeKey, 1);
      SwithTo(PhotoPage, Themes::Photo, false);
      break;
    case Buttons::PrintShop:
      DeactivateOrder();
      SwithTo(PhotoPage, Themes::Photo, false);
      Prefs::SetInt(PhotoShoot::kPrinterModeKey, 1);
      break;
    case Buttons::DestroyPot: {
      Inventory* inventory = Inventory::instance;
      MenuSelectorItem* item = inventory ? inventory->getCollectionItem() : nullptr;
      if (!save || !item) {
        Log::warning("GameMenu: DestroyPot with no pot under the cursor; nothing deleted");
        break;
      }
      MenuSelector* strip = CollectionStrip(CollectionPage);
      // The pot goes from the store first, and the count read next is already the new one. Of two
      // pots one remains and the page stays; deleting the last one leads to the main menu.
      save->DeleteDzbanek(item->save_id);
      if (save->getSavedDzbaneksNo() > 0) {
        if (strip) {
          if (strip->prev_selection) strip->prev_selection->DeleteItem();
          // The newest remaining pot takes over in three places that must agree: the selection on
          // the strip, the id scheduled for loading and the pot on the wheel.
          strip->manualSelectCollectionItem(save->getLastCollectionID());
        }
        save->sheduled_for_load_id = save->getLastCollectionID();
        if (PotterWheel* wheel = PotterWheel::instance) wheel->PodmienDzbanekKolekcja();
      } else {
        SwithTo(MainMenuPage, Themes::Gniecenie, true);
      }
      break;
    }
    case Buttons::SellOrdered:
      if (OrderPreview* order = OrderPreview::instance) order->SendOrder();
      break;
    case Buttons::Auction:
      if (Sounds* sounds = Sounds::instance) sounds->PlaySound("Sell");
      SwithTo(SellPage, Themes::Aukcja, false);
      SendToPage(SellPage, "EnterAuction", false);
      DeactivateOrder();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- auction

void GameMenu::HandleAuction(Buttons b) {
  ADManager::ShowAD(ADManager::ADName::AuctionAD);
  if (b != Buttons::SellDone) return;
  if (Sounds* sounds = Sounds::instance) sounds->PlaySound("Sold");
  SendToPage(SellPage, "StopSoldSound");
  SaveGame* save = SaveGame::instance;
  // The sale may have taken the last pot. Then the collection has nothing to show and the main
  // menu opens in its place.
  if (!save || save->getSavedDzbaneksNo() <= 0) {
    SwithTo(MainMenuPage, Themes::Gniecenie, true);
    return;
  }
  if (CollectionPage)
    if (auto* strip = CollectionPage->gameObject().getComponentInChildren<CollectionSelectorPort>(true)) {
      // The strip still lists the pots from before the auction, so it is filled again before the
      // scheduled pot is selected and the page comes back.
      save->FillCollectionSelector(*strip);
      strip->manualSelectCollectionItem(save->sheduled_for_load_id);
    }
  SwithTo(CollectionPage, Themes::Kolekcja, true);
}

// ------------------------------------------------------------------- shop

void GameMenu::HandleShop(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    ADManager::ShowAD(ADManager::ADName::ExitShopAD);
    DeactivateOrder();
    SwithTo(MainMenuPage, Themes::NIC, false);
    SendToPage(ShopPage, "CloseShop");
    return;
  }
  switch (b) {
    case Buttons::GetCoin:
      // The coins are given inside the callback passed to ShowAD, so this press alone adds nothing
      // to the purse.
      ADManager::ShowAD(ADManager::ADName::GetCoinVideo, [] { SaveGame::changeKapucha(kVideoReward); });
      break;
    case Buttons::Buy:
      if (Inventory* inventory = Inventory::instance) inventory->BuySelectedItem();
      break;
    default: break;
  }
}

// ---------------------------------------------------------- order preview

void GameMenu::HandleOrderPreview(Buttons b) {
  if (b != Buttons::Back) return;
  // Back returns to the room where the pot in work stands. With a create state of 0 there is no
  // such pot and the press does nothing.
  if (SaveGame::getCreateState() == 1) SwithTo(ModelingPage, Themes::NIC, false);
  else if (SaveGame::getCreateState() == 2) SwithTo(PaintingPage, Themes::NIC, false);
}

// ------------------------------------------------------------------- mail

void GameMenu::HandleEmailBox(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(MainMenuPage, Themes::NIC, false);
    return;
  }
  switch (b) {
    case Buttons::Yes: SendToPage(EmailBox, "SendOrder"); break;
    case Buttons::No:
      SwitchToCollection();
      // Called after SwitchToCollection, so the camera is sent in towards the pot even though the
      // theme change there asks for no flight.
      if (CameraControl) CameraControl->Wlot();
      break;
    case Buttons::NextMail: SendToPage(EmailBox, "NextMail"); break;
    case Buttons::PrevMail: SendToPage(EmailBox, "PrevMail"); break;
    default: break;
  }
}

// ------------------------------------------------------- about, language

void GameMenu::HandleAbout(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(MainMenuPage, Themes::NIC, false);
    return;
  }
  switch (b) {
    case Buttons::OnlineHelp: invoke("OnlineHelpAction", waitTime); break;
    case Buttons::MoreGames: invoke("MoreGamesAction", waitTime); break;
    case Buttons::AdresWWW: OpenAddress("AdresWWW", Settings::get("maker.web_url")); break;
    case Buttons::LanguageMenuButton: SwithTo(SelectLanguagePage, Themes::NIC, false); break;
    case Buttons::OpenDataFolder: glz::AboutPage::OpenDataFolder(); break;
    // The setting is 0 or 1, so subtracting it from 1 flips it: 1 becomes 0 and 0 becomes 1.
    case Buttons::MuteSound: SaveGame::SoundONOFF(1 - SaveGame::SoundONOFF()); break;
    case Buttons::Facebook:  // the portal name
      if (PortalSignIn* signIn = PortalSignIn::instance) {
        // Edit mode has to be set before the page opens; HandleShareWelcomePage uses it to return
        // here and not to the collection.
        signIn->BeginEdit();
        SwithTo(ShareWelcomePage, Themes::NIC, false);
      }
      break;
    default: break;
  }
}

void GameMenu::HandleSelectLanguage(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(AboutPage, Themes::NIC, false);
    return;
  }
  // The button's name is what selects the language. A press that names none returns false and the
  // page stays open.
  if (SelectLanguagePage::SelectByButton(ButtonsName(b))) SwithTo(AboutPage, Themes::NIC, false);
}

// ------------------------------------------------- news, portal, quests

void GameMenu::HandleNewsPage(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) SwithTo(MainMenuPage, Themes::NIC, false);
}

void GameMenu::HandlePortalWelcomePage(Buttons b) {
  if (b == Buttons::GlazlyPage) {
    GlazlyPageAction();
    SwithTo(MainMenuPage, Themes::NIC, false);
  } else if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(MainMenuPage, Themes::NIC, false);
  }
}

// The portal sign-in: the name to show on the portal (PortalSignIn).
void GameMenu::HandleShareWelcomePage(Buttons b) {
  PortalSignIn* signIn = PortalSignIn::instance;
  // Read before End or Confirm is called, so the way back depends on the mode at the time of the
  // press, whatever those calls do to it.
  const bool editing = signIn && signIn->mode() == PortalSignIn::Mode::Edit;
  if (b == Buttons::MainMenu || EscapeReleased()) {
    if (signIn) signIn->End();
    if (editing) SwithTo(AboutPage, Themes::NIC, false);
    else SwitchToCollection();
  } else if (b == Buttons::Yes && signIn && signIn->Confirm()) {
    if (editing) SwithTo(AboutPage, Themes::NIC, false);
    else OnFBSessionOpenedEvent();
  }
}

void GameMenu::HandleQuestsPage(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwithTo(MainMenuPage, Themes::NIC, false);
  } else if (b == Buttons::AcceptQuest) {
    Log::info("Buttons.AcceptQuest");
    if (QuestsClient* quests = QuestsClient::instance) quests->AcceptQuest();
    SwithTo(MainMenuPage, Themes::NIC, false);
  } else if (b == Buttons::YourCollection) {
    // SwitchToCollection changes the page only while this preference is not 1, so it is cleared
    // first to make sure of a real switch.
    Prefs::SetInt(kStartInCollectionKey, 0);
    SwitchToCollection();
  }
}

void GameMenu::HandleGlazelyPageSend(Buttons b) {
  if (b == Buttons::Yes) SendToPage(ComunitySendPage, "SendToComunity");
  else if (b == Buttons::No || b == Buttons::Logout || EscapeReleased()) SwitchToCollection();
}

void GameMenu::HandleGlazelyPageSendSuccess(Buttons b) {
  if (b == Buttons::MainMenu || EscapeReleased()) {
    SwitchToCollection();
  } else if (b == Buttons::GlazelyPageHotPot) {
    const std::string base = online::baseUrl(OnlineService::Portal);
    OpenAddress("GlazelyPageHotPot",
                base.empty() ? base : base + kHotPotsPath + std::to_string(int(Time::realtimeSinceStartup())));
    SwitchToCollection();
  }
}

// --------------------------------------------------------- shared actions

void GameMenu::GlazlyPageAction() {
  Prefs::SetInt(kPageUsedKey, 1);
  OpenAddress("GlazlyPage", Settings::get("portal.base_url"));
}

void GameMenu::OnlineHelpAction() {
  std::string url = Settings::get("help.url");
  // A help address of its own wins; only when it is empty is one built from the maker's site and
  // the help path.
  if (url.empty() && Settings::has("maker.web_url")) url = Settings::get("maker.web_url") + kOnlineHelpPath;
  OpenAddress("OnlineHelp", url);
}

void GameMenu::MoreGamesAction() {
  OpenAddress("MoreGames", Settings::get("store.url"));
  achievements::MoreGamesOpened();
}

void GameMenu::ShowLeaderBoards() {
  if (GameCenterObject* gc = GameCenterObject::instance) gc->ShowLeaderBoards();
}

void GameMenu::ShowAchievements() {
  if (GameCenterObject* gc = GameCenterObject::instance) gc->ShowAchievements();
}

void GameMenu::OpenComunitySendPage() {
  MenuSelector* strip = CollectionStrip(CollectionPage);
  // The strip's selection decides which pot is sent. A negative id means none is chosen, and then
  // the save of the pot on the wheel supplies it; pot 7 gives the name "Dzban7".
  int id = strip ? strip->getSelectionID() : -1;
  // Nothing chosen on the strip yet: the pot on the wheel is the one shown.
  if (id < 0)
    if (Picker* picker = Picker::instance)
      if (const DzbanekSave* save = picker->getSave()) id = save->save_id;
  const std::string name = "Dzban" + std::to_string(id);
  Prefs::SetString(kUploadWallPhotoNameKey, name);
  SwithTo(ComunitySendPage, Themes::NIC, false);
  // The name goes to the page with the message as well as into the preferences, so the page need
  // not work out the id again.
  SendToPage(ComunitySendPage, "OpenNormal", name);
  DeactivateOrder();
  // The same function reads the count without an argument and stores it with one. The sum is
  // written back first, so PotPublished is told the new total: after 4 it gets 5.
  SaveGame::PublishedDzbaneksNo(SaveGame::PublishedDzbaneksNo() + 1);
  achievements::PotPublished(SaveGame::PublishedDzbaneksNo());
  achievements::CommunitySendPageOpened();
}

void GameMenu::OnComunitySendEvent() { SwithTo(ComunitySendSuccessPage, Themes::NIC, false); }

void GameMenu::OnFBSessionOpenedEvent() {
  Log::info("------------------- OnFBSessionOpenedEvent ");
  OpenComunitySendPage();
}

void GameMenu::OnFBloginFailedEvent(std::string error) { Log::info("---------------------- OnFBloginFailedEvent = " + error); }

}  // namespace glz
