// The per-state button handlers and the shared actions of GameMenu.
// GameMenu::handlerFor maps each state to one of these; the flow of every
// state (what each button does there) lives here.
#include "shell/menu/game_menu.h"

#include "persistence/save_game.h"
#include "pot/picker_modes.h"

namespace glz {

namespace {
// The menu has no link to the pot controller: the tool mode goes to it by name.
void SetToolMode(ToolMode mode) {
  if (Component* pot = PotControllerComponent()) pot->sendMessage("ActivateMode", int(mode));
}
}  // namespace

void GameMenu::HandleMainMenu(Buttons b) {
  switch (b) {
    case Buttons::Create: {
      // A full collection ignores the press: the new pot would have no slot.
      SaveGame* save = SaveGame::instance;
      if (!save || save->getSavedDzbaneksNo() >= save->MaxDzbaneksNo) return;
      if (OrderPreviewMenuPort* order = OrderPrev()) {
        order->UpdatePhoto();
        order->ActivateOrder();
      }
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
    default:
      break;
  }
}
void GameMenu::HandleModeling(Buttons) {}
void GameMenu::HandleCollection(Buttons) {}
void GameMenu::HandleShop(Buttons) {}
void GameMenu::HandleItemsSelector(Buttons) {}
void GameMenu::HandlePainting(Buttons) {}
void GameMenu::HandleAbout(Buttons) {}
void GameMenu::HandleBurning(Buttons) {}
void GameMenu::HandleAuction(Buttons) {}
void GameMenu::HandleOrderPreview(Buttons) {}
void GameMenu::HandleEmailBox(Buttons) {}
void GameMenu::HandleGlazelyPageSend(Buttons) {}
void GameMenu::HandleNewsPage(Buttons) {}
void GameMenu::HandlePortalWelcomePage(Buttons) {}
void GameMenu::HandleShareWelcomePage(Buttons) {}
void GameMenu::HandleQuestsPage(Buttons) {}
void GameMenu::HandleGlazelyPageSendSuccess(Buttons) {}
void GameMenu::HandleSelectLanguage(Buttons) {}

void GameMenu::DzbanekIsReady() {}
void GameMenu::OpenComunitySendPage() {}
void GameMenu::OnComunitySendEvent() {}
void GameMenu::GlazlyPageAction() {}
void GameMenu::OnlineHelpAction() {}
void GameMenu::MoreGamesAction() {}
void GameMenu::ShowLeaderBoards() {}
void GameMenu::ShowAchievements() {}
void GameMenu::OnFBSessionOpenedEvent() {}
void GameMenu::OnFBloginFailedEvent(std::string) {}

}  // namespace glz
