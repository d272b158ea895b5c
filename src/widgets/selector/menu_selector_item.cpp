/*
 * Drives the look of one strip entry: the alpha of its icon and highlight, its caption and its
 * place along the strip. Callers set flags, slots and balances, and update eases the material and
 * transform toward them frame by frame. Alphas already written are remembered, so an unchanged one
 * costs no material write. Removal goes one way: once sold is up, update only shrinks and fades
 * the entry, and in the end destroys its object.
 */
#include <cmath>
#include <string>

#include "controls/selector_ports.h"
#include "decoration/materialy.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/text/text_mesh.h"
#include "text/text_format.h"
#include "text/text_settings.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(MenuSelectorItem, Component) {
  t.field("ButtonMode", &MenuSelectorItem::ButtonMode);
  t.field("Podpis", &MenuSelectorItem::Podpis);
  t.field("category", &MenuSelectorItem::category);
  t.field("save_id", &MenuSelectorItem::save_id);
  t.field("SelectColor", &MenuSelectorItem::SelectColor);
  t.field("FocusColor", &MenuSelectorItem::FocusColor);
  t.field("DeselectColor", &MenuSelectorItem::DeselectColor);
  t.field("permanent_disabled", &MenuSelectorItem::permanent_disabled);
  t.field("DimWhenPoor", &MenuSelectorItem::DimWhenPoor);
  t.field("DimmedAlpha", &MenuSelectorItem::DimmedAlpha);
  t.field("BlendStrength", &MenuSelectorItem::BlendStrength);
  t.field("Highlight", &MenuSelectorItem::Highlight);
  t.field("selection_blend", &MenuSelectorItem::selection_blend);
  t.field("disabled_blend", &MenuSelectorItem::disabled_blend);
  t.method("Select", &MenuSelectorItem::Select);
  t.method("Unselect", &MenuSelectorItem::Unselect);
  t.method("FocusText", &MenuSelectorItem::FocusText);
  t.method("Sold", &MenuSelectorItem::Sold);
  t.method("DeleteItem", &MenuSelectorItem::DeleteItem);
  t.method("setCena", &MenuSelectorItem::setCena);
  t.method("setName", &MenuSelectorItem::setName);
  t.method("onKapuchaChanged", &MenuSelectorItem::onKapuchaChanged);
}

namespace {
const int kColorId = Shader::propertyToID("_Color");
const int kBlendId = Shader::propertyToID("_Blend");

// Frame easing that lands on its target: a plain 10 % step toward 1 stalls a
// few float steps short of it for ever, and flags waiting for "reached" would
// never clear.
float easeTo(float value, float target, float fraction) {
  // From 0 toward 1 at a fraction of 0.1 the gap left is 0.9 to the power n, which falls under
  // 0.001 on step 66; that step returns exactly 1.
  const float next = Lerp(value, target, fraction);
  return std::fabs(next - target) < 1e-3f ? target : next;
}
}  // namespace

// Podpis still shows the template's text here. It has to be kept before setName or setCena
// overwrites it, because setCena formats from orginal_podpis and so can be called again with a new
// price.
void MenuSelectorItem::awake() {
  orginal_podpis = Podpis ? Podpis->text : std::string();
  material = nullptr;
  sold = false;
  selection_blend = 0;
  disabled_blend = 1;
  if (auto* r = getComponent<Renderer>()) material_ = r->material().get();
}

void MenuSelectorItem::onEnable() {
  kapuchaListener_ = Connection<int>(SaveGame::onKapuchaChanged, [this](int k) { onKapuchaChanged(k); });
}

void MenuSelectorItem::onDisable() { kapuchaListener_.reset(); }

void MenuSelectorItem::start() { local_kapucha = SaveGame::getKapucha(); }

void MenuSelectorItem::onDestroy() {
  kapuchaListener_.reset();
  if (my_selector && MenuSelector::isLive(my_selector)) my_selector->entryGone(this);
  my_selector = nullptr;
  if (auto* inventory = SelectorInventoryPort::current()) inventory->forgetEntry(this);
}

void MenuSelectorItem::setIcon(std::shared_ptr<Texture> texture) {
  if (material_) material_->setMainTexture(std::move(texture));
}

void MenuSelectorItem::setMaterial(Materialy* m) {
  material = m;
  // A balance equal to the price is enough: with Cena 50, a balance of 49 dims an unowned item and
  // 50 does not. The alpha is written straight away, so update has nothing left to fade.
  if (m && DimWhenPoor && local_kapucha < m->Cena && !m->Kupiony) {
    disabled_blend = DimmedAlpha;
    writeColor(disabled_blend);
  }
}

void MenuSelectorItem::setCena(int cena) { setName(formatText(orginal_podpis, std::to_string(cena))); }

void MenuSelectorItem::setName(const std::string& name) {
  if (Podpis) Podpis->text = name;
}

void MenuSelectorItem::setSelectorID(int id, bool update_position) {
  selector_id = id;
  // Without the jump, update glides the entry to the new slot. With itemWidth 0.7, slot 3 lies at
  // x = 2.1.
  if (!update_position) return;
  const float width = my_selector ? my_selector->itemWidth : 0.7f;
  Vector3 p = transform().localPosition();
  p.x = width * float(id);
  transform().setLocalPosition(p);
}

TextSettings* MenuSelectorItem::captionSettings() const {
  if (auto* own = getComponent<TextSettings>()) return own;
  return Podpis ? Podpis->getComponent<TextSettings>() : nullptr;
}

void MenuSelectorItem::setCaptionColor(const Color& c) {
  if (auto* ts = captionSettings()) ts->mColor = c;
}

void MenuSelectorItem::Select() {
  setCaptionColor(SelectColor);
  selected = true;
  unselected = false;
}

void MenuSelectorItem::Unselect() {
  setCaptionColor(DeselectColor);
  selected = false;
  unselected = true;
}

void MenuSelectorItem::FocusText(bool focus) {
  if (selected) return;
  setCaptionColor(focus ? FocusColor : DeselectColor);
}

// The purchase is the inventory's; the entry only shows it.
void MenuSelectorItem::Sold() { DeleteItem(); }

void MenuSelectorItem::DeleteItem() {
  if (sold) return;
  remove();
}

void MenuSelectorItem::remove() {
  // Raised before the strip is called, so a second DeleteItem, even from inside those calls,
  // returns early.
  sold = true;
  selected = false;
  unselected = false;
  // -1 means no alpha was written yet. The fade in update scales down from this value, so it has
  // to start from 1, opaque.
  if (writtenColorAlpha_ < 0) writtenColorAlpha_ = 1;
  if (my_selector) {
    my_selector->RemoveMe(this);
    my_selector->ReDoIds();
  }
}

void MenuSelectorItem::writeColor(float alpha) {
  if (!material_ || std::fabs(alpha - writtenColorAlpha_) < 1e-5f) return;
  writtenColorAlpha_ = alpha;
  material_->setColor(kColorId, {1, 1, 1, alpha});
}

void MenuSelectorItem::writeBlend(float amount) {
  // The cache holds the amount before scaling: 0.5 with BlendStrength 0.6 writes an alpha of 0.3,
  // and a later change of BlendStrength shows only once the amount moves.
  if (material_ && std::fabs(amount - writtenBlendAlpha_) >= 1e-5f) {
    writtenBlendAlpha_ = amount;
    material_->setColor(kBlendId, {1, 1, 1, amount * BlendStrength});
  }
  if (Highlight && std::fabs(amount - writtenGlowAlpha_) >= 1e-5f) {
    writtenGlowAlpha_ = amount;
    if (auto m = Highlight->material()) {
      Color c = m->color();
      c.a = amount;
      m->setColor(kColorId, c);
    }
  }
}

void MenuSelectorItem::update() {
  // Affordability tint. An owned item the balance could not pay for again
  // keeps the alpha it has.
  if (material && !sold) {
    const bool poor = DimWhenPoor && local_kapucha < material->Cena;
    if ((poor && !material->Kupiony) || permanent_disabled) {
      disabled_blend = easeTo(disabled_blend, DimmedAlpha, 0.2f);
      writeColor(disabled_blend);
    } else if (!poor && !permanent_disabled) {
      disabled_blend = easeTo(disabled_blend, 1.0f, 0.2f);
      writeColor(disabled_blend);
    }
  }

  if (sold) {
    Transform& t = transform();
    // Scale and alpha keep 90 % of their value per frame and only approach zero, hence the 0.01
    // limit below: a scale of 1 gets there on frame 44.
    const Vector3 s = Lerp(t.localScale(), Vector3(0), 0.1f);
    t.setLocalScale(s);
    const float fade = Lerp(writtenColorAlpha_, 0, 0.1f);
    if (material_) {
      writtenColorAlpha_ = fade;
      material_->setColor(kColorId, {1, 1, 1, fade});
      material_->setColor(kBlendId, {1, 1, 1, fade});
    } else {
      writtenColorAlpha_ = fade;
    }
    if (TextSettings* ts = captionSettings(); ts && ts->mSetColor) {
      ts->mColor.a = Lerp(ts->mColor.a, 0, 0.3f);
    } else if (Podpis) {
      Podpis->color.a = Lerp(Podpis->color.a, 0, 0.3f);
    }
    if (s.x <= 0.01f && !gameObject().isDestroyed()) GameObject::destroy(&gameObject());
    return;
  }

  if (selected) {
    selection_blend = easeTo(selection_blend, 1, 0.1f);
    writeBlend(selection_blend);
    // selected marks a fade-in under way, not a lasting state: it drops at full blend, and the
    // highlight stays because selection_blend is left at 1 until Unselect starts the way back.
    if (selection_blend >= 1) selected = false;
  } else if (unselected) {
    selection_blend = easeTo(selection_blend, 0, 0.1f);
    writeBlend(selection_blend);
    if (selection_blend <= 0) unselected = false;
  }

  const float width = my_selector ? my_selector->itemWidth : 0.7f;
  const float home = width * float(selector_id);
  Vector3 p = transform().localPosition();
  // Each frame covers 5 % of what is left and stops within 0.01 of the slot; closing one gap of
  // 0.7 takes 83 frames.
  if (std::fabs(p.x - home) > 0.01f) {
    p.x = Lerp(p.x, home, 0.05f);
    transform().setLocalPosition(p);
  }
}

}  // namespace glz
