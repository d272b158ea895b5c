#include "gallery/gallery_loader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "decoration/bake_camera.h"
#include "decoration/catalogue.h"
#include "decoration/colour_bands.h"
#include "decoration/materialy.h"
#include "gallery/gallery_camera_control.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"
#include "pot/materialy_ornament.h"
#include "pot/shadow_control.h"
#include "pot/skinned_mesh.h"

namespace glz {

GLZ_REGISTER(LoaderGalerii, Component) {
  t.field("shadow", &LoaderGalerii::shadow);
  t.field("data", &LoaderGalerii::data);
  t.field("MeshZFreezowany", &LoaderGalerii::MeshZFreezowany);
  t.field("MeshFilterDzbanka", &LoaderGalerii::MeshFilterDzbanka);
  t.field("Freezed", &LoaderGalerii::Freezed);
  t.field("PunktyKontrolne", &LoaderGalerii::PunktyKontrolne);
  t.field("TeksturaKolorow", &LoaderGalerii::TeksturaKolorow);
  t.field("GlinaMaterial", &LoaderGalerii::GlinaMaterial);
  t.field("Bands", &LoaderGalerii::Bands);
  t.field("Stripes", &LoaderGalerii::Stripes);
  t.field("Katalog", &LoaderGalerii::Katalog);
  t.field("CameraRig", &LoaderGalerii::CameraRig);
  t.method("Load", &LoaderGalerii::Load);
  t.method("OnLoaded", &LoaderGalerii::OnLoaded);
  t.method("OnTextureBaked", &LoaderGalerii::OnTextureBaked);
}

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The seam list of a shape: its own, else the one its prepared mesh carries.
const std::vector<int>& seamsOf(Materialy_Ornament& shape) {
  if (shape.Szew.empty() && shape.Mesh && !shape.Mesh->extras.empty()) {
    const auto extras = nlohmann::json::parse(shape.Mesh->extras, nullptr, false);
    if (extras.is_object() && extras.contains("szew") && extras["szew"].is_array())
      for (const auto& v : extras["szew"])
        if (v.is_number_integer()) shape.Szew.push_back(v.get<int>());
  }
  return shape.Szew;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void LoaderGalerii::awake() {
  if (!TeksturaKolorow) {
    TeksturaKolorow = std::make_shared<Texture2D>(kColorTextureWidth, kColorTextureHeight);
    TeksturaKolorow->name = "TeksturaKolorow";
    TeksturaKolorow->setFilterMode(FilterMode::Point);
    TeksturaKolorow->setWrapMode(TextureWrapMode::Clamp);
  }
}

void LoaderGalerii::start() {
  data = Prefs::GetString(kGalleryDzbanKey, "");
  Load();
}

void LoaderGalerii::onEnable() {
  if (connected_) return;
  bakedConnection_ = BakeCamera::onTextureBaked.connect([this] { OnTextureBaked(); });
  connected_ = true;
}

void LoaderGalerii::onDisable() {
  if (!connected_) return;
  BakeCamera::onTextureBaked.disconnect(bakedConnection_);
  connected_ = false;
}

void LoaderGalerii::onApplicationQuit() {
  if (TeksturaKolorow) FillTexture(*TeksturaKolorow, kUnpaintedBand);
}

// ---------------------------------------------------------------- loading

void LoaderGalerii::Load() {
  // Unpainted bands are clear, as the pot controller clears them: the band
  // quad lies over the clay, and opaque white there would hide it.
  if (TeksturaKolorow) FillTexture(*TeksturaKolorow, kUnpaintedBand);
  if (Material* b = materialOf(Bands, 0)) b->setMainTexture(TeksturaKolorow);
  save.reset();
  if (!data.empty()) {
    save = fromXml(data);
    if (!save) Log::error("LoaderGalerii: \"Gallery Dzban\" is not a pot record; the studio shows its own pot");
  }

  if (save) {
    if (std::isfinite(save->height)) height_control = Clamp01(save->height);
    else Log::error("LoaderGalerii: the gallery pot has no usable height; it keeps the studio pot's");
    SaveGame::setLastEditedSaveID(save->save_id);

    // Handle shape.
    if (Materialy* item = findItem(save->ornament_id); item && item->ornament() && item->ornament()->Mesh) {
      Materialy_Ornament& shape = *item->ornament();
      if (MeshFilterDzbanka) MeshFilterDzbanka->sharedMesh = shape.Mesh;
      if (SkinnedMesh* mesh = SkinnedMesh::instance) mesh->Szew = seamsOf(shape);
    } else {
      Log::warning(fmt::format("LoaderGalerii: no handle shape {} in the catalogue; the pot keeps its shape",
                               save->ornament_id));
    }

    applyHeight();

    // Clay. A record naming no clay the catalogue has shows the default clay,
    // as the pot controller shows it.
    Materialy* clay = findItem(save->glinka_id);
    if (!clay || !clay->isClay()) {
      Log::warning(fmt::format("LoaderGalerii: no clay {} in the catalogue; the default clay is shown", save->glinka_id));
      clay = findItem(kDefaultGlinaId);
      if (clay && !clay->isClay()) clay = nullptr;
    }
    if (clay) applyClay(*clay);
    if (Material* m0 = materialOf(MeshZFreezowany, 0))
      if (BakeCamera::instance) m0->setMainTexture(BakeCamera::instance->getBakedTexture());

    // Shape.
    const size_t n = std::min(PunktyKontrolne.size(), save->Skale.size());
    int unusable = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!PunktyKontrolne[i]) continue;
      if (finite(save->Skale[i])) PunktyKontrolne[i]->setLocalScale(save->Skale[i]);
      else ++unusable;
    }
    if (unusable)
      Log::error(fmt::format("LoaderGalerii: {} control-point scales of the gallery pot are not numbers; kept", unusable));

    // Colour bands, the same pixels the pot controller writes for the record.
    if (save->save_farby && TeksturaKolorow) {
      setBandColors(*TeksturaKolorow, *save->save_farby);
      TeksturaKolorow->apply(false);
    }

    // Pattern strips; one that cannot be shown leaves its strip empty and the
    // others go on.
    for (int p = 0; p < kPotStripCount && size_t(p) < save->save_wzorkow.size(); ++p) {
      const PasekWzorkow& s = save->save_wzorkow[size_t(p)];
      if (s.material_id != -1) MakeSaveWzorek(p, s.material_id, s.pasek_y);
    }
  }
  invoke("OnLoaded", kLoadedDelay);
  if (shadow && !PunktyKontrolne.empty() && PunktyKontrolne[0]) shadow->SetScale(PunktyKontrolne[0]->localScale().x);
}

void LoaderGalerii::applyHeight() {
  if (PunktyKontrolne.size() < 2 || !PunktyKontrolne[0] || !PunktyKontrolne[1]) return;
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

void LoaderGalerii::applyClay(Materialy& clay) {
  // A pot of height 0 would scale the pictures without end: one colour row is the least.
  const float h = std::max(height_control, 1.0f / float(kColorTextureHeight));
  const int bump = save ? save->bump_id : 0;
  if (Material* g = materialOf(GlinaMaterial, 0)) {
    const std::string fired = clay.burnedPath(bump);
    if (auto tex = picture(fired.empty() ? clay.texturePath() : fired)) g->setMainTexture(tex);
    g->setMainTextureScale({1, -1.0f / h});
  }
  if (Material* m = materialOf(MeshZFreezowany, 0)) {
    if (auto relief = picture(clay.bumpPath(bump))) m->setTexture("_BumpMap", relief);
    m->setMainTextureScale({1, h});
    m->setMainTextureOffset({0, 1 - h});
    m->setColor("_SpecColor", clay.Specular);
    m->setFloat("_Shininess", clay.Shines);
  }
}

void LoaderGalerii::OnLoaded() {
  SkinnedMesh* mesh = SkinnedMesh::instance ? SkinnedMesh::instance : Freezed;
  if (mesh) {
    mesh->Init();
    mesh->Freeze();
    mesh->CalcPerfectBounds();
    // A tall or wide pot may not fit the studio's usual view.
    if (CameraRig) CameraRig->FramePot(mesh->vertices);
  }
  if (BakeCamera::instance) BakeCamera::instance->Bake();
  if (Freezed) Freezed->setEnabled(true);
}

void LoaderGalerii::OnTextureBaked() {
  if (Material* m0 = materialOf(MeshZFreezowany, 0))
    if (BakeCamera::instance) m0->setMainTexture(BakeCamera::instance->getBakedTexture());
}

// ------------------------------------------------------------------ strips

void LoaderGalerii::MakeSaveWzorek(int pozycja_y, int material_id, int pasek_y) {
  Materialy* item = findItem(material_id == -1 ? kEmptyPatternId : material_id);
  if (!item) {
    Log::warning(fmt::format("LoaderGalerii: strip {} names pattern {}, which the catalogue does not have; left empty",
                             pozycja_y, material_id));
    return;
  }
  SetZnaczek(item, false);
  // A handle shape or a picture that did not load has nothing to show on a strip.
  if (item->isOrnament() || !Znaczek) return;
  const int version = save ? save->version : kPotRecordVersion;
  if (const auto place = placeStrip(version, pozycja_y, pasek_y, std::max(1, item->Height)))
    PasteTexturePasek(place->strip, place->row);
}

void LoaderGalerii::SetZnaczek(Materialy* item, bool) {
  if (!item) {
    wybrany_material = nullptr;
    return;
  }
  if (item->isOrnament()) {
    if (save) save->ornament_id = item->id;
    return;
  }
  wybrany_material = item;
  Znaczek = picture(item->texturePath());
  if (item->isPaint() && Znaczek) znaczek_data = Znaczek->getPixels();
}

void LoaderGalerii::PasteTexturePasek(int pos_y, int pasek_y) {
  if (pos_y < 0 || pos_y >= kPotStripCount || size_t(pos_y) >= Stripes.size()) return;
  if (!wybrany_material || !Znaczek) return;
  Material* m = materialOf(Stripes[size_t(pos_y)], 0);
  if (!m) return;
  const float h = float(std::max(1, wybrany_material->Height));
  m->setMainTexture(Znaczek);
  m->setMainTextureOffset({0, 1 - float(pasek_y) / h});
  m->setMainTextureScale({wybrany_material->TilingX, -1 / h});
}

void LoaderGalerii::FillTexture(Texture2D& texture, const Color& color) { fillColourTexture(texture, color); }

// ----------------------------------------------------------------- helpers

Materialy* LoaderGalerii::findItem(int id) const { return Katalog ? Katalog->getItemByID(id) : nullptr; }

Material* LoaderGalerii::materialOf(Renderer* r, size_t index) const {
  if (!r) return nullptr;
  return r->material(index).get();
}

std::shared_ptr<Texture2D> LoaderGalerii::picture(const std::string& path) const {
  if (path.empty()) return nullptr;
  auto tex = Resources::load<Texture2D>(path);
  if (!tex) Log::warning("LoaderGalerii: picture \"" + path + "\" not found; that part keeps its look");
  return tex;
}

}  // namespace glz
