#pragma once
// PrintShopMenuWEB: the print shop of the web build, for a pot published on
// the portal (the page sends LoadPot to the scene's viewer). A shorter visit
// than the game's print shop, on the same event queue of MenuEvents and
// PopupElements: the camera rises over a welcome frame, the sizes appear, the
// visitor picks one and presses print; the design goes to the print service
// (PrintShop::UploadDesignWeb), whose page of it opens in a new tab, and the
// sizes come back for another go. There is no way back to a game here.
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/menu_controller_port.h"
#include "platform/anim/curve.h"
#include "platform/core/engine.h"
#include "printshop/menu_event.h"
#include "printshop/print_shop_menu.h"

namespace glz {

class Camera;
class IconGlueMaster;
class Linijka;
class PrintShop;
class TextMesh;

enum class eWebMenuSequence : int {
  gotoWelcome = 0, Welcome = 1, gotoNormal = 2, Normal = 3, gotoPrintShopSelect = 4, PrintShopSelect = 5,
  gotoUploading = 6, Uploading = 7, gotoCheckout = 8, Checkout = 9
};

class PrintShopMenuWEB : public Component, public Manager<PrintShopMenuWEB>, public MenuControllerPort {
  GLZ_COMPONENT(PrintShopMenuWEB)
public:
  static constexpr float kSizeFactors[3] = {0.5f, 1.0f, 1.5f};

  PrintShopMenuWEB();

  // ---- scene fields ----
  std::vector<MenuEvent> events;
  Camera* GUICamera = nullptr;
  GameObject* MainCameraPivot = nullptr;
  Camera* MainCamera = nullptr;
  float PivotStartPos = 0, PivotEndPos = 0;
  float height = 0;
  eWebMenuSequence sequence = eWebMenuSequence::gotoWelcome;
  float sequence_timer = 0;
  AnimationCurve HeightEasing, ButtonEasing;
  GameObject *Logo = nullptr, *Ramka = nullptr, *ExitWelcomeButton = nullptr, *HelpButton = nullptr,
             *PrintButton = nullptr, *Size0Button = nullptr, *Size1Button = nullptr, *Size2Button = nullptr,
             *SizeText = nullptr, *PriceRamka = nullptr;
  TextMesh* PriceText = nullptr;
  GameObject *Uploading = nullptr, *UploadingProgress = nullptr;
  TextMesh* UploadingText = nullptr;
  GameObject *PrintText = nullptr, *PrintSculpteo = nullptr, *PrintiMaterialize = nullptr, *SizeGlowIcon = nullptr;
  Linijka* MiaraWysokosci = nullptr;
  float DzbanekHeight = 0.5f;
  float print_scale = 1;
  float print_scale_object = 1;
  float fov_target = 30;
  ePrintShop selected_print_shop = ePrintShop::Sculpteo;
  bool ButtonsBlocked = true;
  GameObject* Dzbanek = nullptr;
  int ornament_id = 0;
  PrintShop* print_shop = nullptr;
  IconGlueMaster* GlueMaster = nullptr;

  // ---- life cycle ----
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
  void onUploadSuccessful();
  void onUploadFailed();
  void StartUpload();

private:
  void show(GameObject* target, float delay) { events.emplace_back(target, delay, eEventType::Show); }
  void hide(GameObject* target, float delay) { events.emplace_back(target, delay, eEventType::Hide); }
  void processEvents(float dt);
  void step();
  void applyHeight();
  void selectSize(int n);
  void keepGlowOnItsButton();
  static Vector3 glowPlace(GameObject& button);

  GameObject* glowOn_ = nullptr;  // the size button the glow belongs to
  std::vector<int> connections_;
};

}  // namespace glz
