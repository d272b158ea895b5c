/*
 * Carries a page switch through two fade clips chained by named callbacks. leavePage stores the
 * target and starts the first clip, onWylotEnd changes pages behind the overlay and starts the
 * second, and onWlotEnd commits the result. Until that commit AktywneMenu still names the old
 * page, so code running mid-switch must read TargetMenu for the new one.
 */
#include "controls/menu_controller.h"

#include <string>
#include <string_view>

#include "platform/anim/animation.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace glz {

// The two step names must match the strings PlayClip hands to invoke.
GLZ_REGISTER(MenuController, Component) {
  t.field("FadeMaterials", &MenuController::FadeMaterials);
  t.field("Fade", &MenuController::Fade);
  t.field("GUICameraHandler", &MenuController::GUICameraHandler);
  t.field("GUICamera", &MenuController::GUICamera);
  t.method("onWylotEnd", &MenuController::onWylotEnd);
  t.method("onWlotEnd", &MenuController::onWlotEnd);
  t.method("setFade", &MenuController::setFade);
}

MenuController::MenuController(MenuControllerKind kind, const char* name, const char* fadeInClip,
                               const char* fadeOutClip)
    : MenuControllerPort(kind), name_(name), fade_in_clip_(fadeInClip), fade_out_clip_(fadeOutClip) {}

void MenuController::findParts() {
  animation_ = getComponent<Animation>();
  gui_camera_.findGlueMasters();
}

void MenuController::CollectPageMaterials() { fader_.collect(fadedPages(), FadeMaterials, keptOutOfFade(), fadedExtras()); }

void MenuController::setFade(float fade) { fader_.apply(FadeMaterials, fade); }

void MenuController::MoveGUICamera(MenuPage* target) { gui_camera_.moveOnto(GUICameraHandler, target); }

bool MenuController::switchable(const MenuPage* next) const {
  if (next) return true;
  Log::warning(std::string(name_) + ": switch to a page the scene does not have");
  return false;
}

// Dereferences `next`, so switchable has to accept it first. menu_state keeps the old value until
// onWlotEnd.
void MenuController::beginSwitch(MenuPage* next) {
  menu_is_being_switched = true;
  next_menu_state = next->IdentyfikatorMenu;
}

void MenuController::leavePage(MenuPage* next) {
  TargetMenu = next;
  if (animation_) animation_->stop();
  PlayClip(fade_in_clip_);
  SendToPage(AktywneMenu, "onWylot");
}

void MenuController::onWylotEnd() {
  if (animation_) animation_->stop();
  PlayClip(fade_out_clip_);
  // The camera moves before the messages go out, so the new page hears "onWlotStart" with the GUI
  // camera already on it.
  MoveGUICamera(TargetMenu);
  SendToPage(AktywneMenu, "onWylotEnd");
  SendToPage(TargetMenu, "onWlotStart");
}

void MenuController::onWlotEnd() {
  menu_is_being_switched = false;
  // Updated before the message, so a page handling "onWlotEnd" finds itself active. With a null
  // target menu_state keeps its last value.
  AktywneMenu = TargetMenu;
  if (AktywneMenu) menu_state = AktywneMenu->IdentyfikatorMenu;
  SendToPage(AktywneMenu, "onWlotEnd");
}

void MenuController::SendToPage(MenuPage* page, const char* message, const MessageArg& arg) {
  if (page) page->gameObject().broadcastMessage(message, arg);
}

void MenuController::PlayClip(const char* clip) {
  if (MenuFader::playClip(animation_, clip, name_, gameObject())) return;
  // A clip that did not start has no end event, so the step is queued here, or the switch would
  // never finish. The string_view compares the text, not the pointers.
  invoke(std::string_view(clip) == fade_in_clip_ ? "onWylotEnd" : "onWlotEnd", 0);
}

}  // namespace glz
