/*
 * Fades a group of renderers by scaling the alpha of their "_Color". Show and Hide only set the
 * flags and the timer, each clearing the other's flag; update then advances the timer and hands
 * the eased value to setAlpha. That works from the colours collect recorded before the first
 * change.
 */
#include "printshop/popup_element.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "printshop/print_shop_menu.h"
#include "printshop/print_shop_menu_web.h"

namespace glz {

GLZ_REGISTER(PopupElement, Component) {
  t.method("Show", &PopupElement::Show);
  t.method("Hide", &PopupElement::Hide);
}

// Must run before any alpha is changed, or a faded colour would be recorded as the renderer's own.
void PopupElement::collect() {
  if (collected_) return;
  collected_ = true;
  gameObject().getComponentsInChildren(renderers, true);
  // The press highlight of a button keeps its own colour.
  renderers.erase(std::remove_if(renderers.begin(), renderers.end(),
                                 [](Renderer* r) {
                                   const std::string& n = r->gameObject().name();
                                   return n == "flashicon print" || n == "Flash";
                                 }),
                  renderers.end());
  colours_.clear();
  for (Renderer* r : renderers) {
    auto m = r->material(0);
    // A renderer without a material gets an entry too, so that one index fits both lists.
    colours_.push_back(m ? m->getColor("_Color") : Color::white());
  }
  if (auto* own = getComponent<Renderer>())
    if (auto m = own->material(0)) color_org = m->getColor("_Color");
}

void PopupElement::awake() {
  scale_org = transform().localScale();
  gameObject().setActive(false);
}

void PopupElement::start() {
  collect();
  // A Show that came before start keeps its running fade.
  if (!showing) setAlpha(0);
}

void PopupElement::Show() {
  if (showing) return;
  collect();
  timer = 0;
  showing = true;
  hiding = false;
  setAlpha(0);
}

void PopupElement::Hide() {
  if (hiding || !gameObject().activeSelf()) return;
  timer = 1;
  hiding = true;
  showing = false;
}

void PopupElement::Move(Vector3 position) { transform().setPosition(position); }

void PopupElement::update() {
  // The easing of whichever print shop menu the scene has.
  const AnimationCurve* curve = PrintShopMenu::instance      ? &PrintShopMenu::instance->ButtonEasing
                                : PrintShopMenuWEB::instance ? &PrintShopMenuWEB::instance->ButtonEasing
                                                             : nullptr;
  auto ease = [curve](float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return curve && !curve->empty() ? curve->evaluate(c) : c;
  };
  const float dt = Time::deltaTime();
  if (showing) {
    // The last step still sets the alpha below: a timer of 1.02 is clamped to 1. At 3 per second a
    // fade takes about a third of a second.
    if (timer >= 1) showing = false;
    setAlpha(ease(timer));
    timer += dt * 3;
  } else if (hiding) {
    if (timer <= 0) {
      hiding = false;
      // Set directly, so the element ends transparent whatever the curve gives at 0.
      setAlpha(0);
      gameObject().setActive(false);
      return;
    }
    setAlpha(ease(timer));
    timer -= dt * 3;
  }
}

void PopupElement::setAlpha(float a) {
  collect();
  for (size_t i = 0; i < renderers.size(); ++i)
    if (auto m = renderers[i]->material(0)) {
      Color c = colours_[i];
      // Scaled from the recorded colour, so frames don't compound: an own alpha of 0.5 at half
      // fade gives 0.25.
      c.a *= a;
      m->setColor("_Color", c);
    }
}

}  // namespace glz
