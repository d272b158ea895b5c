#pragma once
// Console: the developer's console over the workshop, drawn with Dear ImGui.
// Closed, it is a small "Console" button in the top-left corner; open, a
// panel over the whole screen that resets the store, grants coins, jumps to
// a customer mail or a quest, loads a pot from the community portal for
// painting ("Load Do Malowania") and leaves full screen. Sizes are GUI units
// scaled by 1.5, or less on a screen too narrow for the panel's 510 units.
//
// It sits in the workshop scene but shows only when the setting "console" is
// on (`--console` sets it). While it shows, the pointer over it belongs to it
// (over the button when closed, everywhere when open): those presses never
// reach the game beneath.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class Console : public Component, public Manager<Console> {
  GLZ_COMPONENT(Console)
public:
  static constexpr const char* kSetting = "console";
  static constexpr float kScale = 1.5f;
  static constexpr float kLayoutWidth = 510;  // GUI units the widest row needs
  // GUI units to pixels on this screen.
  static float guiScale();
  static constexpr size_t kFieldChars = 25;
  static constexpr const char* kLoad1Key = "Load1";
  static constexpr const char* kLoad2Key = "Load2";
  static constexpr const char* kNoProductInfo =
      "Tu beda wyswietlone informacje o produkcie (jak sie kliknie w baner w sklepie).";

  bool mActive = false;
  std::string productInfo;
  std::string load1 = "19761", load2 = "327380";
  bool visible = true;
  std::string MailID, QuestID;

  void SwitchToCollection();
  void setProductInfo(const std::string& text) { productInfo = text; }

  // The controls' effects, as the panel's buttons call them.
  void Open();
  void Close() { mActive = false; }
  void DeleteSave();
  void GiveCoins();
  void SetMail();
  void SetQuest();
  void LoadDoMalowania();
  void FullScreen();

  // Whether a press at this position (pixels, origin bottom-left) is the console's.
  bool ownsPointer(Vector2 position) const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onApplicationQuit() override;
  void onDestroy() override;

private:
  void drawPanel();
  char mailField_[kFieldChars + 1] = {};
  char questField_[kFieldChars + 1] = {};
};

}  // namespace glz
