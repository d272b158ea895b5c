/*
 * Fades materials in two groups: the listed ones take the fade value directly, the gathered ones
 * are scaled from a remembered opacity. collect reads that opacity from the materials' current
 * colour, so it has to run before apply has dimmed them; otherwise the dimmed value becomes their
 * full strength.
 */
#include "controls/menu_fader.h"

#include <string>

#include "controls/buttons/button_flash.h"
#include "controls/menu_page.h"
#include "platform/anim/animation.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/text/font.h"

namespace glz {

void MenuFader::collect(const std::vector<MenuPage*>& pages, const std::vector<std::shared_ptr<Material>>& listed,
                        const GameObject* keep, const std::vector<GameObject*>& extras) {
  page_materials_.clear();
  std::vector<Renderer*> renderers;
  std::vector<ButtonFlash*> flashes;
  for (MenuPage* page : pages) {
    if (!page) continue;
    page->gameObject().getComponentsInChildren<Renderer>(renderers, true);
    page->gameObject().getComponentsInChildren<ButtonFlash>(flashes, true);
  }
  for (GameObject* extra : extras) {
    if (!extra) continue;
    extra->getComponentsInChildren<Renderer>(renderers, true);
    extra->getComponentsInChildren<ButtonFlash>(flashes, true);
  }
  // Keeps the groups apart and free of duplicates: a material in both would be set twice by apply,
  // and the later, scaled value would win.
  auto known = [&](const Material* m) {
    for (auto& f : listed)
      if (f.get() == m) return true;
    for (auto& p : page_materials_)
      if (p.material.get() == m) return true;
    return false;
  };
  // The alpha stored here is the opacity at fade 1.
  auto add = [&](const std::shared_ptr<Material>& m) {
    if (m && m->hasProperty("_Color") && !known(m.get())) page_materials_.push_back({m, m->color().a});
  };
  for (Renderer* r : renderers) {
    if (dynamic_cast<ParticleSystem*>(r)) continue;
    if (keep && &r->gameObject() == keep) continue;
    bool highlight = false;
    // A highlight is recognised by being some button's FlashIcon, so every flash is checked
    // against each renderer.
    for (ButtonFlash* f : flashes) highlight |= f->FlashIcon == &r->gameObject();
    if (highlight) continue;
    for (auto& m : r->sharedMaterials) add(m);
  }
  if (auto font = Font::getDefault()) add(font->material());
}

void MenuFader::apply(const std::vector<std::shared_ptr<Material>>& listed, float fade) const {
  auto set = [](Material& m, float a) {
    Color c = m.color();
    // Skips the write while the fade rests at one value.
    if (c.a == a) return;
    c.a = a;
    m.setColor(c);
  };
  for (auto& m : listed)
    if (m) set(*m, fade);
  // Scales the stored alpha, not the current one, so repeated calls do not compound: 0.8 at fade
  // 0.5 gives 0.4, and at fade 1 returns to 0.8.
  for (auto& p : page_materials_) set(*p.material, p.alpha * fade);
}

bool MenuFader::playClip(Animation* animation, const char* clip, std::string_view menu, const GameObject& owner) {
  // A null Animation counts as a missing clip.
  if (animation && animation->play(clip)) return true;
  Log::warning(std::string(menu) + ": no clip \"" + clip + "\" on '" + owner.name() + "'; the fade is skipped");
  return false;
}

}  // namespace glz
