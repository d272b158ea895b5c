/*
 * Runs a sliding drawer with touch areas. ToggleHide and onToggleFunc only change slide_target and
 * the looks tied to it; update then eases slide_x after the target and places the object from it.
 * Touches are matched by area: the press stores an index in buttonClicked, and a release on the
 * same area toggles the drawer or also delivers ButtonId. Drawers share the onToggle signal, so
 * opening one shuts the others.
 */
#include "controls/buttons/wlatujacy_button.h"

#include <cmath>

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/buttons/drawer_ports.h"
#include "controls/input/touch_input.h"
#include "controls/sound_cues.h"
#include "platform/render/renderer.h"
#include "widgets/fast_gui_texture.h"

namespace glz {

GLZ_REGISTER(WlatujacyButton, Component) {
  t.field("DlugoscWylotu", &WlatujacyButton::DlugoscWylotu);
  t.field("colliders", &WlatujacyButton::colliders);
  t.field("ButtonId", &WlatujacyButton::ButtonId);
  t.field("burnControll", &WlatujacyButton::burnControll);
  t.field("text", &WlatujacyButton::text);
  t.field("OrderSend", &WlatujacyButton::OrderSend);
  t.field("fg", &WlatujacyButton::fg);
  t.field("ClosedLook", &WlatujacyButton::ClosedLook);
  t.field("OpenLook", &WlatujacyButton::OpenLook);
  t.method("resetSliderPos", &WlatujacyButton::resetSliderPos);
  t.method("ToggleHide", &WlatujacyButton::ToggleHide);
  t.method("RefreshAspectRatio", &WlatujacyButton::RefreshAspectRatio);
}

namespace {
void setTutorialFlashing(bool on) {
  if (auto* tutorial = TutorialFlashingPort::current()) tutorial->ToggleFlashing(on);
}
void moveOrderPreview(bool toCentre) {
  if (auto* preview = OrderPreviewMovePort::current()) {
    if (toCentre) preview->MoveToCenter();
    else preview->MoveToSaved();
  }
}
}  // namespace

void WlatujacyButton::start() {
  const MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu);
  GUICamera = menu && menu->menuGUICamera() ? menu->menuGUICamera() : Commons::guiCamera();
  // A null burnControll or one without a kiln leaves kiln_ null, and the kiln steps are skipped.
  kiln_ = findPort<KilnFirePort>(burnControll);
  resetSliderPos();
  toggleLink_ = Connection<>(onToggle, [this] { onToggleFunc(); });
}

Renderer* WlatujacyButton::drawerRenderer() const {
  // The drawer's own renderer comes first, then that of fg. With neither, the visibility test
  // fails and update does nothing.
  if (Renderer* r = getComponent<Renderer>()) return r;
  return fg ? fg->getComponent<Renderer>() : nullptr;
}

void WlatujacyButton::resetSliderPos() {
  // The position must be written here: once slide_x equals slide_target, update no longer moves
  // the object.
  transform().setLocalPosition(orginal_photo_pos);
  slide_x = slide_target = 0;
  if (Renderer* label = text ? text->getComponent<Renderer>() : nullptr) label->setEnabled(true);
  // Snapped shut, the drawer is opaque again (it was see-through while open).
  if (fg) fg->UpdateColors(1);
  applyLook();
}

void WlatujacyButton::applyLook() {
  const bool open = isOpen();
  if (ClosedLook && ClosedLook->activeSelf() == open) ClosedLook->setActive(!open);
  if (OpenLook && OpenLook->activeSelf() != open) OpenLook->setActive(open);
}

void WlatujacyButton::RefreshAspectRatio() { orginal_photo_pos = transform().localPosition(); }

void WlatujacyButton::flipText() {
  // This flips the present state, so it must run exactly once per opening or closing. Only
  // resetSliderPos sets the label outright.
  if (Renderer* label = text ? text->getComponent<Renderer>() : nullptr) label->setEnabled(!label->enabled());
}

int WlatujacyButton::touchedIndex(const Vector3& p) {
  for (size_t i = 0; i < colliders.size(); ++i) {
    // A null entry or one without a collider never hits but keeps its place, so the later indices
    // hold. Where areas overlap, the lowest index wins.
    const Collider* c = colliders[i] ? colliders[i]->getComponent<Collider>() : nullptr;
    if (controlHit(GUICamera, c, p, kRayLength, hit_)) return int(i);
  }
  return -1;
}

void WlatujacyButton::update() {
  if (!visibleOnScreen(drawerRenderer(), GUICamera)) return;

  // The gap shrinks by a tenth per update, whatever the frame time: opening runs 0.1, 0.19, 0.271.
  // Writing stops once the gap is 0.01 or less, so the drawer rests just short of the target.
  slide_x = Lerp(slide_x, slide_target, 0.1f);
  if (std::fabs(slide_x - slide_target) > 0.01f) {
    // Slides from the rest position (the rest position may have been captured
    // by RefreshAspectRatio; it is the origin otherwise).
    transform().setLocalPosition(orginal_photo_pos + Vector3(-slide_x * DlugoscWylotu, 0, 0));
    // Opacity falls as the drawer opens: 1 when shut, 0.7 halfway and 0.4 when fully out.
    if (fg) fg->UpdateColors(Lerp(0.4f, 1.0f, 1 - slide_x));
  }

  for (const sTouch& t : Input3::touches) {
    if (t.phase == TouchPhase::Began) {
      // All touches share one index, so the latest press replaces it, and a press outside the
      // areas sets it to -1.
      buttonClicked = touchedIndex(t.position);
      if (buttonClicked == 2 && kiln_ && ButtonId == Buttons::Burn) {
        // The fire starts under the finger already at the press.
        if (auto* sounds = ShellSoundPort::current()) sounds->PlayFireingStart();
        kiln_->StartFire(t.position);
      }
    } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && buttonClicked != -1) {
      const int index = touchedIndex(t.position);
      if (index != buttonClicked) continue;
      bool delivered = false;
      if (index >= 0 && index <= 2) SoundCues::raise(SoundCue::Tap);
      if (index == 0 || index == 1) {
        ToggleHide();
      } else if (index == 2) {
        // Toggling comes before delivery, so the menu receives ButtonId with an open drawer
        // already marked as closing.
        ToggleHide();
        MenuControllerPort::deliverTo(MenuControllerKind::GameMenu, ButtonId);
        delivered = true;
      } else {
        // Only areas past the third get here, since index equals buttonClicked and that is not -1.
        buttonClicked = -1;
        continue;
      }
      if (delivered && kiln_ && (ButtonId == Buttons::Ready || ButtonId == Buttons::Burn))
        kiln_->SetNormalFXActive(false);
      buttonClicked = -1;
    }
  }
}

void WlatujacyButton::ToggleHide() {
  // The signal reaches this drawer too. Without the flag, an open one would drop its target from 1
  // to 0 in onToggleFunc, and the flip below would set it back to 1, so it could never close.
  ignore_toggle = true;
  onToggle.emit();  // every other open drawer closes
  ignore_toggle = false;
  slide_target = 1 - slide_target;
  flipText();
  applyLook();
  // This follows the emit because other drawers may have switched the flashing on; an opening
  // drawer then turns it off.
  setTutorialFlashing(slide_target <= 0);
  if (OrderSend) moveOrderPreview(slide_target >= 0.5f);
}

void WlatujacyButton::onToggleFunc() {
  if (ignore_toggle) return;
  // The test keeps shut drawers from flipping their label off.
  if (slide_target > 0.5f) {
    slide_target = 0;
    flipText();
    applyLook();
    if (OrderSend) moveOrderPreview(false);
  }
  // Told after closing: a page switch that shuts the open drawer lets the
  // tutorial pulse again (the drawer that is opening speaks last anyway).
  setTutorialFlashing(slide_target <= 0);
}

}  // namespace glz
