/*
 * Animates the ruler by keeping shown values apart from their targets: Show(), ChangeHeight() and
 * SetLabelCm() set targets or label numbers, and update() moves the line, the plate and the fade
 * toward them frame by frame. The label is the product of base_height and height_text_set and
 * changes at once, while the line follows slowly. start() must come before Show(), because it
 * zeroes the targets and hides both lines.
 */
#include "pot/linijka.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "pot/skinned_mesh.h"

namespace glz {

GLZ_REGISTER(Linijka, Component) {
  t.field("Cien", &Linijka::Cien);
  t.field("Text", &Linijka::Text);
  t.field("LineH", &Linijka::LineH);
  t.field("LineV", &Linijka::LineV);
  t.field("Tabliczka", &Linijka::Tabliczka);
  t.field("TabliczkaRenderer", &Linijka::TabliczkaRenderer);
  t.method("Show", &Linijka::Show);
  t.method("ChangeHeight", &Linijka::ChangeHeight);
}

namespace {

// Whole numbers as the label shows them; halves go to the even neighbour.
long roundWhole(float v) { return std::lrint(v); }

Material* materialOf(Renderer* r) { return r ? r->material(0).get() : nullptr; }
Material* materialOf(GameObject* o) { return o ? materialOf(o->getComponent<Renderer>()) : nullptr; }

// The model's top is 0.13 above the printed top: the rim's round-over.
constexpr float kRimAllowance = 0.13f;

}  // namespace

std::string Linijka::Label(float v) {
  return fmt::format("{} cm / {} \"", roundWhole(v), roundWhole(v * kCmPerInch));
}

void Linijka::start() {
  // Read before applyFade(0) below overwrites it: applyFade() scales each fade by this original
  // alpha.
  if (Material* m = materialOf(Cien)) cien_alpha = m->getColor("_Color").a;
  cien_val = cien_val_target = 0;
  height = height_target = 0;
  applyFade(0);
  if (LineH) LineH->setEnabled(false);
  if (LineV) LineV->setEnabled(false);
}

void Linijka::Show(float new_height) {
  if (LineH) {
    if (LineH->positionCount() < 2) LineH->setPositionCount(2);
    LineH->setPosition(1, {0, 0, 0});
    LineH->setEnabled(true);
  }
  if (LineV) LineV->setEnabled(true);
  // The control's 0..1 becomes 1 to 10 cm: 0.5 gives 5.5.
  base_height = 1 + 9 * new_height;
  height_text_set = 1;
  // Without a skinned mesh the line has nowhere to grow, but the label still shows its number.
  model_height = SkinnedMesh::instance ? SkinnedMesh::instance->bounds.max().y - kRimAllowance : 0;
  height = 0;
  height_target = model_height * height_text_set;
  refreshLabel();
  cien_val_target = 1;
}

void Linijka::ChangeHeight(float new_height) {
  height_text_set = new_height;
  height_target = model_height * new_height;
  refreshLabel();
}

void Linijka::SetLabelCm(float cm) {
  if (!(cm > 0) || !(height_text_set > 0)) return;
  // Divided by the size factor because refreshLabel() multiplies by it again: 12 cm at factor 1.5
  // stores 8, and a later factor of 0.5 then reads 4 cm.
  base_height = cm / height_text_set;
  refreshLabel();
}

void Linijka::refreshLabel() {
  if (Text) Text->text = Label(base_height * height_text_set);
}

void Linijka::update() {
  // A tenth of the gap is closed per update, so a rise from 0 to 1 passes 0.1 and 0.19; once
  // within 0.01 of the target it rests there without snapping to it.
  if (std::fabs(height - height_target) > 0.01f) {
    height += (height_target - height) * 0.1f;
    if (LineH) {
      if (LineH->positionCount() < 2) LineH->setPositionCount(2);
      LineH->setPosition(1, {0, height, 0});
    }
    if (LineV) LineV->transform().setLocalPosition({0, height, 0});
    if (Tabliczka) Tabliczka->transform().setLocalPosition({0, height, 0});
  }
  if (std::fabs(cien_val - cien_val_target) > 0.01f) {
    cien_val += (cien_val_target - cien_val) * 0.1f;
    applyFade(cien_val);
  }
  if (Tabliczka)
    if (Camera* camera = Camera::main()) Tabliczka->transform().lookAt(camera->transform().position());
}

void Linijka::applyFade(float a) {
  const float alpha = cien_alpha * a;
  if (Material* m = materialOf(Cien)) m->setColor("_Color", {1, 1, 1, alpha});
  if (Material* m = materialOf(TabliczkaRenderer)) m->setColor("_Color", {1, 1, 1, alpha});
  if (LineH)
    if (auto m = LineH->sharedMaterial()) m->setColor("_TintColor", {1, 1, 1, alpha});
  if (Text && Text->meshRenderer())
    if (Material* m = materialOf(Text->meshRenderer())) m->setColor("_Color", {0, 0, 0, alpha});
}

}  // namespace glz
