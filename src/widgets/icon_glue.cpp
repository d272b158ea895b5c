/*
 * Lays out interface elements against the screen or against each other. The master sets the
 * camera's size first, since the screen's box in world units follows from it, and then has each
 * element place itself. An element first places its Parent, reads that box, scales itself from the
 * size measured in ManualInit, and moves its centre to the wanted spot. The box it ends up with is
 * remembered in VirtualBounds, for its children and for the next pass.
 */
#include "widgets/icon_glue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace glz {

GLZ_REGISTER(IconGlueMaster, Component) {
  t.field("GUICamera", &IconGlueMaster::GUICamera);
  t.field("UpdateMe", &IconGlueMaster::UpdateMe);
  t.field("LandscapeSize", &IconGlueMaster::LandscapeSize);
  t.field("PortraitSize", &IconGlueMaster::PortraitSize);
  t.method("SetUpdateMe", &IconGlueMaster::SetUpdateMe);
  t.method("ManualInit", &IconGlueMaster::ManualInit);
  t.method("UpdatePositions", &IconGlueMaster::UpdatePositions);
}

GLZ_REGISTER(IconGlue, Component) {
  t.field("Parent", &IconGlue::Parent);
  t.field("ParentDelta", &IconGlue::ParentDelta);
  t.field("LocalDelta", &IconGlue::LocalDelta);
  t.field("VirtualBounds", &IconGlue::VirtualBounds);
  t.field("RemoteRenderer", &IconGlue::RemoteRenderer);
  t.field("UseCascade", &IconGlue::UseCascade);
  t.field("ScaleX", &IconGlue::ScaleX);
  t.field("ScaleY", &IconGlue::ScaleY);
  t.field("SizeX", &IconGlue::SizeX);
  t.field("SizeY", &IconGlue::SizeY);
  t.method("ManualInit", &IconGlue::ManualInit);
}

namespace {
// Clamped to 0..1; a and b must differ, as they divide.
float inverseLerp(float a, float b, float v) { return Clamp01((v - a) / (b - a)); }
// Unclamped on purpose of use: a ParentDelta outside 0..1 places an element beyond the edge of its
// reference box.
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float kTiny = 1e-6f;
}  // namespace

// 900 x 1200 pixels at 250 dpi make 1500 / 250 = 6 inches. The floor of 5 also keeps a density of
// zero from dividing.
float ScreenDiagonalInches(int width, int height, float dpi) {
  const float w = float(width), h = float(height);
  return std::sqrt(w * w + h * h) / std::max(5.0f, dpi);
}

// 6 inches lie a third of the way from 5 to 8, which gives 0.8 x 2/3, about 0.53.
float SmallScreenBoost(float diagonalInches) { return 0.8f * (1 - inverseLerp(5, 8, diagonalInches)); }

// ------------------------------------------------------------------ master

float IconGlueMaster::OrthographicSizeFor(int width, int height, float dpi) const {
  // The boost applies to portrait screens, and a square one counts as portrait. With PortraitSize
  // 3.17, a 6 inch screen gets about 2.64.
  if (width > height) return LandscapeSize;
  return PortraitSize - SmallScreenBoost(ScreenDiagonalInches(width, height, dpi));
}

void IconGlueMaster::SetUpdateMe(bool on) {
  // Measures on the change from off to on; a repeated call with true does not measure again.
  if (on && !UpdateMe) {
    UpdateMe = true;
    ManualInit();
  }
  UpdateMe = on;
}

void IconGlueMaster::ManualInit() {
  elements_.clear();
  gameObject().getComponentsInChildren<IconGlue>(elements_, true);
  for (IconGlue* g : elements_) g->ManualInit();
}

void IconGlueMaster::update() {
  if (UpdateMe) UpdatePositions();
}

void IconGlueMaster::UpdatePositions() {
  if (!GUICamera) {
    if (!warnedNoCamera_) Log::warning("IconGlueMaster '" + gameObject().name() + "' has no GUICamera: nothing is laid out");
    warnedNoCamera_ = true;
    return;
  }
  const int w = Screen::width(), h = Screen::height();
  GUICamera->orthographicSize = OrthographicSizeFor(w, h, Screen::dpi());
  // Inactive elements too: their children may cascade through them.
  elements_.clear();
  gameObject().getComponentsInChildren<IconGlue>(elements_, true);
  // A Parent may be placed several times in one pass, by the master and by each child. That is
  // harmless to the result, because scale and position are computed from the measured originals
  // and not added to the current ones.
  for (IconGlue* g : elements_) g->UpdateLepy(*GUICamera);
  updated_width = w;
  updated_height = h;
}

// ----------------------------------------------------------------- element

void IconGlue::start() { ManualInit(); }

Renderer* IconGlue::ownRenderer() const { return getComponent<Renderer>(); }

// Scale and box have to be taken at the same moment, as UpdateLepy multiplies org_scale by a
// factor relative to OrginalBounds. Measuring again after scaling is therefore consistent: a box
// of 2 halved to 1 is then measured as 1 at scale 0.5, and the factor becomes 1.
void IconGlue::ManualInit() {
  org_scale = transform().localScale();
  virtual_scale_ = org_scale;
  if (Renderer* r = ownRenderer()) OrginalBounds = r->bounds();
  else if (RemoteRenderer) OrginalBounds = RemoteRenderer->bounds();
  else OrginalBounds = VirtualBounds;
}

Bounds IconGlue::ScreenBounds(const Camera& camera) {
  Bounds b;
  const Vector3 a = camera.screenToWorldPoint({0, 0, 0});
  const Vector3 c = camera.screenToWorldPoint({float(Screen::width()), float(Screen::height()), 0});
  // Minimum and maximum are taken per axis, so the box is valid whichever way the camera maps the
  // two corners.
  b.setMinMax(glm::min(a, c), glm::max(a, c));
  return b;
}

Bounds IconGlue::currentBox() const {
  if (Renderer* r = ownRenderer()) return r->bounds();
  if (RemoteRenderer) return RemoteRenderer->bounds();
  // A virtual box follows the scale applied since it was measured, so a
  // scaled group reports the size its children really have.
  Bounds b = VirtualBounds;
  const Vector3& s = transform().localScale();
  // A box of size 2 measured at scale 1 counts as 3 once the scale is 1.5. Axes measured at a
  // scale near zero are left alone to avoid the division.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(virtual_scale_[i]) > kTiny) b.size[i] *= std::fabs(s[i] / virtual_scale_[i]);
  return b;
}

void IconGlue::UpdateLepy(const Camera& camera) {
  // True while this element is still waiting for its Parent, so arriving here again means the
  // chain is a loop. The inner call returns and the outer one carries on with the box known so
  // far.
  if (updating_) {
    if (!warnedCycle_)
      Log::warning("IconGlue '" + gameObject().name() + "': its Parent chain comes back to it; the loop is cut here");
    warnedCycle_ = true;
    return;
  }
  updating_ = true;

  Bounds R;
  if (Parent && Parent != this) {
    Parent->UpdateLepy(camera);
    R = Parent->getBounds();
  } else {
    R = ScreenBounds(camera);
  }

  // Scale to a fraction of the reference box. An axis whose original size is
  // zero (a virtual element nobody measured) cannot be scaled and keeps its scale.
  const bool canX = OrginalBounds.size.x > kTiny, canY = OrginalBounds.size.y > kTiny;
  // Factors relate to the original size, so they do not build up from frame to frame. With a
  // reference box of 10 x 6, sizes of 0.5 and an original of 2 x 2, fx is 2.5 and fy 1.5; with
  // both axes on, 1.5 wins and the element becomes 3 x 3.
  const float fx = canX ? SizeX * R.size.x / OrginalBounds.size.x : 1;
  const float fy = canY ? SizeY * R.size.y / OrginalBounds.size.y : 1;
  bool scaled = false;
  float f = 1;
  if (ScaleX && ScaleY && (canX || canY)) {
    f = canX && canY ? std::min(fx, fy) : (canX ? fx : fy);
    scaled = true;
  } else if (ScaleX && !ScaleY && canX) {
    f = fx;
    scaled = true;
  } else if (ScaleY && !ScaleX && canY) {
    f = fy;
    scaled = true;
  }
  if (scaled) {
    // One factor for all three axes, even when a single axis is asked for, so the aspect is kept.
    const Vector3 s = org_scale * f;
    if (s != transform().localScale()) transform().setLocalScale(s);
  }

  // Own box after scaling; remembered for when the renderers are gone.
  const bool virtualBox = !ownRenderer() && !RemoteRenderer;
  Bounds B = currentBox();
  const Vector3 pos = transform().position();
  // A virtual box has no picture to measure a centre from, so the element's own position serves as
  // its centre.
  const Vector3 centre = virtualBox ? pos : B.center;
  const Vector3 E = B.size * 0.5f;

  // Inside the reference box: ParentDelta 0..1 runs from edge to edge with the
  // element kept inside; y counts from the top.
  const float x = lerpUnclamped(R.min().x + E.x, R.max().x - E.x, ParentDelta.x) + B.size.x * LocalDelta.x;
  const float y = lerpUnclamped(R.min().y + E.y, R.max().y - E.y, 1 - ParentDelta.y) + B.size.y * LocalDelta.y;
  // The box's centre goes there (the pivot of a quad anchored at a corner is not its centre).
  const Vector3 moved{pos.x + x - centre.x, pos.y + y - centre.y, pos.z};
  if (moved != pos) transform().setPosition(moved);

  B.center = {x, y, B.center.z};
  if (virtualBox) B.center.z = pos.z;
  // Box and scale are stored as a pair. If the scale were left behind, currentBox would apply the
  // same growth again at the next pass.
  VirtualBounds = B;
  virtual_scale_ = transform().localScale();
  updating_ = false;
}

// Climbs from a switched-off cascading element to the first ancestor that is active or does not
// cascade, so children line up with that one instead. Where the chain ends, the last remembered
// box is returned; the guard ends the climb if Parents form a loop.
Bounds IconGlue::getBounds() const {
  const IconGlue* g = this;
  for (int guard = 0; g->UseCascade && !g->gameObject().activeInHierarchy(); ++guard) {
    if (!g->Parent || g->Parent == g || guard > 64) return g->VirtualBounds;
    g = g->Parent;
  }
  if (Renderer* r = g->ownRenderer()) return r->bounds();
  Bounds b = g->VirtualBounds;
  b.center = g->transform().position();
  return b;
}

}  // namespace glz
