// The per-state button handlers and the shared actions of GameMenu.
// GameMenu::handlerFor maps each state to one of these; the flow of every
// state (what each button does there) lives here.
#include "shell/menu/game_menu.h"

namespace glz {

void GameMenu::HandleMainMenu(Buttons) {}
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
