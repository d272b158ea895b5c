#pragma once
// LoaderGalerii: the gallery's display copy of a stored pot. At scene start it
// rebuilds the pot from the record text "Gallery Dzban" — shape, handle shape,
// fired clay with its relief and gloss, colour bands, pattern strips — through
// the pot look (pot/pot_look.h) the workshop's pot controller shows its pot
// with, then lets the pot mesh and the bake camera produce the finished look. Nothing is edited
// afterwards and no undo history is kept.
//
// The bake layout composes the decoration as the workshop's does: the clay
// quad (GlinaMaterial) shows the fired clay, the band quad (Bands) lies over
// it with the colour texture (an unpainted band is clear, a painted one
// covers the clay by its alpha), and the 32 strip quads lie over both.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/pot_record.h"
#include "pot/pot_look.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace glz {

class Catalogue;
class GalleryCameraControl;
class Materialy;
class ShadowControl;
class SkinnedMesh;

class LoaderGalerii : public Component {
  GLZ_COMPONENT(LoaderGalerii)
public:
  static constexpr const char* kGalleryDzbanKey = "Gallery Dzban";
  static constexpr float kLoadedDelay = 0.2f;
  // Colour texture: 8 columns, 64 rows, two rows per band, row 0 at the base.
  static constexpr int kColorTextureWidth = 8;
  static constexpr int kColorTextureHeight = 64;

  // ---- scene links ----
  ShadowControl* shadow = nullptr;
  std::string data;                                  // the record text shown
  MeshRenderer* MeshZFreezowany = nullptr;           // the deformed pot: material 0 shows the bake
  SkinnedMeshRenderer* MeshFilterDzbanka = nullptr;  // its shared mesh is the handle shape
  SkinnedMesh* Freezed = nullptr;                    // enabled once the pot is built
  std::vector<Transform*> PunktyKontrolne;           // 7 control points, base first
  std::shared_ptr<Texture2D> TeksturaKolorow;        // made here when the scene has none
  Renderer* GlinaMaterial = nullptr;                 // the clay quad of the bake layout
  Renderer* Bands = nullptr;                         // the band quad over it: shows TeksturaKolorow
  std::vector<Renderer*> Stripes;                    // 32 pattern strips, strip 0 at the rim
  // The scene's own copy of the catalogue the record's ids are looked up in.
  Catalogue* Katalog = nullptr;
  // The studio's orbit rig, told the built pot's shape so that it can frame
  // the whole pot (optional: without it the rig keeps its scene values).
  GalleryCameraControl* CameraRig = nullptr;

  // ---- life cycle ----
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onApplicationQuit() override;

  // Rebuilds the pot from `data`; OnLoaded follows after kLoadedDelay.
  void Load();
  // Builds the mesh, bakes the decoration and shows the pot.
  void OnLoaded();
  void OnTextureBaked();


  // The record read by the last Load (none when the text was empty or not a pot).
  const std::optional<DzbanekSave>& record() const { return save; }
  float heightControl() const { return height_control; }
  Materialy* findItem(int id) const;

private:
  PotRig rig();

  std::optional<DzbanekSave> save;
  float height_control = 0.5f;
  int bakedConnection_ = 0;
  bool connected_ = false;
};

}  // namespace glz
