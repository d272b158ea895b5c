#pragma once
// The main menu page: which buttons show, the blinking new-mail notice with
// its count badge on the mail button, the full-collection button, the customer-mail progression on every arrival,
// and the review prompt once the fifth mail has come.
#include "platform/core/engine.h"

namespace glz {

class FastGUITextureC;
class TextMesh;

class MainmenuPage : public Component {
  GLZ_COMPONENT(MainmenuPage)
public:
  static constexpr const char* kAskForReviewKey = "AskForReview";
  static constexpr const char* kReviewTitle = "Do you like this game?";
  static constexpr const char* kReviewMessage = "Please review this game if you do!";
  // The community portal's address; without one the portal button stays hidden.
  static constexpr const char* kPortalUrlKey = "portal.base_url";

  GameObject* CreateButton = nullptr;
  GameObject* PageButton = nullptr;  // community portal
  GameObject* CollectionButton = nullptr;
  GameObject* NewMail = nullptr;     // the new-mail notice
  GameObject* MailBadge = nullptr;   // the count badge on the mail button (hidden at 0)
  TextMesh* MailBadgeCount = nullptr;
  GameObject* ShopButton = nullptr;
  GameObject* GameCenterButton = nullptr;
  GameObject* GameCenterAchievementsButton = nullptr;
  GameObject* NewsButton = nullptr;
  GameObject* QuestButton = nullptr;  // the quest mail: the day's quest page
  GameObject* NewQuest = nullptr;     // its new-quest mark
  GameObject* AboutButton = nullptr;
  GameObject* CollectionFullAlert = nullptr;
  GameObject* CreateFlashIcon = nullptr;  // flash overlay of the create button
  Color CreateFlashIconColorRed{0.9f, 0.2f, 0.15f, 1};

  int nthator = 0;  // frames since the last slow checks
  FastGUITextureC* new_email = nullptr;
  FastGUITextureC* collection_full = nullptr;
  bool is_new_mail = false;
  int badge_count = -1;  // what the badge shows (-1: not set yet)
  bool is_new_quest = false;
  bool is_collection_full = false;
  bool quests_active = false;
  // The review prompt may open on the next main-menu visit (set when firing starts).
  static inline bool allowAskForReview = false;

  void UpdateQuestMailButton();
  // The badge shows MailBox::newMailCount(); hidden at 0.
  void UpdateMailBadge();
  // Shows / hides an object with its children, if it exists and differs.
  static void switchObjectOn(GameObject* obj);
  static void switchObjectOff(GameObject* obj);
  static void switchObject(GameObject* obj, bool on);
  // The checks run every sixth frame.
  void SlowChecks();

  void onWlotStart();
  void onWlotEnd();
  void awake() override;
  void update() override;
  void onDestroy() override;

private:
  // Quests on, a client in the scene and its service answering.
  bool questsOnline() const;
  void onQuestReady();  // the day's quest arrived: the mark shows
  int questReady_ = 0;
};

}  // namespace glz
