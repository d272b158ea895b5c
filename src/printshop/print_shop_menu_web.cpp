/*
 * Runs the web's print shop page as a state machine stepped once a frame, with elements shown and
 * hidden through a queue of timed events. The camera's rise leads to gotoNormal, which brings in
 * the size buttons; print leads through gotoUploading to StartUpload, and success and failure both
 * come back by way of gotoNormal. Unlike PrintShopMenu, it holds the chosen size as a factor in
 * print_scale, not as an index, and stores neither prices nor measurements. glowOn_ names the
 * button the glow belongs to and is shared by step, selectSize and keepGlowOnItsButton.
 */
#include "printshop/print_shop_menu_web.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/desktop.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/text/text_mesh.h"
#include "pot/linijka.h"
#include "printshop/popup_element.h"
#include "printshop/print_answers.h"
#include "printshop/print_shop.h"
#include "printshop/print_upload_progress.h"
#include "text/text_manager.h"
#include "widgets/icon_glue.h"

namespace glz {

// There is a single GlueMaster, as this menu does not move its camera between pages: start
// switches it on and it stays on.
GLZ_REGISTER(PrintShopMenuWEB, Component) {
  t.field("GUICamera", &PrintShopMenuWEB::GUICamera);
  t.field("MainCameraPivot", &PrintShopMenuWEB::MainCameraPivot);
  t.field("MainCamera", &PrintShopMenuWEB::MainCamera);
  t.field("PivotStartPos", &PrintShopMenuWEB::PivotStartPos);
  t.field("PivotEndPos", &PrintShopMenuWEB::PivotEndPos);
  t.field("HeightEasing", &PrintShopMenuWEB::HeightEasing);
  t.field("ButtonEasing", &PrintShopMenuWEB::ButtonEasing);
  t.field("Logo", &PrintShopMenuWEB::Logo);
  t.field("Ramka", &PrintShopMenuWEB::Ramka);
  t.field("ExitWelcomeButton", &PrintShopMenuWEB::ExitWelcomeButton);
  t.field("HelpButton", &PrintShopMenuWEB::HelpButton);
  t.field("PrintButton", &PrintShopMenuWEB::PrintButton);
  t.field("Size0Button", &PrintShopMenuWEB::Size0Button);
  t.field("Size1Button", &PrintShopMenuWEB::Size1Button);
  t.field("Size2Button", &PrintShopMenuWEB::Size2Button);
  t.field("SizeText", &PrintShopMenuWEB::SizeText);
  t.field("PriceRamka", &PrintShopMenuWEB::PriceRamka);
  t.field("PriceText", &PrintShopMenuWEB::PriceText);
  t.field("Uploading", &PrintShopMenuWEB::Uploading);
  t.field("UploadingProgress", &PrintShopMenuWEB::UploadingProgress);
  t.field("UploadingText", &PrintShopMenuWEB::UploadingText);
  t.field("PrintText", &PrintShopMenuWEB::PrintText);
  t.field("PrintSculpteo", &PrintShopMenuWEB::PrintSculpteo);
  t.field("PrintiMaterialize", &PrintShopMenuWEB::PrintiMaterialize);
  t.field("SizeGlowIcon", &PrintShopMenuWEB::SizeGlowIcon);
  t.field("MiaraWysokosci", &PrintShopMenuWEB::MiaraWysokosci);
  t.field("DzbanekHeight", &PrintShopMenuWEB::DzbanekHeight);
  t.field("Dzbanek", &PrintShopMenuWEB::Dzbanek);
  t.field("ornament_id", &PrintShopMenuWEB::ornament_id);
  t.field("print_shop", &PrintShopMenuWEB::print_shop);
  t.field("GlueMaster", &PrintShopMenuWEB::GlueMaster);
}

PrintShopMenuWEB::PrintShopMenuWEB() : MenuControllerPort(MenuControllerKind::PrintShopMenu) {}

// Returns early when already connected, so no handler is doubled. onDisable relies on the order of
// this list.
void PrintShopMenuWEB::onEnable() {
  if (!print_shop || !connections_.empty()) return;
  // The web upload sends the whole design at once: its outcome is the
  // texture upload's.
  connections_ = {
      print_shop->onUploadModelSuccessful.connect([this] { onUploadSuccessful(); }),
      print_shop->onUploadTextureSuccessful.connect([this] { onUploadSuccessful(); }),
      print_shop->onUploadTextureFailed.connect([this] { onUploadFailed(); }),
      print_shop->onPriceRecived.connect([this](const std::string& json) { onPriceRecived(json); }),
  };
}

// The count and the indexes must match the list in onEnable, or an id would be handed to the wrong
// signal.
void PrintShopMenuWEB::onDisable() {
  if (!print_shop || connections_.size() != 4) return;
  print_shop->onUploadModelSuccessful.disconnect(connections_[0]);
  print_shop->onUploadTextureSuccessful.disconnect(connections_[1]);
  print_shop->onUploadTextureFailed.disconnect(connections_[2]);
  print_shop->onPriceRecived.disconnect(connections_[3]);
  connections_.clear();
}

// print_scale and print_scale_object start equal, so nothing is eased until a size is pressed. The
// buttons stay blocked until the UnlockButtons event that gotoNormal queues.
void PrintShopMenuWEB::start() {
  Log::info("PrintShopMenuWEB: the web print shop opens");
  events.reserve(64);
  height = PivotStartPos;
  applyHeight();
  sequence = eWebMenuSequence::gotoWelcome;
  sequence_timer = 0;
  if (Logo) show(Logo, 0.5f);
  print_scale = 1;
  print_scale_object = 1;
  ButtonsBlocked = true;
  fov_target = 30;
  if (GlueMaster) GlueMaster->SetUpdateMe(true);
  if (print_shop) print_shop->UpdateSize(1);
}

void PrintShopMenuWEB::applyHeight() {
  if (MainCameraPivot) MainCameraPivot->transform().setPosition({0, height, 0});
}

// ------------------------------------------------------------------ frame

void PrintShopMenuWEB::update() {
  const float dt = Time::deltaTime();
  processEvents(dt);
  // Comes after the events, so that a glow move carried out and removed on this frame no longer
  // holds the glow back.
  keepGlowOnItsButton();
  if (std::fabs(print_scale_object - print_scale) > 0.01f) {
    print_scale_object = Lerp(print_scale_object, print_scale, 0.1f);
    if (Dzbanek) Dzbanek->transform().setLocalScale(Vector3(print_scale_object));
    // Scale 1.25 gives a target of 40, and the large end tends to 50. At 1 or below the target
    // stays as it was.
    if (print_scale_object > 1) fov_target = 30 + 20 * std::clamp((print_scale_object - 1) / 0.5f, 0.0f, 1.0f);
  }
  // Only an upright or square screen is zoomed; on a wide one the camera's own field of view is
  // left alone.
  if (MainCamera && Input::screenWidth() <= Input::screenHeight())
    MainCamera->fieldOfView = Lerp(MainCamera->fieldOfView, fov_target, 0.1f);
  const eWebMenuSequence before = sequence;
  step();
  // Other states zero the timer when they hand over, and it must stay at zero for that frame.
  // gotoCheckout hands over without a reset, so its last frame is counted too.
  if (sequence == before || before == eWebMenuSequence::gotoCheckout) sequence_timer += dt * 0.8f;
}

void PrintShopMenuWEB::processEvents(float dt) {
  // In the order queued, so that of two events due in the same frame the
  // later one has the last word (two size presses: the second glow move).
  for (size_t k = 0; k < events.size(); ++k) {
    MenuEvent& e = events[k];
    e.delay -= dt;
    // A true result from carryOut keeps the event queued, to be tried again on the next frame.
    if (e.delay > 0 || carryOut(e, DzbanekHeight, ButtonsBlocked)) continue;
    events.erase(events.begin() + std::ptrdiff_t(k));
    // The next event has moved into slot k. At k = 0 this wraps to the largest size_t and the
    // loop's ++k brings it back to 0, which is well defined for unsigned values.
    --k;
  }
}

void PrintShopMenuWEB::step() {
  const float t = sequence_timer;
  switch (sequence) {
    case eWebMenuSequence::gotoWelcome:
      if (t >= 1) {
        sequence = eWebMenuSequence::gotoNormal;
        sequence_timer = 0;
      } else {
        // An empty curve means a linear rise.
        height = Lerp(PivotStartPos, PivotEndPos, HeightEasing.empty() ? t : HeightEasing.evaluate(t));
        applyHeight();
      }
      break;
    case eWebMenuSequence::gotoNormal:
      if (t >= 1) {
        sequence = eWebMenuSequence::Normal;
        sequence_timer = 0;
        show(PrintButton, 1.8f);
        show(Size0Button, 1.0f);
        show(Size1Button, 1.1f);
        show(Size2Button, 1.2f);
        // The glow comes in over the size chosen (placed each frame, below).
        glowOn_ = print_scale < 0.75f ? Size0Button : print_scale > 1.25f ? Size2Button : Size1Button;
        show(SizeGlowIcon, 1.3f);
        show(SizeText, 1.1f);
        events.emplace_back(MiaraWysokosci ? &MiaraWysokosci->gameObject() : nullptr, 0.4f, eEventType::ShowRuler);
        // The print button is due last, at 1.8 s, and presses count half a second after it.
        events.emplace_back(nullptr, 2.3f, eEventType::UnlockButtons);
      }
      break;
    case eWebMenuSequence::gotoPrintShopSelect:
      if (t >= 1) {
        sequence = eWebMenuSequence::PrintShopSelect;
        sequence_timer = 0;
        show(PrintText, 0);
        show(PrintSculpteo, 0.2f);
        show(PrintiMaterialize, 0.4f);
        events.emplace_back(nullptr, 0.5f, eEventType::UnlockButtons);
      }
      break;
    case eWebMenuSequence::gotoUploading:
      // The timer runs at 0.8 of real time, so this is about 0.125 s. The setup elements, hidden
      // after up to 0.3 s, may still be going while the uploading page comes in.
      if (t >= 0.1f) {
        sequence = eWebMenuSequence::Uploading;
        sequence_timer = 0;
        show(Uploading, 0);
        show(UploadingProgress, 0.1f);
        StartUpload();
      }
      break;
    case eWebMenuSequence::gotoCheckout:
      if (t >= 1) {
        if (print_shop) print_shop->GoToCheckout();
        sequence = eWebMenuSequence::Checkout;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- buttons

void PrintShopMenuWEB::OnButtonPushed(Buttons button_id) {
  Log::info(fmt::format("button {}", ButtonsName(button_id)));
  switch (button_id) {
    case Buttons::ExitWelcomePRINT:
      hide(Ramka, 0.1f);
      hide(HelpButton, 0.01f);
      hide(ExitWelcomeButton, 0.01f);
      sequence = eWebMenuSequence::gotoNormal;
      sequence_timer = 0;
      ButtonsBlocked = true;
      break;
    case Buttons::ShowHelpPRINT: {
      const std::string base = PrintShop::portalBase();
      if (base.empty()) Log::info("PrintShopMenuWEB: portal.base_url is not set; no help page");
      else Desktop::openUrl(base + "/help/pot-shop");
      break;
    }
    case Buttons::PrintPRINT:
      hide(PrintButton, 0.1f);
      for (GameObject* o : {Size0Button, Size1Button, Size2Button, SizeGlowIcon, SizeText, PriceRamka}) hide(o, 0.3f);
      selected_print_shop = ePrintShop::Sculpteo;
      sequence = eWebMenuSequence::gotoUploading;
      sequence_timer = 0;
      // Keeps a second press from starting another upload; the buttons unlock again once
      // gotoNormal has brought the sizes back.
      ButtonsBlocked = true;
      break;
    case Buttons::Size0PRINT:
    case Buttons::Size1PRINT:
    case Buttons::Size2PRINT:
      selectSize(int(button_id) - int(Buttons::Size0PRINT));
      break;
    case Buttons::SculpteoPrintPRINT:
    case Buttons::ImaterializePrintPRINT:
      hide(PrintText, 0);
      hide(PrintSculpteo, 0.1f);
      hide(PrintiMaterialize, 0.2f);
      selected_print_shop =
          button_id == Buttons::SculpteoPrintPRINT ? ePrintShop::Sculpteo : ePrintShop::iMaterialize;
      sequence = eWebMenuSequence::gotoUploading;
      sequence_timer = 0;
      ButtonsBlocked = true;
      break;
    default:  // ExitPrintingPRINT, ManualPRINT: nothing in this shop
      break;
  }
}

// The size buttons stand where the screen's layout puts them (and move
// when it turns), so once no move of the glow is queued it sits on the
// chosen one.
void PrintShopMenuWEB::keepGlowOnItsButton() {
  // glowOn_ is null until gotoNormal ends or a size is pressed. A hidden glow is left where it is
  // and catches up on the first frame it is active.
  if (!SizeGlowIcon || !glowOn_ || !SizeGlowIcon->activeSelf()) return;
  // glowOn_ already names the new button while the move is queued, so placing the glow now would
  // make it jump ahead of its timed move.
  for (const MenuEvent& e : events)
    if (e.target == SizeGlowIcon && e.type == eEventType::Move) return;
  SizeGlowIcon->transform().setPosition(glowPlace(*glowOn_));
}

Vector3 PrintShopMenuWEB::glowPlace(GameObject& button) {
  Vector3 p = button.transform().position();
  p.z -= 0.05f;  // just over the button, as the glow sits on the game's print shop page
  return p;
}

// The ruler, the shop and print_scale change at once, and update then eases the pot toward the new
// factor. An n outside 0 to 2 is ignored, as it would index past the arrays.
void PrintShopMenuWEB::selectSize(int n) {
  if (n < 0 || n > 2) return;
  const float factor = kSizeFactors[n];
  if (MiaraWysokosci) MiaraWysokosci->ChangeHeight(factor);
  GameObject* buttons[3] = {Size0Button, Size1Button, Size2Button};
  if (SizeGlowIcon && buttons[n]) {
    // Hide at 0, move at 0.4 s and show at 0.5 s, in that order, so the glow is out of sight while
    // it changes place.
    hide(SizeGlowIcon, 0);
    events.emplace_back(SizeGlowIcon, 0.4f, glowPlace(*buttons[n]), eEventType::Move);
    show(SizeGlowIcon, 0.5f);
    glowOn_ = buttons[n];
  }
  if (print_shop) print_shop->UpdateSize(n);
  print_scale = factor;
}

void PrintShopMenuWEB::StartUpload() {
  Log::info("StartUpload");
  if (UploadingText) UploadingText->text = TextManager::GetStringByID("ID_PRINT_PREPARING").value_or(std::string());
  if (!print_shop) return;
  // The id has to be set before the upload that follows, so that the design is sent under it.
  print_shop->SetOrnamentID(ornament_id);
  print_shop->UploadDesignWeb();
}

void PrintShopMenuWEB::SetPrice(const std::string& price, const std::string& currency) {
  if (PriceText) PriceText->text = price + " <size=44>" + currency + "</size>";
}

void PrintShopMenuWEB::onPriceRecived(const std::string& json) {
  // There is no store of prices here: each good answer replaces the text, and one that does not
  // parse leaves the shown price standing.
  if (const auto price = print_answers::parsePrice(json)) SetPrice(price->price, price->currency);
}

void PrintShopMenuWEB::onUploadSuccessful() {
  hide(Uploading, 0);
  hide(UploadingProgress, 0);
  // Back to the sizes, with the timer at 0: they begin to return after 1.25 s, so another size can
  // be chosen and sent.
  sequence = eWebMenuSequence::gotoNormal;
  sequence_timer = 0;
}

void PrintShopMenuWEB::onUploadFailed() {
  // Said on the uploading page; the sizes come back so that print can be
  // pressed again.
  if (UploadingProgress)
    if (auto* dots = UploadingProgress->getComponent<PrintUploadProgress>()) dots->Stop();
  hide(UploadingProgress, 0);
  if (UploadingText) UploadingText->text = TextManager::GetStringByID("ID_PRINT_WEB_FAILED").value_or(std::string());
  // The message stays up for 2.5 s, so that it can be read before the sizes return.
  hide(Uploading, 2.5f);
  sequence = eWebMenuSequence::gotoNormal;
  // A negative start lengthens the wait: gotoNormal ends at 1, so the timer has 3 to cover at 0.8
  // per second, which is 3.75 s. The message is gone by then, and the buttons unlock 2.3 s later,
  // about 6 s after the failure.
  sequence_timer = -2.0f;
}

}  // namespace glz
