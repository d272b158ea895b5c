/*
 * Drives the print shop scene as a state machine that update runs once a frame. step reads
 * sequence and sequence_timer, opens pages and queues timed MenuEvents, which processEvents counts
 * down and carries out. When a button or one of print_shop's signals asks for another page, the
 * handler sets a goto state and zeroes the timer, and step does the rest. print_scale_id is the
 * shared index into print_scales, prices and verdicts_, so it must stay within 0 to 2 and be set
 * before showPrice or measure is called. Once exitToGame sets leaving_, the sequence stands still
 * while the screen fades.
 */
#include "printshop/print_shop_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "controls/menu_page.h"
#include "platform/core/scene.h"
#include "platform/desktop/desktop.h"
#include "platform/input/input.h"
#include "platform/jobs/jobs.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "pot/linijka.h"
#include "printshop/popup_element.h"
#include "printshop/print_answers.h"
#include "printshop/print_shop.h"
#include "printshop/print_upload_progress.h"
#include "text/text_format.h"
#include "text/text_manager.h"
#include "widgets/icon_glue.h"

namespace glz {

// Names the fields that a scene can fill in. Members left out, such as print_scales, prices and
// model_sent, start with the values given in the class.
GLZ_REGISTER(PrintShopMenu, Component) {
  t.field("GUICamera", &PrintShopMenu::GUICamera);
  t.field("MainCameraPivot", &PrintShopMenu::MainCameraPivot);
  t.field("MainCamera", &PrintShopMenu::MainCamera);
  t.field("PivotStartPos", &PrintShopMenu::PivotStartPos);
  t.field("PivotEndPos", &PrintShopMenu::PivotEndPos);
  t.field("HeightEasing", &PrintShopMenu::HeightEasing);
  t.field("ButtonEasing", &PrintShopMenu::ButtonEasing);
  t.field("ManualText", &PrintShopMenu::ManualText);
  t.field("ExitManual", &PrintShopMenu::ExitManual);
  t.field("ExitManualToMenu", &PrintShopMenu::ExitManualToMenu);
  t.field("PrintButton", &PrintShopMenu::PrintButton);
  t.field("Size0Button", &PrintShopMenu::Size0Button);
  t.field("Size1Button", &PrintShopMenu::Size1Button);
  t.field("Size2Button", &PrintShopMenu::Size2Button);
  t.field("ExitButton", &PrintShopMenu::ExitButton);
  t.field("ExitUploading", &PrintShopMenu::ExitUploading);
  t.field("ManualButton", &PrintShopMenu::ManualButton);
  t.field("Uploading", &PrintShopMenu::Uploading);
  t.field("UploadingProgress", &PrintShopMenu::UploadingProgress);
  t.field("UploadingText", &PrintShopMenu::UploadingText);
  t.field("PrintText", &PrintShopMenu::PrintText);
  t.field("PrintSculpteo", &PrintShopMenu::PrintSculpteo);
  t.field("PrintiMaterialize", &PrintShopMenu::PrintiMaterialize);
  t.field("SizeGlowIcon1", &PrintShopMenu::SizeGlowIcon1);
  t.field("SizeGlowIcon2", &PrintShopMenu::SizeGlowIcon2);
  t.field("SizeGlowIcon3", &PrintShopMenu::SizeGlowIcon3);
  t.field("PriceRamka", &PrintShopMenu::PriceRamka);
  t.field("PriceText", &PrintShopMenu::PriceText);
  t.field("InfoRamka", &PrintShopMenu::InfoRamka);
  t.field("InfoText", &PrintShopMenu::InfoText);
  t.field("MiaraWysokosci", &PrintShopMenu::MiaraWysokosci);
  t.field("DzbanekHeight", &PrintShopMenu::DzbanekHeight);
  t.field("Dzbanek", &PrintShopMenu::Dzbanek);
  t.field("ornament_id", &PrintShopMenu::ornament_id);
  t.field("print_shop", &PrintShopMenu::print_shop);
  t.field("ManualPage", &PrintShopMenu::ManualPage);
  t.field("SetupPage", &PrintShopMenu::SetupPage);
  t.field("UploadingPage", &PrintShopMenu::UploadingPage);
  t.field("Fader", &PrintShopMenu::Fader);
}

PrintShopMenu::PrintShopMenu() : MenuControllerPort(MenuControllerKind::PrintShopMenu) {}

PrintShopMenu::~PrintShopMenu() {
  // A measure still under way must not complete into a menu that is gone.
  if (measuring_) measuring_->cancel();
}

// Must run before start, whose call to moveGUICamera goes through GlueMasters. A page that is
// unset or has no IconGlueMaster is skipped, so the list can be shorter than the list of pages.
void PrintShopMenu::awake() {
  events.reserve(64);
  for (MenuPage* page : {ManualPage, SetupPage, UploadingPage})
    if (page)
      if (auto* master = page->getComponent<IconGlueMaster>()) GlueMasters.push_back(master);
}

// Does nothing when already connected, so enabling twice does not double the handlers. The order
// of the list matters, because onDisable disconnects by index.
void PrintShopMenu::onEnable() {
  if (!print_shop || !connections_.empty()) return;
  connections_ = {
      print_shop->onUploadModelSuccessful.connect([this] { onUploadModelSuccessful(); }),
      print_shop->onUploadModelFailed.connect([this] { onUploadFailed(); }),
      print_shop->onUploadTextureSuccessful.connect([this] { onUploadTextureSuccessful(); }),
      print_shop->onUploadTextureFailed.connect([this] { onUploadFailed(); }),
      print_shop->onPriceRecived.connect([this](const std::string& json) { onPriceRecived(json); }),
  };
}

// Each index must go to the signal that gave that id in onEnable. A signal added there needs its
// line here and a new count in the test. Clearing the list is what lets onEnable connect again.
void PrintShopMenu::onDisable() {
  if (!print_shop || connections_.size() != 5) return;
  print_shop->onUploadModelSuccessful.disconnect(connections_[0]);
  print_shop->onUploadModelFailed.disconnect(connections_[1]);
  print_shop->onUploadTextureSuccessful.disconnect(connections_[2]);
  print_shop->onUploadTextureFailed.disconnect(connections_[3]);
  print_shop->onPriceRecived.disconnect(connections_[4]);
  connections_.clear();
}

// Puts the visit in its first state with the middle size chosen. Index 1, print_scales[1] = 1 and
// print_scale_object = 1 agree, so update has no scale to ease on the first frame. The buttons
// stay blocked until the help page queues UnlockButtons.
void PrintShopMenu::start() {
  Log::info("PrintShopMenu: the print shop opens");
  height = PivotStartPos;
  applyHeight();
  sequence = eMenuSequence::gotoWelcome;
  sequence_timer = 0;
  print_scale_id = 1;
  ButtonsBlocked = true;
  print_scale_object = 1;
  fov_target = 40;
  moveGUICamera(ManualPage);
  hide(SizeGlowIcon1, 0);
  hide(SizeGlowIcon2, 0);
  hide(SizeGlowIcon3, 0);
  SetPrice("---", "");
  if (print_shop) print_shop->UpdateSize(1);
}

void PrintShopMenu::applyHeight() {
  if (MainCameraPivot) MainCameraPivot->transform().setPosition({0, height, 0});
}

// Shared by the model's and the texture's upload. Setting sequence here ends the goto state, so
// the caller starts its upload once. The ornament id is handed over before true is returned, since
// the caller begins sending straight after.
bool PrintShopMenu::enterUploadingPage(eMenuSequence uploading) {
  sequence_timer = 0;
  moveGUICamera(UploadingPage);
  sequence = uploading;
  show(Uploading, 0.1f);
  show(UploadingProgress, 0.2f);
  show(ExitUploading, 0.1f);
  events.emplace_back(nullptr, 0.3f, eEventType::UnlockButtons);
  setText(UploadingText, "ID_PRINT_PREPARING");
  upload_failed_ = false;
  if (!print_shop) return false;
  print_shop->SetOrnamentID(ornament_id);
  return true;
}

// Switches every glue master in the list off before turning on the new page's own, so that pages
// out of view do not keep updating. A null page leaves them all off and the camera where it was.
void PrintShopMenu::moveGUICamera(MenuPage* page) {
  for (IconGlueMaster* m : GlueMasters) m->SetUpdateMe(false);
  if (!page) return;
  if (auto* master = page->getComponent<IconGlueMaster>()) master->SetUpdateMe(true);
  if (GUICamera) {
    const Vector3 at = page->transform().position();
    const Vector3 cam = GUICamera->transform().position();
    // Only x and y follow the page; the camera keeps its own depth.
    GUICamera->transform().setPosition({at.x, at.y, cam.z});
  }
}

// An id without a string empties the text, so no message from an earlier step is left standing.
void PrintShopMenu::setText(TextMesh* text, const char* id) {
  if (!text) return;
  const auto s = TextManager::GetStringByID(id);
  text->text = s ? *s : std::string();
}

// ------------------------------------------------------------------ frame

void PrintShopMenu::update() {
  const float dt = Time::deltaTime();
  // Events come before step, so one that step queues with no delay is carried out on the next
  // frame, not on this one.
  processEvents(dt);

  const float target = print_scales[size_t(print_scale_id)];
  // Closes a tenth of the gap per frame and stops once it is 0.01 or less, so the pot rests near
  // its target rather than exactly on it. From 1 to 1.5 the gap of 0.5 shrinks by a factor of 0.9
  // each frame, which takes 38 frames.
  if (std::fabs(print_scale_object - target) > 0.01f) {
    print_scale_object = Lerp(print_scale_object, target, 0.1f);
    if (Dzbanek) Dzbanek->transform().setLocalScale(Vector3(print_scale_object));
    // Widens the view as the pot grows past the middle size. At scale 1.25 the clamped term is 0.5
    // and the target 50. At 1 or below the target keeps its last value.
    if (print_scale_object > 1) fov_target = 40 + 20 * std::clamp((print_scale_object - 1) / 0.5f, 0.0f, 1.0f);
  }
  if (MainCamera) {
    const bool landscape = Input::screenWidth() > Input::screenHeight();
    // A wide screen aims ten lower than an upright one, so a target of 40 becomes 30.
    MainCamera->fieldOfView = Lerp(MainCamera->fieldOfView, landscape ? fov_target - 10 : fov_target, 0.1f);
  }

  if (leaving_) {
    leave_timer_ += dt;
    // The fader reaches full black at 0.4 s, which leaves 0.2 s of black before the scene changes.
    if (Fader)
      if (auto* r = Fader->getComponent<Renderer>())
        if (auto m = r->material(0)) m->setColor("_Color", {0, 0, 0, std::clamp(leave_timer_ / 0.4f, 0.0f, 1.0f)});
    // Holds only on the frame that crosses 0.6 s, so the scene is asked for once even if update
    // runs again. With dt = 0.02, a timer at 0.61 passes because it was 0.59 before; at 0.63 it no
    // longer does.
    if (leave_timer_ >= 0.6f && leave_timer_ - dt < 0.6f) SceneManager::loadScene(kMainScene);
    // step is not reached while leaving, so an upload answer that comes in during the fade may set
    // sequence but opens no page.
    return;
  }
  const eMenuSequence before = sequence;
  step();
  // A state just entered starts its count on the next frame. The factor slows this clock: a limit
  // of 1 takes 1.25 s and a limit of 0.5 takes 0.625 s, while event delays run in plain seconds.
  if (sequence == before) sequence_timer += dt * 0.8f;
}

void PrintShopMenu::processEvents(float dt) {
  // Walks from the back, so erasing entry k does not shift those still to be visited. An event
  // stays queued while its delay is above zero, and also when carryOut returns true.
  for (size_t k = events.size(); k-- > 0;) {
    MenuEvent& e = events[k];
    e.delay -= dt;
    if (e.delay > 0 || carryOut(e, DzbanekHeight, ButtonsBlocked)) continue;
    events.erase(events.begin() + std::ptrdiff_t(k));
  }
}

void PrintShopMenu::step() {
  const float t = sequence_timer;
  const bool escape = Input::getKeyUp(Key::Escape);
  switch (sequence) {
    case eMenuSequence::gotoWelcome:
      if (t >= 1) {
        sequence = eMenuSequence::gotoManual;
        sequence_timer = 0;
      } else {
        // Without a curve the rise is linear: from 0 to 2, t = 0.25 gives a height of 0.5.
        height = Lerp(PivotStartPos, PivotEndPos, HeightEasing.empty() ? t : HeightEasing.evaluate(t));
        applyHeight();
      }
      break;
    case eMenuSequence::gotoNormal:
      if (t >= 0.5f) {
        sequence = eMenuSequence::Normal;
        sequence_timer = 0;
        moveGUICamera(SetupPage);
        for (GameObject* o : {Size0Button, Size1Button, Size2Button, PriceRamka, ManualButton, PrintButton, ExitButton,
                              InfoRamka})
          show(o, 0.2f);
        show(print_scale_id == 0 ? SizeGlowIcon1 : print_scale_id == 2 ? SizeGlowIcon3 : SizeGlowIcon2, 0.2f);
        events.emplace_back(MiaraWysokosci ? &MiaraWysokosci->gameObject() : nullptr, 0.0f, eEventType::ShowRuler);
        // Due 0.1 s after the elements above, so that presses count only once the page is there.
        events.emplace_back(nullptr, 0.3f, eEventType::UnlockButtons);
        // This state is entered only with model_sent true, so the model has gone out before its
        // price is asked for.
        showPrice();
        measure();
      }
      break;
    case eMenuSequence::Normal:
    case eMenuSequence::ModelUploading:
      if (escape) OnButtonPushed(Buttons::ExitPrintingPRINT);
      break;
    case eMenuSequence::gotoPrintShopSelect:
      if (t >= 1) {
        sequence = eMenuSequence::PrintShopSelect;
        sequence_timer = 0;
        for (GameObject* o : {PrintText, PrintSculpteo, PrintiMaterialize}) show(o, 0.2f);
        events.emplace_back(nullptr, 0.3f, eEventType::UnlockButtons);
      }
      break;
    case eMenuSequence::gotoModelUploading:
      // enterUploadingPage returns false without a print_shop, so the && also guards the pointer.
      if (t >= 1 && enterUploadingPage(eMenuSequence::ModelUploading)) print_shop->UploadModel();
      break;
    case eMenuSequence::gotoManual:
      if (t >= 0.5f) {
        sequence_timer = 0;
        moveGUICamera(ManualPage);
        sequence = eMenuSequence::Manual;
        show(ManualText, 0.2f);
        show(ExitManual, 0.2f);
        events.emplace_back(nullptr, 0.3f, eEventType::UnlockButtons);
        if (first_time_help) {
          show(ExitManualToMenu, 0.2f);
          first_time_help = false;
        }
      }
      break;
    case eMenuSequence::Manual:
      if (escape) OnButtonPushed(Buttons::ExitWelcomePRINT);
      break;
    case eMenuSequence::gotoTextureUploading:
      if (t >= 1 && enterUploadingPage(eMenuSequence::TextureUploading)) print_shop->UploadTexture();
      break;
    case eMenuSequence::TextureUploading:
      // Only a failed upload waits here; its way back is the exit button or Escape.
      if (escape && upload_failed_) OnButtonPushed(Buttons::ExitPrintingPRINT);
      break;
    case eMenuSequence::Welcome:
    case eMenuSequence::PrintShopSelect:
      break;
  }
}

// ---------------------------------------------------------------- buttons

void PrintShopMenu::hideSetupPage() {
  for (GameObject* o : {PrintButton, Size0Button, Size1Button, Size2Button, SizeGlowIcon1, SizeGlowIcon2, SizeGlowIcon3,
                        ExitButton, ManualButton, PriceRamka, InfoRamka})
    hide(o, 0.1f);
}

// Takes presses from HandleButton and Escape from step. A case that leaves a page sets the goto
// state and zeroes the timer together: a timer left over from the old state could end the new one
// at once.
void PrintShopMenu::OnButtonPushed(Buttons button_id) {
  if (leaving_) return;
  Log::info(fmt::format("PrintShopMenu: {}", ButtonsName(button_id)));
  switch (button_id) {
    case Buttons::ExitWelcomePRINT:
      hide(ExitManual, 0.01f);
      hide(ManualText, 0.1f);
      hide(ExitManualToMenu, 0);
      ButtonsBlocked = true;
      // model_sent turns true only in onUploadModelSuccessful, so the model is sent the first time
      // the help is left and not again on later visits to it.
      sequence = model_sent ? eMenuSequence::gotoNormal : eMenuSequence::gotoModelUploading;
      sequence_timer = 0;
      break;
    case Buttons::ShowHelpPRINT:
    case Buttons::FAQPRINT: {
      const std::string base = PrintShop::portalBase();
      if (base.empty()) Log::info("PrintShopMenu: portal.base_url is not set; no help page");
      else Desktop::openUrl(base + "/help/pot-shop");
      break;
    }
    case Buttons::PrintPRINT: {
      // Once a press is accepted the sequence has moved on, so a second press is ignored here.
      if (sequence != eMenuSequence::Normal) break;
      const auto& v = verdict();
      if (!v || !v->printable) {
        // Not sent: the info frame already says why (or that it is still measuring).
        Log::info(v ? "PrintShopMenu: not sent: " + v->reason : "PrintShopMenu: not sent: the walls are still measured");
        showVerdict();
        break;
      }
      hideSetupPage();
      sequence = eMenuSequence::gotoTextureUploading;
      sequence_timer = 0;
      ButtonsBlocked = true;
      break;
    }
    case Buttons::Size0PRINT:
    case Buttons::Size1PRINT:
    case Buttons::Size2PRINT:
      // While print_shop has a price_loader, size presses are refused: onPriceRecived files the
      // answer under the size chosen when it arrives, and a change here would put it under the
      // wrong one.
      if (print_shop && print_shop->price_loader) break;
      // Relies on the size button ids being consecutive: Size2PRINT minus Size0PRINT must be 2.
      selectSize(int(button_id) - int(Buttons::Size0PRINT));
      break;
    case Buttons::SculpteoPrintPRINT:
      hide(PrintText, 0);
      hide(PrintSculpteo, 0.1f);
      hide(PrintiMaterialize, 0.2f);
      sequence = eMenuSequence::gotoModelUploading;
      sequence_timer = 0;
      ButtonsBlocked = true;
      break;
    case Buttons::ImaterializePrintPRINT:
      break;
    case Buttons::ExitPrintingPRINT:
      exitToGame();
      break;
    case Buttons::ManualPRINT:
      hideSetupPage();
      if (MiaraWysokosci) MiaraWysokosci->ChangeHeight(1);
      if (print_shop) print_shop->UpdateSize(1);
      // Must be set before showPrice, which reads it. No measure is started here, because
      // gotoNormal calls it when the setup page comes back.
      print_scale_id = 1;
      sequence = eMenuSequence::gotoManual;
      sequence_timer = 0;
      ButtonsBlocked = true;
      showPrice();
      break;
    default:
      break;
  }
}

// print_scale_id has to change before showPrice and measure, which both read it. The pot is not
// scaled here: update sees the new target, 1.5 for n = 2, and eases toward it. An n outside 0 to 2
// is ignored, as it would index past the arrays.
void PrintShopMenu::selectSize(int n) {
  if (n < 0 || n > 2) return;
  if (MiaraWysokosci) MiaraWysokosci->ChangeHeight(print_scales[size_t(n)]);
  GameObject* glows[3] = {SizeGlowIcon1, SizeGlowIcon2, SizeGlowIcon3};
  for (int k = 0; k < 3; ++k)
    if (k == n) show(glows[k], 0.1f);
    else hide(glows[k], 0);
  if (print_shop) print_shop->UpdateSize(n);
  print_scale_id = n;
  showPrice();
  measure();
}

// An empty entry in prices means not yet known: the price is requested and dashes stand until
// onPriceRecived fills it in. A known price is shown without a new request.
void PrintShopMenu::showPrice() {
  const size_t n = size_t(print_scale_id);
  if (prices[n].empty()) {
    if (print_shop) print_shop->GetPrice(print_scales[n]);
    SetPrice("---", "");
  } else {
    SetPrice(prices[n], currency);
  }
}

// The tag gives a size of its own to the currency only; the dashes come with an empty currency, so
// there it wraps nothing.
void PrintShopMenu::SetPrice(const std::string& price, const std::string& cur) {
  if (PriceText) PriceText->text = price + " <size=44>" + cur + "</size>";
}

// An answer that does not parse leaves the entry empty, so the next showPrice for this size asks
// again. currency is shared by all sizes and follows the latest good answer.
void PrintShopMenu::onPriceRecived(const std::string& json) {
  const auto price = print_answers::parsePrice(json);
  if (!price) {
    Log::info("PrintShopMenu: the price answer holds no price; the price stays unknown");
    return;
  }
  prices[size_t(print_scale_id)] = price->price;
  currency = price->currency;
  SetPrice(prices[size_t(print_scale_id)], currency);
}

// ------------------------------------------------------------ printability

void PrintShopMenu::measure() {
  const int n = print_scale_id;
  // Each size is measured once per menu; coming back to it shows the stored verdict.
  if (verdicts_[size_t(n)]) {
    showVerdict();
    return;
  }
  // The job for this size is already running, and starting again would throw away its work.
  if (measuring_ && measuringSize_ == n) return;
  if (measuring_) measuring_->cancel();
  // Comes before the early returns below, so that the frame says it is measuring instead of
  // keeping the last size's figures.
  showVerdict();
  if (!print_shop) return;
  const PrintModel model = print_shop->sceneModel();
  if (!model.mesh) return;
  // A ray per vertex against every triangle: about a tenth of a second, on a worker.
  measuringSize_ = n;
  // Mesh and scale are captured before the job starts, so the worker does not read print_shop
  // while the menu goes on changing it.
  measuring_ = Jobs::run([mesh = model.mesh, scale = print_shop->modelScale()] { return printability::check(*mesh, scale); },
                         [this, n](PrintVerdict v) {
                           // The handler keeps the n it was started with, since the choice may
                           // have moved on. Say size 1 is measured, size 2 is pressed and then
                           // size 1 again: measure returns early with the stored verdict, this job
                           // runs on, and its result is filed under 2 without touching the text.
                           measuring_.reset();
                           measuringSize_ = -1;
                           Log::info(fmt::format("PrintShopMenu: size {}: {:.1f} x {:.1f} cm, {:.1f} cm3, wall {:.1f} mm{}{}", n,
                                                 v.heightCm, v.widthCm, v.volumeCm3, v.thinnestWallMm,
                                                 v.printable ? "" : ", not printable: ", v.reason));
                           // Moved only after the log line above has read it.
                           verdicts_[size_t(n)] = std::move(v);
                           if (n == print_scale_id) showVerdict();
                         });
}

void PrintShopMenu::showVerdict() {
  if (!InfoText) return;
  const auto& v = verdict();
  auto text = [](const char* id) { return TextManager::GetStringByID(id).value_or(std::string()); };
  if (!v) {
    InfoText->text = text("ID_PRINT_MEASURING");
    return;
  }
  if (MiaraWysokosci && v->heightCm > 0) MiaraWysokosci->SetLabelCm(v->heightCm);
  // Height and width keep one decimal and the volume none: 12.34 shows as 12.3, 250.6 as 251.
  std::string s = formatText(text("ID_PRINT_HEIGHT"), fmt::format("{:.1f}", v->heightCm)) + "\n" +
                  formatText(text("ID_PRINT_WIDTH"), fmt::format("{:.1f}", v->widthCm)) + "\n" +
                  formatText(text("ID_PRINT_VOLUME"), fmt::format("{:.0f}", v->volumeCm3)) + "\n";
  // closed is tested before the wall, so an open mesh gets its own message and thin walls are
  // named only for a closed one.
  if (v->printable) s += text("ID_PRINT_PRINTABLE");
  else if (!v->closed) s += "<color=#A02818>" + text("ID_PRINT_NOT_CLOSED") + "</color>";
  else
    s += "<color=#A02818>" +
         formatText(text("ID_PRINT_THIN_WALL"), fmt::format("{:.1f}", v->thinnestWallMm),
                    fmt::format("{:.0f}", printability::kMinWallMm), 2) +
         "</color>";
  InfoText->text = s;
}

// ----------------------------------------------------------- the uploads

void PrintShopMenu::onUploadModelSuccessful() {
  hide(Uploading, 0);
  hide(UploadingProgress, 0);
  hide(ExitUploading, 0);
  model_sent = true;
  sequence = eMenuSequence::gotoNormal;
  sequence_timer = 0;
}

// exitToGame only begins the fade, so the shop's own closing step runs first, with the scene still
// in place.
void PrintShopMenu::onUploadTextureSuccessful() {
  if (print_shop) print_shop->OnUploadSuccessful();
  exitToGame();
}

// Serves both uploads. sequence stays on the uploading state, where upload_failed_ lets Escape
// leave a failed texture upload. The buttons are unlocked directly, not through an event, so the
// exit answers at once.
void PrintShopMenu::onUploadFailed() {
  // The page says so and keeps its way back to the collection.
  upload_failed_ = true;
  if (UploadingProgress)
    if (auto* dots = UploadingProgress->getComponent<PrintUploadProgress>()) dots->Stop();
  hide(UploadingProgress, 0);
  setText(UploadingText, "ID_PRINT_FAILED");
  show(ExitUploading, 0);
  ButtonsBlocked = false;
}

// Starts the fade that update carries on; the main scene is loaded 0.6 s later, with or without a
// Fader. A second call returns at once, so the timer is not restarted.
void PrintShopMenu::exitToGame() {
  if (leaving_) return;
  ButtonsBlocked = true;
  Prefs::SetInt(kStartInCollectionKey, 1);
  Log::info("PrintShopMenu: back to the collection");
  leaving_ = true;
  leave_timer_ = 0;
  if (Fader) Fader->setActive(true);
}

}  // namespace glz
