#include "pot/picker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "decoration/catalogue.h"
#include "decoration/materialy.h"
#include "persistence/pot_keys.h"
#include "persistence/record_store.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "pot/materialy_ornament.h"
#include "pot/picker_ports.h"
#include "pot/potter_wheel.h"
#include "pot/skinned_mesh.h"
#include "controls/input/touch_input.h"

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
  t.field("height_control", &Picker::height_control);
  t.field("height_control_target", &Picker::height_control_target);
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

float clampf(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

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
    FillTexture(*TeksturaKolorow, ClearColor);
  }
  if (!TeksturaMarkera) {
    TeksturaMarkera = std::make_shared<Texture2D>(kColorTextureWidth, kMarkerHeight);
    TeksturaMarkera->name = "TeksturaMarkera";
    TeksturaMarkera->setFilterMode(FilterMode::Point);
    TeksturaMarkera->setWrapMode(TextureWrapMode::Clamp);
  }
  empty_marker.assign(size_t(TeksturaMarkera->width()) * size_t(TeksturaMarkera->height()), Color::clear());
  usedColors.assign(3, Color());
  SetObject(pot_keys::kDummyDzban, DzbanekSave{});
}

void Picker::start() {
  if (Material* m0 = materialOf(MeshZFreezowany, 0)) {
    default_specular_color = m0->getColor("_SpecColor");
    default_specular_shines = m0->getFloat("_Shininess");
  }
  // The shadow picture is shrunk about its centre for a narrow base: it must
  // not repeat around itself. Seen at a grazing angle, mipmaps would wash the
  // soft disc out into its transparent border.
  if (Material* m = Shadow ? materialOf(Shadow->gameObject().getComponent<Renderer>(), 0) : nullptr)
    if (auto tex = m->mainTexture()) {
      tex->setWrapMode(TextureWrapMode::Clamp);
      tex->setFilterMode(FilterMode::Bilinear);
    }
  reset_scales_random.assign(size_t(kControlPoints), Vector3(1, 1, 1));
  demo_mode = false;
  tool_mode = ToolMode::None;
  malowanie_mode = MalowanieMode::None;
  save = DzbanekSave{};
  if (PunktyKontrolne.size() != size_t(kControlPoints))
    Log::error(fmt::format("Picker: {} control points linked; the pot has {}", PunktyKontrolne.size(),
                           kControlPoints));

  RestoreWorkingPot();
  if (!new_ornament) SetMesh(nullptr);
  height_control_target = height_control;
  UpdateHeight();
  ClearMarker();
  if (SkinnedMesh* mesh = SkinnedMesh::instance) {
    mesh->Init();
    mesh->Freeze();
  }
  UpdateTextures();
  started_ = true;
}

void Picker::update() {
  if (OrderEvaluationPort* order = OrderEvaluationPort::current(); order && order->grab()) return;
  const float t = now();

  bool morphs = true;
  if (tool_mode == ToolMode::UnDemo) {
    if (unDemo_save) {
      height_control_target = unDemo_save->height;
      const size_t n = std::min(PunktyKontrolne.size(), unDemo_save->Skale.size());
      for (size_t i = 0; i < n; ++i)
        if (Transform* cp = PunktyKontrolne[i])
          cp->setLocalScale(Lerp(cp->localScale(), unDemo_save->Skale[i], 0.2f));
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
      if (t >= reset_start_time + kMorphSeconds) tool_mode = ToolMode::Gniecenie;
    }
  }
  if (demo_mode) {
    DemoMode();
    return;
  }
  if (tool_mode == ToolMode::None || tool_mode == ToolMode::Wypalanie) setWheelTarget(kWheelIdle);
  if (tool_mode == ToolMode::Gniecenie) {
    UpdateHeight();
    setWheelTarget(kWheelShaping);
    if (Input2::GetMouseButton(0)) Gniecenie();
  }
  if (tool_mode == ToolMode::Malowanie) {
    setWheelTarget(kWheelPainting);
    MalowanieStep();
  }
  if (tool_mode == ToolMode::Wypalanie) {
    if (OrderEvaluationPort* order = OrderEvaluationPort::current()) order->HeightFix();
  }
}

// ------------------------------------------------------------------- height

void Picker::UpdateHeight() {
  height_control += (height_control_target - height_control) * std::min(1.0f, Time::deltaTime() * 4.5f);
  height_control = Clamp01(height_control);
  height_control_target = Clamp01(height_control_target);

  if (PunktyKontrolne.size() >= 2 && PunktyKontrolne[0] && PunktyKontrolne[1]) {
    Transform& cp1 = *PunktyKontrolne[1];
    Vector3 p1 = cp1.localPosition();
    p1.y = height_control * 0.9f;
    cp1.setLocalPosition(p1);
    const Vector3 d = p1 - PunktyKontrolne[0]->localPosition();
    Vector3 p = p1;
    for (size_t i = 2; i < PunktyKontrolne.size(); ++i) {
      p += d;
      if (PunktyKontrolne[i]) PunktyKontrolne[i]->setLocalPosition(p);
    }
  }

  // The soft shadow grows with the base: a smaller texture scale shows the
  // middle of the picture larger, centred by the offset.
  if (Shadow && !PunktyKontrolne.empty() && PunktyKontrolne[0]) {
    const float denom = PunktyKontrolne[0]->localScale().x * ShadowNachylenie + ShadowOffset;
    if (denom > 0) {
      if (Material* m = materialOf(Shadow->gameObject().getComponent<Renderer>(), 0)) {
        const float s = 1.0f / denom;
        m->setMainTextureScale({s, s});
        m->setMainTextureOffset({-(s - 1) * 0.5f, -(s - 1) * 0.5f});
      }
    }
  }
  UpdateTextures();
}

void Picker::UpdateTextures() {
  const float h = height_control;
  // The pot shows the upper h of its pictures: the rim keeps the top rows
  // whatever the height.
  if (Material* m0 = materialOf(MeshZFreezowany, 0)) {
    m0->setMainTextureScale({1, h});
    m0->setMainTextureOffset({0, 1 - h});
  }
  if (Material* m1 = materialOf(MeshZFreezowany, 1)) {
    m1->setMainTextureScale({0, h});
    m1->setMainTextureOffset({0, 1 - h});
  }
  // -1/h flips the clay picture to the decoration's row order; a pot of height
  // 0 would make the scale infinite, so one colour row is the least height.
  if (Material* g = glinaMaterial())
    g->setMainTextureScale({1, -1.0f / std::max(h, 1.0f / float(kColorTextureHeight))});
}

void Picker::HeightFix(float height) {
  height_control_target = Lerp(height_control_target, height, 0.005f);
  UpdateHeight();
}

// ------------------------------------------------------------------ shaping

void Picker::FindNearest(const Vector3& p) {
  min_len = std::numeric_limits<float>::infinity();
  najblizszy_punkt_kontrolny_sasiad1 = nullptr;
  najblizszy_punkt_kontrolny_sasiad2 = nullptr;
  if (PunktyKontrolne.empty() || !PunktyKontrolne[0]) return;
  minYPunktyKontrolne = maxYPunktyKontrolne = PunktyKontrolne[0]->position().y;
  const size_t n = PunktyKontrolne.size();
  for (size_t i = 0; i < n; ++i) {
    Transform* cp = PunktyKontrolne[i];
    if (!cp) continue;
    const Vector3 w = cp->position();
    minYPunktyKontrolne = std::min(minYPunktyKontrolne, w.y);
    maxYPunktyKontrolne = std::max(maxYPunktyKontrolne, w.y);
    const float d = glm::distance(w, p);
    if (d < min_len) {
      min_len = d;
      najblizszy_punkt_kontrolny = cp;
      najblizszy_punkt_kontrolny_sasiad1 = i > 0 ? PunktyKontrolne[i - 1] : nullptr;
      najblizszy_punkt_kontrolny_sasiad2 = i + 1 < n ? PunktyKontrolne[i + 1] : nullptr;
    }
  }
}

void Picker::Gniecenie() {
  if (Input2::GetMouseButtonUp(0)) prev_pick_distance = -10000;
  Camera* camera = Camera::main();
  Collider* surface = getComponent<Collider>();
  if (!camera || !surface) return;
  const Ray ray = camera->screenPointToRay(Input2::mousePosition());
  RaycastHit hit;
  if (!surface->Raycast(ray, hit)) return;
  GniecenieHit(hit.point);
}

void Picker::GniecenieHit(const Vector3& p) {
  FindNearest(p);
  if (!najblizszy_punkt_kontrolny || !(min_len < std::numeric_limits<float>::infinity())) return;
  // Far above the rim or below the base the finger is not on the pot.
  if (p.y > maxYPunktyKontrolne + 0.3f || p.y < minYPunktyKontrolne - 0.5f) return;

  const float dy = p.y - grab_point.y;
  grab_point = p;
  const float h = std::fabs(p.x);
  // Near the axis an up or down drag pulls or presses the pot; one frame's
  // jump counts for at most 0.2.
  if (h < 0.8f) height_control_target += clampf(dy, -0.2f, 0.2f) * 0.05f;

  Vector3 s = najblizszy_punkt_kontrolny->localScale();
  // A wide pot is touched farther out.
  const float reach = 1.35f + 1.0f * clampf((s.x - 0.2f) / 2.1f, 0, 1);
  if (prev_pick_distance < reach) {
    const float diff = h - prev_pick_distance;
    if (std::fabs(diff) > 0.01f) {
      const float step = Time::deltaTime() * 0.6f;
      const float u1 = Random::value();
      const float u2 = Random::value();
      // A little unevenness between x and z: a thrown pot is never quite round.
      const float sign = diff > 0 ? 1.0f : -1.0f;
      s.x += sign * (step + (u1 - 0.5f) * 0.012f);
      s.z += sign * (step + (u2 - 0.5f) * 0.012f);
    } else {
      // A still finger evens the cross-section out.
      const float m = (s.x + s.z) * 0.5f;
      s.x += 0.9f * (m - s.x);
      s.z += 0.9f * (m - s.z);
    }
    s.x = clampf(s.x, kMinScale, kMaxScale);
    s.z = clampf(s.z, kMinScale, kMaxScale);
  }
  prev_pick_distance = h;
  najblizszy_punkt_kontrolny->setLocalScale(s);
}

// -------------------------------------------------------- random pots, reset

void Picker::makeRandomDzbanek(bool instant) {
  reset_height_random = 0.3f + Random::Range(-0.1f, 0.1f);
  if (instant) height_control = height_control_target = reset_height_random;
  reset_scales_random.resize(std::max(reset_scales_random.size(), PunktyKontrolne.size()), Vector3(1));
  for (size_t i = 0; i < PunktyKontrolne.size(); ++i) {
    const float x = Random::Range(0.9f, 1.1f);
    const float z = Random::Range(0.9f, 1.1f);
    reset_scales_random[i] = Vector3(x, 1, z);
    if (instant && PunktyKontrolne[i]) PunktyKontrolne[i]->setLocalScale(reset_scales_random[i]);
  }
  UpdateHeight();
}

void Picker::makeRandomDzbanekDemo(bool) {
  const int count = int(PunktyKontrolne.size());
  if (count == 0) return;
  const int k = std::clamp(demo_ctrl_point, 0, count - 1);
  reset_height_random = height_control;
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

void Picker::Reset(bool instant) {
  if (instant) {
    if (!wybrana_glina) wybrana_glina = DefaultGlina();
    if (Material* g = glinaMaterial()) {
      if (wybrana_glina)
        if (auto tex = picture(wybrana_glina->texturePath())) g->setMainTexture(tex);
      g->setMainTextureScale({1, 1});
    }
    ClearDecoration();
    usedColors.assign(3, Color());
    usedColorsNo = 0;
    if (save) {
      resetStrips();
      save->historia_wzorkow.clear();
    }
    makeRandomDzbanek(true);
    shapesChanged();
    requestBake();
    return;
  }

  if (demo_mode) {
    tool_mode = ToolMode::Demo;
    reset_start_time = now();
    makeRandomDzbanekDemo(false);
  } else if (tool_mode == ToolMode::Gniecenie) {
    tool_mode = ToolMode::Reset;
    reset_start_time = now();
    makeRandomDzbanek(false);
  } else if (tool_mode == ToolMode::Malowanie || tool_mode == ToolMode::None) {
    ClearDecoration();
    if (save) {
      resetStrips();
      save->historia_wzorkow.clear();
      save->historia_farby.clear();
    }
    requestBake();
  }
  shapesChanged();
}

void Picker::morphStep(float heightFactor, float scaleFactor) {
  height_control_target = Lerp(height_control_target, reset_height_random, heightFactor);
  const size_t n = std::min(PunktyKontrolne.size(), reset_scales_random.size());
  for (size_t i = 0; i < n; ++i)
    if (Transform* cp = PunktyKontrolne[i])
      cp->setLocalScale(Lerp(cp->localScale(), reset_scales_random[i], scaleFactor));
  UpdateHeight();
}

// ----------------------------------------------------------------- attract

void Picker::EnableDemoMode(bool onoff) {
  if (onoff) {
    demo_mode = true;
    demo_timer = now();
    Save();
  } else {
    demo_mode = false;
    demo_timer = now();
    tool_mode = ToolMode::UnDemo;
    undemo_time = now();
    unDemo_save = GetObject(pot_keys::kTempDzban);
  }
}

void Picker::DemoMode() {
  if (!demo_mode) return;
  const float t = now();
  if (t > demo_timer + kDemoStep) {
    demo_timer = t;
    Reset(false);
  }
}

// ------------------------------------------------------------- pot shapes

const std::vector<int>& Picker::seamsOf(Materialy_Ornament& shape) {
  if (shape.Szew.empty() && shape.Mesh && !shape.Mesh->extras.empty()) {
    // Prepared assets carry the seam list FindSzew made for them.
    const auto extras = nlohmann::json::parse(shape.Mesh->extras, nullptr, false);
    if (extras.is_object() && extras.contains("szew") && extras["szew"].is_array()) {
      for (const auto& v : extras["szew"])
        if (v.is_number_integer()) shape.Szew.push_back(v.get<int>());
    }
  }
  if (shape.Szew.empty())
    Log::warning("Picker: the pot shape '" + shape.gameObject().name() + "' has no seam list; its seams show");
  return shape.Szew;
}

void Picker::SetMesh(Materialy_Ornament* shape) {
  if (save) save->history_updated = false;
  if (!shape) shape = MeshDefaultowy;
  if (!shape || !shape->Mesh) {
    Log::error("Picker: SetMesh without a pot shape (no default shape linked)");
    return;
  }
  if (MeshFilterDzbanka) MeshFilterDzbanka->sharedMesh = shape->Mesh;
  SkinnedMesh* mesh = SkinnedMesh::instance;
  if (!mesh) return;
  if (!mesh->skin) {
    mesh->sharedMesh = shape->Mesh;
    if (mesh->bones.empty()) mesh->bones = PunktyKontrolne;
  }
  mesh->Szew = seamsOf(*shape);
  mesh->Init();
}

// ----------------------------------------------------------------- helpers

Vector3 Picker::scaleOf(int i) const {
  if (i < 0 || size_t(i) >= PunktyKontrolne.size() || !PunktyKontrolne[size_t(i)]) return Vector3(0);
  return PunktyKontrolne[size_t(i)]->localScale();
}

Materialy* Picker::findItem(int id) const { return Katalog ? Katalog->getItemByID(id) : nullptr; }

Materialy* Picker::DefaultGlina() const {
  Materialy* clay = findItem(kDefaultGlinaId);
  return clay && clay->isClay() ? clay : nullptr;
}

void Picker::setWheelTarget(float target) {
  if (PotterWheel::instance) PotterWheel::instance->PredkoscObrotuTarget = target;
}

void Picker::shapesChanged() {
  if (OrderEvaluationPort* order = OrderEvaluationPort::current()) {
    order->UpdateShapePodobienstwo();
    order->UpdatePaintPodobienstwo();
  }
}

void Picker::requestBake() {
  if (BakePort* bake = BakePort::current()) bake->Bake();
}

Material* Picker::materialOf(Renderer* r, size_t index) {
  if (!r) return nullptr;
  return r->material(index).get();
}

Material* Picker::glinaMaterial() {
  return GlinaMaterial ? materialOf(GlinaMaterial->getComponent<Renderer>(), 0) : nullptr;
}

std::shared_ptr<Texture2D> Picker::picture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto tex = Resources::load<Texture2D>(path);
  if (!tex) Log::warning("Picker: picture \"" + path + "\" not found; the pot keeps the picture it has");
  return tex;
}

}  // namespace glz
