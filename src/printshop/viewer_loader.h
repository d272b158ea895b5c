#pragma once
// ViewerLoader: shows a finished pot from its record text in a scene without
// the shaping and painting tools — the print shop shows the pot the player
// last loaded ("PrintShopPot"), a web viewer one published on the community
// portal (LoadPot downloads "/public/pots/<user>/<pot>.xml" and keeps a copy
// under "datasy"). The pot is shown through the one pot look
// (pot/pot_look.h), as the workshop and the studio show it; then the pot mesh
// is built and the bake camera composes its decoration.
//
// ViewerLoader hands the pot's height and body (ornament id) to the print
// shop menu; ViewerLoaderWWW is the same without that coupling (it logs the
// ornament id), for viewers outside the print shop. Outside the print shop
// the viewer calls its hosting page's SayHello at start; the page answers
// with LoadPot.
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
class Materialy;
class SkinnedMesh;

class ViewerLoader : public Component {
  GLZ_COMPONENT(ViewerLoader)
public:
  static constexpr const char* kPrintShopPotKey = "PrintShopPot";
  static constexpr const char* kDownloadCopyKey = "datasy";
  static constexpr const char* kDefaultPotName = "/public/pots/24862/331219.xml";
  static constexpr float kLoadedDelay = 0.2f;
  static constexpr int kColorTextureWidth = 8;
  static constexpr int kColorTextureHeight = 64;
  // Where no page hosts the viewer (the desktop), the pot it shows at start:
  // "<user>/<pot>" of the portal at portal.base_url; empty shows none.
  static constexpr const char* kPotSetting = "viewer.pot";

  // ---- scene links ----
  std::string data;                                  // the record text shown
  MeshRenderer* MeshZFreezowany = nullptr;           // the deformed pot: material 0 shows the bake
  SkinnedMeshRenderer* MeshFilterDzbanka = nullptr;  // its shared mesh is the pot body
  SkinnedMesh* Freezed = nullptr;                    // enabled once the pot is built
  std::vector<Transform*> PunktyKontrolne;           // 7 control points, base first
  std::shared_ptr<Texture2D> TeksturaKolorow;        // made here when the scene has none
  Renderer* GlinaMaterial = nullptr;                 // the clay quad of the bake layout
  Renderer* Bands = nullptr;                         // the band quad over it
  std::vector<Renderer*> Stripes;                    // 32 pattern strips, strip 0 at the rim
  Catalogue* Katalog = nullptr;                      // clays, bodies and patterns by id
  // True in the print shop (the record comes from the store); false in a
  // viewer whose page sends LoadPot.
  bool DeviceVersion = true;

  // ---- runtime ----
  std::optional<DzbanekSave> save;
  float height_control = 0.5f;
  std::string pot_name = kDefaultPotName;

  void awake() override;
  void start() override;
  void onApplicationQuit() override;

  // "<user>/<pot>", both decimal: downloads that published pot and shows it.
  void LoadPot(std::string path);
  void Load();
  void OnLoaded();
  void OnTextureBaked();


protected:
  // The pot's height and body, read by Load before OnLoaded.
  virtual void handOver(float height, int ornamentId);

private:
  PotRig rig();
  Routine download(std::string url);
  Materialy* findItem(int id) const;
  int bakedConnection_ = 0;
};

class ViewerLoaderWWW : public ViewerLoader {
  GLZ_COMPONENT(ViewerLoaderWWW)
public:
  ViewerLoaderWWW() { DeviceVersion = false; }

protected:
  void handOver(float height, int ornamentId) override;
};

}  // namespace glz
