#pragma once
// PrintShopMenu: the print shop scene's menu. A timed sequence of pages (help,
// sizes and price, uploading) whose elements come and go through an event
// queue of MenuEvents; the pot turns on its stand beside the ruler.
//
// The visit: the camera rises, the help page opens; leaving it the first time
// sends the model (no pictures) to the print service, which gives the design
// a uuid for prices; then the setup page offers the three sizes with their
// prices from the print service, the pot's height, width and volume at the
// chosen size and whether it can be printed there, the help again, print and
// exit. Print sends the whole design and opens its page in the browser, then
// the visit ends in the collection. A pot that cannot be printed at the
// chosen size is not sent: the page says why. A failed upload is shown on the
// uploading page with its way back to the collection.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/menu_controller_port.h"
#include "platform/anim/curve.h"
#include "platform/core/engine.h"
#include "printshop/menu_event.h"
#include "printshop/printability.h"

namespace glz {

class Camera;
class IconGlueMaster;
class Job;
class Linijka;
class MenuPage;
class PrintShop;
class PrintUploadProgress;
class TextMesh;

enum class eMenuSequence : int {
  gotoWelcome = 0, Welcome = 1, gotoNormal = 2, Normal = 3, gotoPrintShopSelect = 4, PrintShopSelect = 5,
  gotoModelUploading = 6, ModelUploading = 7, gotoManual = 8, Manual = 9, gotoTextureUploading = 10,
  TextureUploading = 11
};
enum class ePrintShop : int { Sculpteo = 0, iMaterialize = 1 };

class PrintShopMenu : public Component, public Manager<PrintShopMenu>, public MenuControllerPort {
  GLZ_COMPONENT(PrintShopMenu)
public:
  static constexpr const char* kMainScene = "Glazely";
  static constexpr const char* kStartInCollectionKey = "Start In Collection";

  PrintShopMenu();
  ~PrintShopMenu() override;

  // ---- scene fields, in declaration order ----
  std::vector<MenuEvent> events;
  Camera* GUICamera = nullptr;
  GameObject* MainCameraPivot = nullptr;
  Camera* MainCamera = nullptr;
  float PivotStartPos = 0, PivotEndPos = 0;
  float height = 0;
  eMenuSequence sequence = eMenuSequence::gotoWelcome;
  float sequence_timer = 0;
  AnimationCurve HeightEasing, ButtonEasing;
  GameObject *ManualText = nullptr, *ExitManual = nullptr, *ExitManualToMenu = nullptr, *PrintButton = nullptr,
             *Size0Button = nullptr, *Size1Button = nullptr, *Size2Button = nullptr, *ExitButton = nullptr,
             *ExitUploading = nullptr, *ManualButton = nullptr, *Uploading = nullptr, *UploadingProgress = nullptr;
  TextMesh* UploadingText = nullptr;
  GameObject *PrintText = nullptr, *PrintSculpteo = nullptr, *PrintiMaterialize = nullptr, *SizeGlowIcon1 = nullptr,
             *SizeGlowIcon2 = nullptr, *SizeGlowIcon3 = nullptr, *PriceRamka = nullptr;
  TextMesh* PriceText = nullptr;
  // The model's measures at the chosen size and whether it can be printed there.
  GameObject* InfoRamka = nullptr;
  TextMesh* InfoText = nullptr;
  Linijka* MiaraWysokosci = nullptr;
  float DzbanekHeight = 0.5f;
  std::array<float, 3> print_scales{0.5f, 1.0f, 1.5f};
  int print_scale_id = 1;
  float print_scale_object = 1;
  float fov_target = 40;
  bool ButtonsBlocked = false;
  GameObject* Dzbanek = nullptr;
  int ornament_id = 0;
  PrintShop* print_shop = nullptr;
  std::vector<IconGlueMaster*> GlueMasters;
  MenuPage *ManualPage = nullptr, *SetupPage = nullptr, *UploadingPage = nullptr;
  GameObject* Fader = nullptr;
  bool model_sent = false;
  std::array<std::string, 3> prices;
  std::string currency;
  bool first_time_help = true;

  // ---- life cycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  void OnButtonPushed(Buttons button_id);
  void HandleButton(Buttons id) override { OnButtonPushed(id); }
  Camera* menuGUICamera() const override { return GUICamera; }
  bool menuButtonsBlocked() const override { return ButtonsBlocked; }

  void SetPrice(const std::string& price, const std::string& currency);
  void onPriceRecived(const std::string& json);
  void onUploadModelSuccessful();
  void onUploadTextureSuccessful();
  void onUploadFailed();

  // The verdict of the chosen size, once measured (none while measuring).
  const std::optional<PrintVerdict>& verdict() const { return verdicts_[size_t(print_scale_id)]; }
  // Whether the visit is ending (the fade to the collection is under way).
  bool leaving() const { return leaving_; }

private:
  void show(GameObject* target, float delay) { events.emplace_back(target, delay, eEventType::Show); }
  void hide(GameObject* target, float delay) { events.emplace_back(target, delay, eEventType::Hide); }
  void processEvents(float dt);
  void step();
  void applyHeight();
  void moveGUICamera(MenuPage* page);
  // The uploading page for the model's or the texture's upload; false when
  // there is no print shop to send through.
  bool enterUploadingPage(eMenuSequence uploading);
  void hideSetupPage();
  void showPrice();
  void selectSize(int n);
  void measure();
  void showVerdict();
  void exitToGame();
  void setText(TextMesh* text, const char* id);

  std::array<std::optional<PrintVerdict>, 3> verdicts_;
  std::shared_ptr<Job> measuring_;
  int measuringSize_ = -1;
  bool leaving_ = false;
  float leave_timer_ = 0;
  bool upload_failed_ = false;
  std::vector<int> connections_;
};

}  // namespace glz
