/*
 * Brings a stored pot record to the screen. The text comes from the preferences, from a page's
 * LoadPot call or from a pot named in the settings, and the last two download it first. Load
 * parses it and applies shape, clay, colours and strips through pot_look, then schedules OnLoaded,
 * which freezes the mesh and bakes its texture. The finished bake returns through a BakeCamera
 * signal, connected in awake and dropped on quit.
 */
#include "printshop/viewer_loader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "decoration/bake_camera.h"
#include "decoration/catalogue.h"
#include "decoration/colour_bands.h"
#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "persistence/pot_xml.h"
#include "platform/host/host.h"
#include "platform/net/www.h"
#include "platform/render/material.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "pot/skinned_mesh.h"
#include "printshop/print_shop_menu.h"
#include "printshop/print_shop_menu_web.h"

namespace glz {

GLZ_REGISTER(ViewerLoader, Component) {
  t.field("data", &ViewerLoader::data);
  t.field("MeshZFreezowany", &ViewerLoader::MeshZFreezowany);
  t.field("MeshFilterDzbanka", &ViewerLoader::MeshFilterDzbanka);
  t.field("Freezed", &ViewerLoader::Freezed);
  t.field("PunktyKontrolne", &ViewerLoader::PunktyKontrolne);
  t.field("TeksturaKolorow", &ViewerLoader::TeksturaKolorow);
  t.field("GlinaMaterial", &ViewerLoader::GlinaMaterial);
  t.field("Bands", &ViewerLoader::Bands);
  t.field("Stripes", &ViewerLoader::Stripes);
  t.field("Katalog", &ViewerLoader::Katalog);
  t.field("DeviceVersion", &ViewerLoader::DeviceVersion);
  t.method("LoadPot", &ViewerLoader::LoadPot);
  t.method("Load", &ViewerLoader::Load);
  t.method("OnLoaded", &ViewerLoader::OnLoaded);
  t.method("OnTextureBaked", &ViewerLoader::OnTextureBaked);
}

GLZ_REGISTER(ViewerLoaderWWW, ViewerLoader) {}

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// "<user>/<pot>": 1 to 15 digits each, as the portal gives out ids. Nothing
// else may reach the address.
bool isPotPath(std::string_view path) {
  // Splits at the first slash; a second one lands in the right half and fails the digit test.
  // "12/345" passes, "12/3/4" and "12/" do not.
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return false;
  auto digits = [](std::string_view s) {
    return !s.empty() && s.size() <= 15 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(path.substr(0, slash)) && digits(path.substr(slash + 1));
}

}  // namespace

void ViewerLoader::awake() {
  // A texture assigned beforehand is kept as it is. A new one gets point filtering, so
  // neighbouring bands do not blend, and clamping, so the top and bottom rows do not wrap into
  // each other.
  if (!TeksturaKolorow) {
    TeksturaKolorow = std::make_shared<Texture2D>(kColorTextureWidth, kColorTextureHeight);
    TeksturaKolorow->name = "TeksturaKolorow";
    TeksturaKolorow->setFilterMode(FilterMode::Point);
    TeksturaKolorow->setWrapMode(TextureWrapMode::Clamp);
  }
  bakedConnection_ = BakeCamera::onTextureBaked.connect([this] { OnTextureBaked(); });
}

void ViewerLoader::start() {
  // The device build reads the pot the game left in the preferences and loads it at once, with no
  // page and no download.
  if (DeviceVersion) {
    data = Prefs::GetString(kPrintShopPotKey, "");
    Load();
    return;
  }
  // The stand stays empty until a pot has come.
  if (MeshZFreezowany) MeshZFreezowany->setEnabled(false);
  if (Host::callPage("SayHello", "The game says hello!")) {
    Log::info("ViewerLoader: SayHello: the page may send LoadPot");
    return;
  }
  // No page to ask (the desktop): the pot named by the setting, if any.
  const std::string pot = Settings::get(kPotSetting);
  Log::info(fmt::format("ViewerLoader: SayHello (\"The game says hello!\"): no hosting page{}",
                        pot.empty() ? "" : "; showing " + std::string(kPotSetting) + " " + pot));
  if (!pot.empty()) LoadPot(pot);
}

void ViewerLoader::onApplicationQuit() {
  BakeCamera::onTextureBaked.disconnect(bakedConnection_);
  // Leaves the colour texture unpainted, so the last pot's bands do not stay in it.
  if (TeksturaKolorow) fillColourTexture(*TeksturaKolorow, kUnpaintedBand);
}

// Takes text from the hosting page, so the path is checked before it becomes part of an address. A
// refused path leaves the current pot untouched. "12/345" leads to "/public/pots/12/345.xml" under
// the portal's base.
void ViewerLoader::LoadPot(std::string path) {
  if (!isPotPath(path)) {
    Log::error("ViewerLoader: LoadPot wants <user>/<pot> in digits; ignored");
    return;
  }
  std::string base = Settings::get("portal.base_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) {
    Log::error("ViewerLoader: portal.base_url is not set; no pot to download");
    return;
  }
  pot_name = base + "/public/pots/" + path + ".xml";
  startRoutine("Download", download(pot_name));
}

// The address is passed by value because the coroutine goes on after LoadPot has returned.
Routine ViewerLoader::download(std::string url) {
  auto www = WWW::get(url);
  co_await *www;
  if (!www->error().empty()) Log::info("www.error = " + www->error());
  // Whatever came is read; a page that is not a record is logged by Load.
  data = www->text();
  Prefs::SetString(kDownloadCopyKey, data);
  Load();
}

// Gathers the scene parts that the pot_look functions work on. An assigned Freezed goes before the
// shared SkinnedMesh instance, the same choice OnLoaded makes. The colours are a raw pointer, so
// TeksturaKolorow must outlive the rig.
PotRig ViewerLoader::rig() {
  PotRig r;
  r.controlPoints = PunktyKontrolne;
  r.skin = MeshFilterDzbanka;
  r.deformer = Freezed ? Freezed : SkinnedMesh::instance;
  r.surface = MeshZFreezowany;
  r.clay = GlinaMaterial;
  r.colours = TeksturaKolorow.get();
  r.strips = Stripes;
  if (BakeCamera::instance) r.baked = BakeCamera::instance->getBakedTexture();
  return r;
}

Materialy* ViewerLoader::findItem(int id) const { return Katalog ? Katalog->getItemByID(id) : nullptr; }

// Either menu may be missing from the scene; those present learn the height and ornament they need
// for the pot.
void ViewerLoader::handOver(float height, int ornamentId) {
  if (PrintShopMenu* menu = PrintShopMenu::instance) {
    menu->DzbanekHeight = height;
    menu->ornament_id = ornamentId;
  }
  if (PrintShopMenuWEB* menu = PrintShopMenuWEB::instance) {
    menu->DzbanekHeight = height;
    menu->ornament_id = ornamentId;
  }
}

// Overrides the hand-over so that the menus receive nothing; the ornament is just logged.
void ViewerLoaderWWW::handOver(float, int ornamentId) {
  Log::info(fmt::format("ViewerLoaderWWW: ornament {}", ornamentId));
}

void ViewerLoader::Load() {
  std::array<Color32, kPotBandCount> bands;
  // The bands are reset before the record is read, so a failed load does not keep the previous
  // pot's colours, and bands the record lacks stay unpainted.
  bands.fill(Color32::from(kUnpaintedBand));
  if (Material* b = pot_look::materialOf(Bands, 0)) b->setMainTexture(TeksturaKolorow);
  const PotRig shown = rig();
  pot_look::showBands(shown, bands);
  save.reset();
  if (data.empty() || !(save = fromXml(data))) {
    Log::error(data.empty() ? "ViewerLoader: there is no pot record to show"
                            : "ViewerLoader: the text is not a pot record; nothing is shown");
    save.reset();
    return;
  }
  // A height that is not a finite number leaves height_control as it was; others are clamped, so
  // 1.3 becomes 1.
  if (std::isfinite(save->height)) height_control = Clamp01(save->height);
  handOver(height_control, save->ornament_id);

  if (Materialy* item = findItem(save->ornament_id); item && item->ornament() && item->ornament()->Mesh)
    pot_look::showHandle(shown, *item->ornament());
  else
    Log::warning(fmt::format("ViewerLoader: no pot body {} in the catalogue; the plain body is shown", save->ornament_id));
  pot_look::showHeight(shown, height_control);

  if (Materialy* clay = pot_look::clayOrDefault(Katalog, save->glinka_id, "ViewerLoader"))
    pot_look::showClay(shown, *clay, true, save->bump_id);
  // The height passed on is at least one row of the colour texture, so a pot of height 0 still
  // maps to a strip of some size.
  pot_look::mapDecoration(shown, std::max(height_control, 1.0f / float(kColorTextureHeight)));

  std::vector<Vector3> scales;
  // A damaged scale is replaced by the control point's current one. Where the control point is
  // null the stored value goes in regardless, because the list must stay aligned with
  // PunktyKontrolne by index.
  for (size_t i = 0; i < PunktyKontrolne.size() && i < save->Skale.size(); ++i)
    scales.push_back(finite(save->Skale[i]) || !PunktyKontrolne[i] ? save->Skale[i] : PunktyKontrolne[i]->localScale());
  pot_look::showScales(shown, scales);

  if (save->save_farby)
    for (size_t i = 0; i < bands.size() && i < save->save_farby->size(); ++i) {
      const glm::vec4& c = (*save->save_farby)[i];
      bands[i] = Color32::from(Color(c.r, c.g, c.b, c.a));
    }
  pot_look::showBands(shown, bands);
  pot_look::showStrips(shown, save->save_wzorkow, save->version, Katalog, "ViewerLoader");
  // The freeze and the bake wait for kLoadedDelay, so they run after this call has set up the
  // shape and the materials.
  invoke("OnLoaded", kLoadedDelay);
}

// Shows the surface that start may have hidden, then freezes the deformed mesh and bakes its
// normals before the camera bakes the texture from it.
void ViewerLoader::OnLoaded() {
  if (MeshZFreezowany) MeshZFreezowany->setEnabled(true);
  SkinnedMesh* mesh = Freezed ? Freezed : SkinnedMesh::instance;
  if (mesh) {
    mesh->Init();
    mesh->Freeze();
    mesh->InstantBakeNormals();
    mesh->CalcPerfectBounds();
    mesh->setEnabled(true);
  }
  if (BakeCamera::instance) BakeCamera::instance->Bake();
  // Called directly as well as through the signal, so the surface gets the baked texture here in
  // either case.
  OnTextureBaked();
}

void ViewerLoader::OnTextureBaked() {
  if (Material* m0 = pot_look::materialOf(MeshZFreezowany, 0))
    if (BakeCamera::instance) m0->setMainTexture(BakeCamera::instance->getBakedTexture());
}

}  // namespace glz
