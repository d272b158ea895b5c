/*
 * Rebuilds the gallery pot in two stages. start takes the record text from the preferences, and
 * Load parses it and hands height, clay, control-point scales, colour bands and strips to the
 * pot_look functions, working on the scene links that rig gathers. OnLoaded, which Load schedules,
 * then freezes the mesh, lets the camera rig frame it and asks the bake camera for a bake. The
 * camera's onTextureBaked signal leads back to OnTextureBaked, which puts the baked texture on the
 * pot's surface.
 */
#include "gallery/gallery_loader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "decoration/bake_camera.h"
#include "decoration/catalogue.h"
#include "decoration/colour_bands.h"
#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "gallery/gallery_camera_control.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"
#include "pot/pot_look.h"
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

}  // namespace

// ---------------------------------------------------------------- life cycle

void LoaderGalerii::awake() {
  if (!TeksturaKolorow) {
    TeksturaKolorow = std::make_shared<Texture2D>(kColorTextureWidth, kColorTextureHeight);
    TeksturaKolorow->name = "TeksturaKolorow";
    // A band fills whole texture rows, so point sampling keeps the edge between two bands sharp
    // where bilinear filtering would mix their colours.
    TeksturaKolorow->setFilterMode(FilterMode::Point);
    TeksturaKolorow->setWrapMode(TextureWrapMode::Clamp);
  }
}

void LoaderGalerii::start() {
  data = Prefs::GetString(kGalleryDzbanKey, "");
  Load();
}

void LoaderGalerii::onEnable() {
  // A repeated enable must not connect again: bakedConnection_ holds one id, so onDisable could no
  // longer disconnect the earlier connection.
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
  if (TeksturaKolorow) fillColourTexture(*TeksturaKolorow, kUnpaintedBand);
}

// ---------------------------------------------------------------- loading

PotRig LoaderGalerii::rig() {
  PotRig r;
  r.controlPoints = PunktyKontrolne;
  r.skin = MeshFilterDzbanka;
  // The current SkinnedMesh instance goes before the scene link. OnLoaded makes the same choice,
  // and the two must agree so that the mesh shaped here is the one frozen there.
  r.deformer = SkinnedMesh::instance ? SkinnedMesh::instance : Freezed;
  r.surface = MeshZFreezowany;
  r.clay = GlinaMaterial;
  r.colours = TeksturaKolorow.get();
  r.strips = Stripes;
  if (BakeCamera::instance) r.baked = BakeCamera::instance->getBakedTexture();
  return r;
}

void LoaderGalerii::Load() {
  // Unpainted bands are clear, as the pot controller clears them: the band
  // quad lies over the clay, and opaque white there would hide it.
  std::array<Color32, kPotBandCount> bands;
  bands.fill(Color32::from(kUnpaintedBand));
  if (Material* b = pot_look::materialOf(Bands, 0)) b->setMainTexture(TeksturaKolorow);
  save.reset();
  if (!data.empty()) {
    save = fromXml(data);
    if (!save) Log::error("LoaderGalerii: \"Gallery Dzban\" is not a pot record; the studio shows its own pot");
  }
  const PotRig shown = rig();

  if (save) {
    // Heights are held to 0..1, so a stored 1.3 becomes 1. Without a finite height the member
    // keeps its value, which is 0.5 until a record sets it.
    if (std::isfinite(save->height)) height_control = Clamp01(save->height);
    else Log::error("LoaderGalerii: the gallery pot has no usable height; it keeps the studio pot's");
    SaveGame::setLastEditedSaveID(save->save_id);

    // Handle shape; the mesh is bent once the pot is built (OnLoaded).
    if (Materialy* item = findItem(save->ornament_id); item && item->ornament() && item->ornament()->Mesh) {
      pot_look::showHandle(shown, *item->ornament());
    } else {
      Log::warning(fmt::format("LoaderGalerii: no handle shape {} in the catalogue; the pot keeps its shape",
                               save->ornament_id));
    }

    pot_look::showHeight(shown, height_control);

    // Clay. A record naming no clay the catalogue has shows the default clay,
    // as the pot controller shows it.
    if (Materialy* clay = pot_look::clayOrDefault(Katalog, save->glinka_id, "LoaderGalerii"))
      pot_look::showClay(shown, *clay, true, save->bump_id);
    // The decoration gets at least one texture row of height, 1/64: a height of 0 is passed on as
    // 0.015625, while 0.4 stays 0.4.
    pot_look::mapDecoration(shown, std::max(height_control, 1.0f / float(kColorTextureHeight)));

    // Shape.
    std::vector<Vector3> scales;
    int unusable = 0;
    for (size_t i = 0; i < PunktyKontrolne.size() && i < save->Skale.size(); ++i) {
      const bool usable = finite(save->Skale[i]);
      if (!usable) ++unusable;
      // Where a stored scale has a NaN or infinite part, the point's present scale takes its
      // place. Leaving the entry out would shift the later scales onto the wrong control points.
      scales.push_back(usable || !PunktyKontrolne[i] ? save->Skale[i] : PunktyKontrolne[i]->localScale());
    }
    pot_look::showScales(shown, scales);
    if (unusable)
      Log::error(fmt::format("LoaderGalerii: {} control-point scales of the gallery pot are not numbers; kept", unusable));

    // Colour bands, the same pixels the pot controller shows for the record.
    if (save->save_farby)
      for (size_t i = 0; i < bands.size() && i < save->save_farby->size(); ++i) {
        // Bands past the end of a short stored list keep the unpainted colour filled in at the
        // top.
        const glm::vec4& c = (*save->save_farby)[i];
        bands[i] = Color32::from(Color(c.r, c.g, c.b, c.a));
      }
  }
  // Also done without a record, so that clear bands are passed on instead of an earlier pot's
  // colours staying in the texture.
  pot_look::showBands(shown, bands);
  // Pattern strips; one that cannot be shown leaves its strip empty and the
  // others go on.
  if (save) pot_look::showStrips(shown, save->save_wzorkow, save->version, Katalog, "LoaderGalerii");
  invoke("OnLoaded", kLoadedDelay);
  if (shadow && !PunktyKontrolne.empty() && PunktyKontrolne[0]) shadow->SetScale(PunktyKontrolne[0]->localScale().x);
}

void LoaderGalerii::OnLoaded() {
  SkinnedMesh* mesh = SkinnedMesh::instance ? SkinnedMesh::instance : Freezed;
  if (mesh) {
    // The mesh is initialised and frozen before its vertices go to the camera rig and before the
    // bake, so both work from the built pot.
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
  if (Material* m0 = pot_look::materialOf(MeshZFreezowany, 0))
    if (BakeCamera::instance) m0->setMainTexture(BakeCamera::instance->getBakedTexture());
}

// ----------------------------------------------------------------- helpers

Materialy* LoaderGalerii::findItem(int id) const { return Katalog ? Katalog->getItemByID(id) : nullptr; }

}  // namespace glz
