/*
 * Runs the pot on the wheel: update() advances the current tool mode by one frame, and the changes
 * made to model_ are drawn by the pot_look functions, which get the scene links bundled by rig().
 * Random pots store their goals in reset_height_random and reset_scales_random, and morphStep()
 * walks the model toward them over the following frames. awake() provides the textures that
 * start() needs when it restores and shows the working pot. Scoring, baking and the wheel are
 * reached through ports or instances that may be absent; the calls to them are then left out.
 */
#include "pot/picker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "decoration/bake_camera.h"
#include "decoration/bake_port.h"
#include "decoration/catalogue.h"
#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "persistence/pot_keys.h"
#include "persistence/record_store.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "pot/picker_ports.h"
#include "pot/potter_wheel.h"
#include "pot/skinned_mesh.h"
#include "controls/buttons/button.h"
#include "controls/confirm_dialog.h"
#include "controls/input/touch_input.h"
#include "controls/sound_cues.h"

namespace glz {

GLZ_REGISTER(Picker, Component) {
  t.field("MeshFilterDzbanka", &Picker::MeshFilterDzbanka);
  t.field("MeshZFreezowany", &Picker::MeshZFreezowany);
  t.field("MeshDefaultowy", &Picker::MeshDefaultowy);
  t.field("ShadowNachylenie", &Picker::ShadowNachylenie);
  t.field("ShadowOffset", &Picker::ShadowOffset);
  t.field("Shadow", &Picker::Shadow);
  t.field("PunktyKontrolne", &Picker::PunktyKontrolne);
  t.field("Stripes", &Picker::Stripes);
  t.field("TeksturaKolorow", &Picker::TeksturaKolorow);
  t.field("TeksturaMarkera", &Picker::TeksturaMarkera);
  t.field("ModelowanieBump", &Picker::ModelowanieBump);
  t.field("GlinaMaterial", &Picker::GlinaMaterial);
  t.field("ClearColor", &Picker::ClearColor);
  t.field("Katalog", &Picker::Katalog);
  t.field("tool_mode", &Picker::tool_mode);
  t.method("Reset", &Picker::Reset);
  t.method("makeRandomDzbanek", &Picker::makeRandomDzbanek);
  t.method("makeRandomDzbanekDemo", &Picker::makeRandomDzbanekDemo);
  t.method("EnableDemoMode", &Picker::EnableDemoMode);
  t.method("DemoMode", &Picker::DemoMode);
  t.method("HeightFix", &Picker::HeightFix);
  t.method("UpdateHeight", &Picker::UpdateHeight);
  t.method("UpdateTextures", &Picker::UpdateTextures);
  t.method("ChangeMesh", &Picker::ChangeMesh);
  t.method("Save", &Picker::Save);
  t.method("Wypal", &Picker::Wypal);
  t.method("ClearMarker", &Picker::ClearMarker);
  t.method("LoadWebDznan", &Picker::LoadWebDznan);
  t.field("WebSave", &Picker::WebSave);
}

namespace {

// Seconds of the engine clock, as every timer of the pot controller reads them.
float now() { return Time::time(); }

}  // namespace

// ---------------------------------------------------------------- life cycle

void Picker::awake() {
  // The colour and marker textures are run-time pictures of this pot; a scene
  // may link its own.
  if (!TeksturaKolorow) {
    TeksturaKolorow = std::make_shared<Texture2D>(kColorTextureWidth, kColorTextureHeight);
    TeksturaKolorow->name = "TeksturaKolorow";
    TeksturaKolorow->setFilterMode(FilterMode::Point);
    TeksturaKolorow->setWrapMode(TextureWrapMode::Clamp);
  }
  // The model is filled first because showBands() draws from it into the texture provided above.
  model_.fillBands(ClearColor);
  showBands();
  if (!TeksturaMarkera) {
    TeksturaMarkera = std::make_shared<Texture2D>(kColorTextureWidth, kMarkerHeight);
    TeksturaMarkera->name = "TeksturaMarkera";
    TeksturaMarkera->setFilterMode(FilterMode::Point);
    TeksturaMarkera->setWrapMode(TextureWrapMode::Clamp);
  }
  SetObject(pot_keys::kDummyDzban, DzbanekSave{});
}

void Picker::start() {
  if (Material* m0 = pot_look::materialOf(MeshZFreezowany, 0)) {
    // Kept before the working pot is restored; rig() carries both values to the look functions as
    // the surface's defaults.
    default_specular_color = m0->getColor("_SpecColor");
    default_specular_shines = m0->getFloat("_Shininess");
  }
  // The shadow picture is shrunk about its centre for a narrow base: it must
  // not repeat around itself. Seen at a grazing angle, mipmaps would wash the
  // soft disc out into its transparent border.
  if (Material* m = Shadow ? pot_look::materialOf(Shadow->gameObject().getComponent<Renderer>(), 0) : nullptr)
    if (auto tex = m->mainTexture()) {
      tex->setWrapMode(TextureWrapMode::Clamp);
      tex->setFilterMode(FilterMode::Bilinear);
    }
  reset_scales_random.assign(size_t(kControlPoints), Vector3(1, 1, 1));
  demo_mode = false;
  tool_mode = ToolMode::None;
  malowanie_mode = MalowanieMode::None;
  model_.header() = DzbanekSave{};
  has_record_ = true;
  if (PunktyKontrolne.size() != size_t(kControlPoints))
    Log::error(fmt::format("Picker: {} control points linked; the pot has {}", PunktyKontrolne.size(),
                           kControlPoints));
  // The scene's control points are the shape a pot starts from.
  for (int i = 0; i < kControlPoints && size_t(i) < PunktyKontrolne.size(); ++i)
    if (PunktyKontrolne[size_t(i)]) model_.setScale(i, PunktyKontrolne[size_t(i)]->localScale());

  RestoreWorkingPot();
  if (!new_ornament) SetMesh(nullptr);
  // Target and height are made equal, so the UpdateHeight() below shows the restored pot without
  // easing it elsewhere.
  model_.setHeightTarget(model_.height());
  UpdateHeight();
  ClearMarker();
  if (SkinnedMesh* mesh = SkinnedMesh::instance) {
    mesh->Init();
    mesh->Freeze();
  }
  UpdateTextures();
  started_ = true;
}

// on_clay_ is cleared each frame and set again by a ray that hits the pot, so a cue sounds once
// when contact begins or ends and not on each frame held. When step() leaves early the flag stays
// false, and a finger still held counts as released.
void Picker::update() {
  on_clay_ = false;
  step();
  if (on_clay_ != clay_cued_) {
    clay_cued_ = on_clay_;
    SoundCues::raise(on_clay_ ? SoundCue::ClayTouch : SoundCue::ClayRelease);
  }
}

void Picker::step() {
  // While the order port holds the grab nothing below runs: no morph, no shaping and no keeping of
  // the working pot.
  if (OrderEvaluationPort* order = OrderEvaluationPort::current(); order && order->grab()) return;
  const float t = now();

  bool morphs = true;
  // After the attract mode the shape closes a fifth of its gap to the saved pot per frame. With no
  // saved record only the timer runs, and the mode still ends in None.
  if (tool_mode == ToolMode::UnDemo) {
    if (unDemo_save) {
      model_.setHeightTarget(unDemo_save->height);
      const size_t n = std::min(size_t(kControlPoints), unDemo_save->Skale.size());
      for (size_t i = 0; i < n; ++i)
        model_.setScale(int(i), Lerp(model_.scale(int(i)), unDemo_save->Skale[i], 0.2f));
      UpdateHeight();
    }
    if (t > undemo_time + kMorphSeconds) {
      tool_mode = ToolMode::None;
      morphs = false;
    }
  }
  if (morphs) {
    if (tool_mode == ToolMode::Demo) morphStep(0.01f, 0.03f);
    if (tool_mode == ToolMode::Reset) {
      morphStep(0.2f, 0.2f);
      // The mode changes before the shaping branch below, which therefore already runs in this
      // same frame.
      if (t >= reset_start_time + kMorphSeconds) tool_mode = ToolMode::Gniecenie;
    }
  }
  // Returning here skips the touch branches and keepWorkingPot(), so a demo pot is neither shaped
  // by the finger nor kept as the working pot by this step.
  if (demo_mode) {
    DemoMode();
    return;
  }
  if (tool_mode == ToolMode::None || tool_mode == ToolMode::Wypalanie) setWheelTarget(kWheelIdle);
  if (tool_mode == ToolMode::Gniecenie) {
    UpdateHeight();
    setWheelTarget(kWheelShaping);
    // A touch that began on a control (Undo, Reset, a drawer's tab) or under
    // the question is not on the clay.
    const bool held = Input2::GetMouseButton(0);
    // Decided at the moment of the press and held until the next one: a finger that slides off a
    // button onto the pot does not begin to shape. finger_down_ must be updated after this test,
    // or no press would ever be seen as new.
    if (held && !finger_down_) finger_on_control_ = Button::anyAt(Input2::mousePosition());
    finger_down_ = held;
    const bool touching = held && !finger_on_control_ && !ConfirmDialog::isOpen();
    // Before the step: a stroke's first frame already shapes.
    if (strokes_.track(touching, shapeNow())) storeStrokes();
    if (touching) Gniecenie();
  }
  if (tool_mode == ToolMode::Malowanie) {
    setWheelTarget(kWheelPainting);
    MalowanieStep();
  }
  if (tool_mode == ToolMode::Wypalanie) {
    if (OrderEvaluationPort* order = OrderEvaluationPort::current()) order->HeightFix();
  }
  keepWorkingPot(t);
}

// ------------------------------------------------------------ showing the model

PotRig Picker::rig() {
  // Built anew on each call, so strips or a clay quad linked later are picked up by the next draw.
  // The colour texture is passed as a bare pointer that TeksturaKolorow keeps alive.
  PotRig r;
  r.controlPoints = PunktyKontrolne;
  r.skin = MeshFilterDzbanka;
  r.surface = MeshZFreezowany;
  r.clay = GlinaMaterial ? GlinaMaterial->getComponent<Renderer>() : nullptr;
  r.colours = TeksturaKolorow.get();
  r.strips = Stripes;
  if (BakeCamera::instance) r.baked = BakeCamera::instance->getBakedTexture();
  r.unfiredBump = ModelowanieBump;
  r.defaultSpecular = default_specular_color;
  r.defaultShininess = default_specular_shines;
  return r;
}

void Picker::showShape() {
  const PotRig r = rig();
  pot_look::showScales(r, model_.scales());
  pot_look::showHeight(r, model_.height());
  // The soft shadow grows with the base: a smaller texture scale shows the
  // middle of the picture larger, centred by the offset.
  if (Shadow) {
    // A denom of 2 gives scale 0.5 and offset 0.25, so the middle half of the picture (0.25 to
    // 0.75) fills the quad and the shadow looks twice as large. A denom of zero or less would have
    // no usable scale, and the last mapping stays.
    const float denom = model_.scale(0).x * ShadowNachylenie + ShadowOffset;
    if (denom > 0) {
      if (Material* m = pot_look::materialOf(Shadow->gameObject().getComponent<Renderer>(), 0)) {
        const float s = 1.0f / denom;
        m->setMainTextureScale({s, s});
        m->setMainTextureOffset({-(s - 1) * 0.5f, -(s - 1) * 0.5f});
      }
    }
  }
  UpdateTextures();
}

void Picker::showBands() { pot_look::showBands(rig(), model_.bands()); }

void Picker::showStrips() {
  pot_look::showStrips(rig(), model_.strips(), model_.header().version, Katalog, "Picker");
}

void Picker::setHeight(float height) {
  model_.setHeight(height);
  showShape();
}

void Picker::setScale(int i, const Vector3& s) {
  model_.setScale(i, s);
  showShape();
}

// Besides changing the colour for blank pots this refills the bands at once, so paint already on
// the pot is replaced.
void Picker::setClearColour(const Color& c) {
  ClearColor = c;
  model_.fillBands(c);
  showBands();
}

// The strips are replaced even by an empty list, while a null clay quad keeps the one already
// linked. Nothing is redrawn here; the new links show with the next draw.
void Picker::linkDecorationLayout(std::vector<Renderer*> strips, GameObject* clayQuad) {
  Stripes = std::move(strips);
  if (clayQuad) GlinaMaterial = clayQuad;
}

// ------------------------------------------------------------------- height

void Picker::UpdateHeight() {
  // Each call is one easing step of this frame's length as well as a redraw, so calling it more
  // often in a frame also moves the height faster.
  model_.easeHeight(Time::deltaTime());
  showShape();
}

void Picker::UpdateTextures() { pot_look::mapDecoration(rig(), model_.height()); }

void Picker::HeightFix(float height) {
  // Only the target moves, by 0.5 % of the gap per call: from 0.4 toward 0.6 it becomes 0.401. The
  // height then eases after that target, which smooths the motion twice.
  model_.setHeightTarget(Lerp(model_.heightTarget(), height, 0.005f));
  UpdateHeight();
}

// ------------------------------------------------------------------ shaping

void Picker::Gniecenie() {
  if (Input2::GetMouseButtonUp(0)) shaping_.release();
  Camera* camera = Camera::main();
  Collider* surface = getComponent<Collider>();
  if (!camera || !surface) return;
  const Ray ray = camera->screenPointToRay(Input2::mousePosition());
  RaycastHit hit;
  if (!surface->Raycast(ray, hit)) return;
  // Reached only when the ray hits the collider on this object; a finger held beside the pot
  // neither shapes nor raises the clay cue.
  on_clay_ = true;
  GniecenieHit(hit.point);
}

void Picker::GniecenieHit(const Vector3& p) {
  shaping_.step(model_, PunktyKontrolne, p, Time::deltaTime());
  // Only the scales are redrawn here. step() has already run UpdateHeight() for this frame, so a
  // height change made by the shaping shows with the next one.
  pot_look::showScales(rig(), model_.scales());
}

// -------------------------------------------------------- random pots, reset

void Picker::makeRandomDzbanek(bool instant) {
  // Lands between 0.2 and 0.4. When not instant, this and the scales below are only goals, which
  // morphStep() approaches while the mode is Reset.
  reset_height_random = 0.3f + Random::Range(-0.1f, 0.1f);
  if (instant) model_.setHeight(reset_height_random);
  // Grows the list but does not shrink it, so the loop can index it for each linked control point.
  reset_scales_random.resize(std::max(reset_scales_random.size(), PunktyKontrolne.size()), Vector3(1));
  for (size_t i = 0; i < PunktyKontrolne.size(); ++i) {
    const float x = Random::Range(0.9f, 1.1f);
    const float z = Random::Range(0.9f, 1.1f);
    // Width and depth are drawn separately, which leaves the pot slightly oval; y stays 1 because
    // height is handled apart from the scales.
    reset_scales_random[i] = Vector3(x, 1, z);
    if (instant && PunktyKontrolne[i]) model_.setScale(int(i), reset_scales_random[i]);
  }
  UpdateHeight();
}

// Picks a new goal for one control point per call, moving up by one each time. The height goal
// stays at the present height until the last point: with five points, the fifth call also draws a
// height between 0.3 and 0.9 and starts again at point 0.
void Picker::makeRandomDzbanekDemo(bool) {
  const int count = int(PunktyKontrolne.size());
  if (count == 0) return;
  const int k = std::clamp(demo_ctrl_point, 0, count - 1);
  reset_height_random = model_.height();
  demo_ctrl_point = k + 1;
  if (k + 1 == count) {
    reset_height_random = 0.5f + Random::Range(-0.2f, 0.4f);
    demo_ctrl_point = 0;
  }
  const float r = Random::Range(0.3f, 2.0f);
  reset_scales_random.resize(std::max(reset_scales_random.size(), size_t(count)), Vector3(1));
  reset_scales_random[size_t(k)] = Vector3(r, 1, r + Random::Range(-0.2f, 0.2f));
  UpdateHeight();
}

// Instant builds a fresh pot in any mode and leaves the mode as it is. Otherwise the mode decides:
// the demo and shaping morph to new goals, while painting or None clears the decoration and keeps
// the shape. During a running Reset outside the demo, another call starts no new morph and only
// refreshes the scores.
void Picker::Reset(bool instant) {
  if (instant) {
    // Falls back to the default clay; if the catalogue has none, the clay quad keeps its present
    // picture.
    if (!wybrana_glina) wybrana_glina = DefaultGlina();
    if (Material* g = glinaMaterial()) {
      if (wybrana_glina)
        if (auto tex = pot_look::picture(wybrana_glina->texturePath(), "Picker")) g->setMainTexture(tex);
      g->setMainTextureScale({1, 1});
    }
    ClearDecoration();
    painting_.forgetColours();
    if (has_record_) {
      model_.clearStrips();
      model_.clearPatternUndo();
    }
    makeRandomDzbanek(true);
    forgetStrokes();
    shapesChanged();
    requestBake();
    return;
  }

  // Tested before the tool modes because the demo timer calls this whatever tool was in use when
  // the demo began.
  if (demo_mode) {
    tool_mode = ToolMode::Demo;
    reset_start_time = now();
    makeRandomDzbanekDemo(false);
  } else if (tool_mode == ToolMode::Gniecenie) {
    forgetStrokes();
    tool_mode = ToolMode::Reset;
    reset_start_time = now();
    makeRandomDzbanek(false);
  } else if (tool_mode == ToolMode::Malowanie || tool_mode == ToolMode::None) {
    ClearDecoration();
    if (has_record_) {
      model_.clearStrips();
      model_.clearPatternUndo();
      model_.clearPaintUndo();
    }
    requestBake();
  }
  shapesChanged();
}

// The factors are shares of the remaining gap per frame, so motion is quick at first and then
// slows: at 0.2 about 11 % of the gap is left after ten frames. The loop stops at the shorter
// list, and unlinked points are skipped.
void Picker::morphStep(float heightFactor, float scaleFactor) {
  model_.setHeightTarget(Lerp(model_.heightTarget(), reset_height_random, heightFactor));
  const size_t n = std::min(PunktyKontrolne.size(), reset_scales_random.size());
  for (size_t i = 0; i < n; ++i)
    if (PunktyKontrolne[i]) model_.setScale(int(i), Lerp(model_.scale(int(i)), reset_scales_random[i], scaleFactor));
  UpdateHeight();
}

// ----------------------------------------------------------------- attract

void Picker::EnableDemoMode(bool onoff) {
  if (onoff) {
    demo_mode = true;
    demo_timer = now();
    // Taken while the model still holds the user's pot; the first demo reset comes only after a
    // full kDemoStep.
    Save();
  } else {
    demo_mode = false;
    demo_timer = now();
    // step() does the way back over the next frames, using the start time and the record set here.
    tool_mode = ToolMode::UnDemo;
    undemo_time = now();
    unDemo_save = GetObject(pot_keys::kTempDzban);
  }
}

void Picker::DemoMode() {
  // The method is also registered by name, so a call from outside the step must do nothing while
  // the demo is off.
  if (!demo_mode) return;
  const float t = now();
  if (t > demo_timer + kDemoStep) {
    demo_timer = t;
    Reset(false);
  }
}

// ------------------------------------------------------------- pot shapes

void Picker::SetMesh(Materialy_Ornament* shape) {
  // Cleared even when no shape can be shown. A null shape means the default one; if that is
  // missing too, the handle on show stays.
  model_.header().history_updated = false;
  if (!shape) shape = MeshDefaultowy;
  if (!shape || !shape->Mesh) {
    Log::error("Picker: SetMesh without a pot shape (no default shape linked)");
    return;
  }
  pot_look::showHandle(rig(), *shape);
}

// ----------------------------------------------------------------- helpers

Materialy* Picker::findItem(int id) const { return Katalog ? Katalog->getItemByID(id) : nullptr; }

Materialy* Picker::DefaultGlina() const {
  Materialy* clay = findItem(kDefaultGlinaId);
  // An item under the default id that is not a clay counts as none, so callers must expect null.
  return clay && clay->isClay() ? clay : nullptr;
}

void Picker::setWheelTarget(float target) {
  if (PotterWheel::instance) PotterWheel::instance->PredkoscObrotuTarget = target;
}

// Has the order port compare both shape and paint again, so call it after the model has changed.
void Picker::shapesChanged() {
  if (OrderEvaluationPort* order = OrderEvaluationPort::current()) {
    order->UpdateShapePodobienstwo();
    order->UpdatePaintPodobienstwo();
  }
}

void Picker::requestBake() {
  // Called after the strips are cleared, so that the baked picture no longer carries the old
  // patterns.
  if (BakePort* bake = BakePort::current()) bake->Bake();
}

Material* Picker::glinaMaterial() {
  return GlinaMaterial ? pot_look::materialOf(GlinaMaterial->getComponent<Renderer>(), 0) : nullptr;
}

}  // namespace glz
