/*
 * Decides which main menu buttons show and which marks blink. The save, the mail box, the quests
 * client and the online checks are read into flags such as is_new_mail and is_collection_full;
 * update turns those flags into alpha each frame and runs SlowChecks on every sixth. awake sets
 * the first state, and onWlotStart refreshes the quest button and makes the slow checks due at
 * once. onWlotEnd runs the mail progression first, then rereads what it may have changed, and last
 * may open the review prompt.
 */
#include "shell/pages/mainmenu_page.h"

#include <cmath>
#include <string>

#include "controls/menu_ports.h"
#include "mail/mail_box.h"
#include "online/online_services.h"
#include "online/quests_client.h"
#include "persistence/save_game.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "services/achievements.h"
#include "shell/pages/review_prompt.h"
#include "widgets/fast_gui_texture.h"

namespace glz {

GLZ_REGISTER(MainmenuPage, Component) {
  t.field("CreateButton", &MainmenuPage::CreateButton);
  t.field("PageButton", &MainmenuPage::PageButton);
  t.field("CollectionButton", &MainmenuPage::CollectionButton);
  t.field("NewMail", &MainmenuPage::NewMail);
  t.field("MailBadge", &MainmenuPage::MailBadge);
  t.field("MailBadgeCount", &MainmenuPage::MailBadgeCount);
  t.field("ShopButton", &MainmenuPage::ShopButton);
  t.field("GameCenterButton", &MainmenuPage::GameCenterButton);
  t.field("GameCenterAchievementsButton", &MainmenuPage::GameCenterAchievementsButton);
  t.field("NewsButton", &MainmenuPage::NewsButton);
  t.field("QuestButton", &MainmenuPage::QuestButton);
  t.field("NewQuest", &MainmenuPage::NewQuest);
  t.field("AboutButton", &MainmenuPage::AboutButton);
  t.field("CollectionFullAlert", &MainmenuPage::CollectionFullAlert);
  t.field("CreateFlashIcon", &MainmenuPage::CreateFlashIcon);
  t.field("CreateFlashIconColorRed", &MainmenuPage::CreateFlashIconColorRed);
  t.method("onWlotStart", &MainmenuPage::onWlotStart);
  t.method("onWlotEnd", &MainmenuPage::onWlotEnd);
  t.method("UpdateQuestMailButton", &MainmenuPage::UpdateQuestMailButton);
  t.method("UpdateMailBadge", &MainmenuPage::UpdateMailBadge);
}

namespace {

FastGUITextureC* quadOf(GameObject* o) { return o ? o->getComponentInChildren<FastGUITextureC>(true) : nullptr; }

// Swings between 0 and 1 about once a second (6 radians per second, a period near 1.05 s). It
// depends on the clock alone, so marks that blink together stay in step.
float blink() { return std::sin(6 * Time::time()) * 0.5f + 0.5f; }

}  // namespace

// Compares before switching, so the repeated checks can call this freely and setActive runs only
// on a real change. A null object is skipped.
void MainmenuPage::switchObject(GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->setActive(on);
}
void MainmenuPage::switchObjectOn(GameObject* obj) { switchObject(obj, true); }
void MainmenuPage::switchObjectOff(GameObject* obj) { switchObject(obj, false); }

// quests_active is the value UpdateQuestMailButton stored last, not a fresh reading, while the
// client and the service are tested anew. A true result also means QuestsClient::instance is not
// null, which the callers rely on before they use it.
bool MainmenuPage::questsOnline() const {
  return quests_active && QuestsClient::instance && online::reachable(OnlineService::Quests);
}

void MainmenuPage::onQuestReady() {
  QuestsClient* quests = QuestsClient::instance;
  if (questsOnline() && !quests->isQuestAccepted()) switchObjectOn(NewQuest);
}

// The connected lambda holds this page's pointer, so the connection must end with the page;
// otherwise the next signal would call into a destroyed object.
void MainmenuPage::onDestroy() { QuestsClient::OnQuestDataReady.disconnect(questReady_); }

void MainmenuPage::awake() {
  questReady_ = QuestsClient::OnQuestDataReady.connect([this] { onQuestReady(); });
  new_email = quadOf(NewMail);
  collection_full = quadOf(CollectionButton);
  is_new_mail = false;
  nthator = 0;
  UpdateQuestMailButton();
  UpdateMailBadge();
}

void MainmenuPage::UpdateMailBadge() {
  const int count = MailBox::newMailCount();
  // badge_count starts at -1, so the first call gets past this even with no mail and hides the
  // badge. After that the text is rebuilt only when the count changes.
  if (count == badge_count) return;
  badge_count = count;
  switchObject(MailBadge, count > 0);
  // More than nine never happens in the story, but the disc holds one digit.
  if (MailBadgeCount) MailBadgeCount->text = count > 9 ? "9+" : std::to_string(count);
}

void MainmenuPage::UpdateQuestMailButton() {
  WorkshopMenuPort* menu = WorkshopMenuPort::current();
  // Must be set before questsOnline() is called below, which reads it. With no menu port in the
  // scene quests count as off.
  quests_active = menu && menu->isQuestActive();
  QuestsClient* quests = QuestsClient::instance;
  const bool online = questsOnline();
  switchObject(QuestButton, online);
  if (online) {
    quests->CalcQuestDay();
    quests->PrepareQuest();
  }
  is_new_quest = SaveGame::QuestNewLoaded() == 1 || SaveGame::QuestNewReply() == 1;
  // The mark: a quest waits (cached, not taken yet) or has news.
  switchObject(NewQuest, online && ((quests->isQuestCached() && !quests->isQuestAccepted()) || is_new_quest));
}

void MainmenuPage::update() {
  // The quest has a button of its own with its own mark, so the mail notice
  // keeps telling of mail while quests are on.
  const bool blinking = quests_active ? is_new_mail : (is_new_mail || is_new_quest);
  // Nothing here resets the alpha once the blinking stops; onWlotEnd puts it back to 1. The
  // collection button below needs no such reset, since it is given 1 on each frame it is not full.
  if (blinking && new_email) new_email->UpdateColors(blink());
  if (NewQuest && NewQuest->activeSelf())
    if (FastGUITextureC* mark = quadOf(NewQuest)) mark->UpdateColors(blink());
  if (collection_full) collection_full->UpdateColors(is_collection_full ? blink() : 1.0f);
  if (++nthator >= 6) {
    nthator = 0;
    SlowChecks();
  }
}

void MainmenuPage::SlowChecks() {
  SaveGame* save = SaveGame::instance;
  const int saved = save ? save->getSavedDzbaneksNo() : 0;
  GameCenterObject* gc = GameCenterObject::instance;
  switchObject(CollectionButton, saved > 0);
  // The page button is settled in steps: more than 3 mails switch it on, and the reachability and
  // address tests further down can only switch it off. They must stay after this block, or it
  // would undo them.
  if (SaveGame::MaxMail() > 3) {
    switchObjectOn(PageButton);
    if (gc) switchObject(NewsButton, gc->internetReachability);
  } else {
    switchObjectOff(NewsButton);
    switchObjectOff(PageButton);
  }
  if (gc && !gc->internetReachability) switchObjectOff(PageButton);
  // A build with no portal address has nowhere to take the player.
  if (!Desktop::isWebAddress(Settings::get(kPortalUrlKey)) || !online::reachable(OnlineService::Portal))
    switchObjectOff(PageButton);
  // The quest mail goes with its service, and comes when the service is
  // found answering after the page arrived.
  if (QuestButton && QuestButton->activeSelf() != questsOnline()) UpdateQuestMailButton();
  switchObject(CreateButton, SaveGame::FirstEmail() != 0);
  UpdateMailBadge();
  // Full is at or above the limit: with MaxDzbaneksNo at 10, 9 saved pots leave room and 10 do
  // not. Without a save the flag is false.
  is_collection_full = save && saved >= save->MaxDzbaneksNo;
  switchObject(ShopButton, SaveGame::getKapucha() != 0);
  if (gc) {
    switchObject(GameCenterButton, gc->isGCReady());
    switchObject(GameCenterAchievementsButton, gc->isGCReady());
  }
}

void MainmenuPage::onWlotStart() {
  nthator = 10;  // the slow checks run on the next frame
  UpdateQuestMailButton();
}

void MainmenuPage::onWlotEnd() {
  // A blink may have left the notice at some partial alpha, and update leaves it alone when
  // nothing new is waiting.
  if (new_email) new_email->UpdateColors(1);
  if (OrderPreviewMenuPort* order = OrderPreviewMenuPort::current()) order->ClearOrderSent();

  // Taken before the progression so that only the visit that crosses the mark asks: going from 3
  // to 4 passes the test below, while starting at 4 does not.
  const int before = SaveGame::MaxMail();
  if (MailProgressionPort* mail = MailProgressionPort::current()) mail->RunMailProgression();
  if (before < 4 && SaveGame::MaxMail() >= 4) {
    // The fifth mail has come.
    switchObjectOn(PageButton);
    // Stored so that a later visit can still ask if the prompt is not allowed or does not open
    // now.
    Prefs::SetInt(kAskForReviewKey, 1);
    if (allowAskForReview) {
      // Cleared before opening, which also keeps the test at the end of this method from asking a
      // second time in the same arrival.
      allowAskForReview = false;
      ReviewPrompt::Open(0, 0, 0, kReviewTitle, kReviewMessage);
    }
  }
  if (CurrentMailPort* inventory = CurrentMailPort::current()) inventory->UpdateCurrentMail();

  // Read after the progression has run, so mail it has just brought is signalled on this visit.
  is_new_mail = MailBox::isNewMailSignalled();
  UpdateMailBadge();

  SaveGame* save = SaveGame::instance;
  const bool room = save && save->getSavedDzbaneksNo() < save->MaxDzbaneksNo;
  const bool read = SaveGame::FirstEmail() != 0;
  // While FirstEmail is 0 neither branch runs, and both the icon and the flag stay as they are.
  if (room && read) {
    if (CreateFlashIcon) CreateFlashIcon->broadcastMessage("restoreColor");
    is_collection_full = false;
  } else if (read) {
    is_collection_full = true;
    if (CreateFlashIcon) CreateFlashIcon->broadcastMessage("setColor", CreateFlashIconColorRed);
  }

  if (allowAskForReview && Prefs::GetInt(kAskForReviewKey, 0) == 1) {
    allowAskForReview = false;
    // The repeat request waits 168 hours, seven calendar days, both from the first launch and from
    // the last prompt. The one above passes zeros and has no such wait.
    ReviewPrompt::Open(0, 168, 168, kReviewTitle, kReviewMessage);
  }
}

}  // namespace glz
