// `export`: the print package of a record. The pot is rebuilt headless through
// the pot look the game shows pots with (control points, handle shape, picture
// mapping), its deformed mesh goes through the print shop's exporter, and the
// package is the one the print shop sends.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "platform/core/engine.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render.h"
#include "pot/pot_look.h"
#include "pot/skinned_mesh.h"
#include "potfile.h"
#include "printshop/print_shop.h"

namespace glz::potfile {
namespace {

// Swaps NaN and infinities for the fallback. It has to run before a clamp, because std::clamp
// hands a NaN straight back.
float finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Poses the pot, bakes its mesh, asks the shop for a verdict, then builds and writes the ZIP, and
// returns the tool's exit code at the first step that fails. Needs a current World and the GL
// context that exportRecord creates; clay may be null.
int buildPackage(const DzbanekSave& r, const CatalogueView& catalogue, const ExportOptions& options,
                 Materialy_Ornament& shape, const Materialy* clay) {
  try {
    buildObjectsFromJson(potSceneText(), "glazely-pot export scene");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glazely-pot: the export scene does not build: %s\n", e.what());
    return kExitUsage;
  }
  World::current()->step(1.0f / 60.0f);
  GameObject* pot = GameObject::find("Pot");
  GameObject* shown = GameObject::find("Pot Surface");
  SkinnedMeshRenderer* skin = pot ? pot->getComponent<SkinnedMeshRenderer>() : nullptr;
  SkinnedMesh* deform = pot ? pot->getComponent<SkinnedMesh>() : nullptr;
  MeshRenderer* surface = shown ? shown->getComponent<MeshRenderer>() : nullptr;
  // The bone count must match too, since one scale per control point is handed to the rig below.
  if (!skin || !deform || !surface || skin->bones.size() != size_t(kPotControlPointCount)) {
    std::fprintf(stderr, "glazely-pot: the export scene is incomplete\n");
    return kExitUsage;
  }

  PotRig rig;
  rig.controlPoints = skin->bones;
  rig.skin = skin;
  rig.deformer = deform;
  rig.surface = surface;
  // Kept within 0 to 1: a height of 1.4 becomes 1, and a non-finite one becomes 0.5.
  const float h = std::clamp(finite(r.height, 0.5f), 0.0f, 1.0f);
  // Starts at scale 1 everywhere, so a record with too few scales leaves the remaining points
  // unscaled, and surplus ones are ignored.
  std::vector<Vector3> scales(size_t(kPotControlPointCount), Vector3(1));
  for (size_t i = 0; i < scales.size() && i < r.Skale.size(); ++i)
    scales[i] = {finite(r.Skale[i].x, 1), finite(r.Skale[i].y, 1), finite(r.Skale[i].z, 1)};
  pot_look::showHandle(rig, shape);
  pot_look::showHeight(rig, h);
  pot_look::showScales(rig, scales);
  pot_look::mapDecoration(rig, h);
  // The pose is complete by now: handle, height and scales come first, and output_mesh is read
  // only after both of these calls.
  deform->Freeze();
  deform->InstantBakeNormals();
  if (!deform->initialized || !deform->output_mesh || deform->output_mesh->vertices.empty()) {
    std::fprintf(stderr, "glazely-pot: the pot shape asset has no vertices\n");
    return kExitUsage;
  }

  PrintShop shop;
  // The game's logo pictures where the assets hold them (as the print shop
  // scene uses them), else the plain plates.
  auto logo = [](const char* path, std::shared_ptr<Texture2D> plain) {
    auto t = Resources::load<Texture2D>(path);
    return t ? t : plain;
  };
  shop.PrintLogoSTexture = logo("print/logo_small", makePrintLogo(0));
  shop.PrintLogoMTexture = logo("print/logo_medium", makePrintLogo(1));
  shop.PrintLogoLTexture = logo("print/logo_large", makePrintLogo(2));
  shop.PrintLogoJajo = logo("print/logo_egg", makeEggLogo());
  shop.SetOrnamentID(r.ornament_id);
  shop.UpdateSize(options.size);
  PrintModel model;
  // The shop receives the deformed mesh, not the undeformed shape asset.
  model.mesh = deform->output_mesh;
  model.name = "Dzbanek";
  // Read after mapDecoration, so the package carries the picture mapping the surface material has
  // at that point.
  if (auto m = surface->material(0)) {
    model.tiling = m->mainTextureScale();
    model.offset = m->mainTextureOffset();
  }

  // The measurements go to stdout before the refusal below, so a pot that cannot be printed still
  // shows its numbers.
  const PrintVerdict v = shop.verdict(model);
  std::printf("height %.1f cm, width %.1f cm, volume %.1f cm3, thinnest wall %.1f mm, %s\n", v.heightCm, v.widthCm,
              v.volumeCm3, v.thinnestWallMm, v.printable ? "printable" : "not printable");
  if (!v.printable) {
    std::fprintf(stderr, "glazely-pot: this pot cannot be printed: %s\n", v.reason.c_str());
    return kExitBadRecord;
  }
  // The decoration is composed pixel by pixel, so it waits until the pot is known to be printable.
  const auto colours = potDecoration(r, catalogue, clay);
  if (!colours || !shop.CreateTextureZIP(model, *colours)) {
    std::fprintf(stderr, "glazely-pot: the package could not be built\n");
    return kExitUsage;
  }
  if (!writeFileBytes(options.out, shop.texture_zip)) {
    std::fprintf(stderr, "glazely-pot: cannot write %s\n", options.out.c_str());
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

// Settles the shape and clay with their fallbacks, then owns the GL context around buildPackage.
int exportRecord(const DzbanekSave& r, const CatalogueView& catalogue, const ExportOptions& options) {
  const Materialy* shapeItem = catalogue.item(r.ornament_id);
  if (!shapeItem || !shapeItem->ornament() || !shapeItem->ornament()->Mesh) {
    // Stays quiet when the plain shape itself is the one missing; the check after the fallback
    // reports that.
    if (r.ornament_id != kPlainOrnamentId)
      std::fprintf(stderr, "glazely-pot: no pot shape %d in the catalogue; exporting the plain pot\n", r.ornament_id);
    shapeItem = catalogue.item(kPlainOrnamentId);
  }
  Materialy_Ornament* shape = shapeItem ? shapeItem->ornament() : nullptr;
  if (!shape || !shape->Mesh) {
    std::fprintf(stderr, "glazely-pot: no pot shape asset: build the game's assets or give --assets DIR\n");
    return kExitUsage;
  }
  // Three steps: the record's clay, else the default clay, else null, which makes the decoration
  // use a flat clay colour unless a picture is found.
  const Materialy* clay = catalogue.item(r.glinka_id);
  if (!clay || !clay->isClay()) clay = catalogue.item(kDefaultGlinaId);
  if (clay && !clay->isClay()) clay = nullptr;

  // The scene's materials want a GL context even though nothing is drawn.
  HeadlessContext gl;
  std::string error;
  if (!gl.create(64, 64, &error)) {
    std::fprintf(stderr, "glazely-pot: no headless OpenGL: %s\n", error.c_str());
    return kExitNoGl;
  }
  const int status = buildPackage(r, catalogue, options, *shape, clay);
  // Runs after a failed package as well. World objects and cached resources must be released
  // before gl leaves scope at the return, while their GL context still exists.
  if (World* world = World::current()) world->clear(true);
  Resources::clearCache();
  return status;
}

}  // namespace glz::potfile
