/*
 * Drives the alpha of a highlight material from the touches on a control. The touch phases set
 * in_focus and pushed, pushed picks target_alpha, and alpha eases towards it. What reaches the
 * material is that alpha times the game menu's fade, written through applyColor, which remembers
 * the last value in shown_.
 */
#include "controls/buttons/button_flash.h"

#include <cmath>

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "controls/menu_controller_port.h"
#include "platform/core/clock.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(ButtonFlash, Component) {
  t.field("FlashIcon", &ButtonFlash::FlashIcon);
  t.method("setColor", &ButtonFlash::setColor);
  t.method("restoreColor", &ButtonFlash::restoreColor);
}

void ButtonFlash::awake() {
  collider_ = getComponent<Collider>();
  has_collider = collider_ != nullptr;
  if (FlashIcon) {
    if (Renderer* r = FlashIcon->getComponent<Renderer>()) material_ = r->material(0);
    if (material_) {
      org_color = material_->color();
      color = org_color;
      // Starting from the material's real alpha makes the first update notice the difference and
      // bring an idle highlight down to 0.
      shown_ = org_color.a;
    }
  }
}

bool ButtonFlash::hits(const Vector3& p) {
  return controlHit(Commons::guiCamera(), collider_, p, kInfiniteDistance, hit);
}

void ButtonFlash::applyColor(float a) {
  shown_ = a;
  if (material_) material_->setColor(Color(color.r, color.g, color.b, a));
}

void ButtonFlash::update() {
  if (has_collider) {
    for (const sTouch& t : Input3::touches) {
      switch (t.phase) {
        case TouchPhase::Began:
          if (hits(t.position)) in_focus = pushed = true;
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          if (in_focus) in_focus = pushed = false;
          break;
        case TouchPhase::Stationary:
        case TouchPhase::Moved:
          // A finger that slides off keeps in_focus, so sliding back lights the control again.
          if (in_focus) pushed = hits(t.position);
          break;
      }
    }
    // The target is taken before the line below clears pushed, so a leftover press fades one
    // update later.
    target_alpha = pushed ? kPressedAlpha : 0;
    if (Input3::touches.empty()) pushed = false;
  }
  if (!material_) return;
  const MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu);
  const float fade = menu ? menu->menuFade() : 1.0f;
  // At 0.02 s a frame, each step covers a fifth of the gap: from 0 towards 0.4, the first gives
  // 0.08.
  if (std::fabs(alpha - target_alpha) > 0.01f) alpha = Lerp(alpha, target_alpha, Time::deltaTime() * 10);
  // What shows is always the fade times the highlight, also once the
  // highlight has settled and only the fade moves.
  const float shown = fade * alpha;
  // With a fade of 0.5 and alpha at 0.4, 0.2 is shown. The material is written only when that
  // value moves.
  if (std::fabs(shown - shown_) > 0.001f) applyColor(shown);
}

void ButtonFlash::onDisable() {
  // No update runs while disabled, so the highlight is put out at once instead of eased.
  alpha = target_alpha = 0;
  applyColor(0);
}

void ButtonFlash::setColor(Color c) {
  color = c;
  // The highlight keeps the alpha it shows now.
  if (material_) applyColor(material_->color().a);
}

void ButtonFlash::restoreColor() { setColor(org_color); }

}  // namespace glz
