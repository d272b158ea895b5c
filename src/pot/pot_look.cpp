#include "pot/pot_look.h"

#include <algorithm>

#include <fmt/format.h>

#include "decoration/catalogue.h"
#include "decoration/colour_bands.h"
#include "decoration/kiln_look.h"
#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "pot/skinned_mesh.h"

namespace glz::pot_look {

Material* materialOf(Renderer* r, size_t index) { return r ? r->material(index).get() : nullptr; }

std::shared_ptr<Texture2D> picture(const std::string& path, const char* who) {
  if (path.empty()) return nullptr;
  auto tex = Resources::load<Texture2D>(path);
  if (!tex) Log::warning(fmt::format("{}: picture \"{}\" not found; that part keeps its look", who, path));
  return tex;
}

Materialy* clayOrDefault(Catalogue* catalogue, int clayId, const char* who) {
  if (!catalogue) return nullptr;
  Materialy* clay = catalogue->getItemByID(clayId);
  if (clay && clay->isClay()) return clay;
  Log::warning(fmt::format("{}: no clay {} in the catalogue; the default clay is shown", who, clayId));
  clay = catalogue->getItemByID(kDefaultGlinaId);
  return clay && clay->isClay() ? clay : nullptr;
}

// ---------------------------------------------------------------- shape

void showHeight(const PotRig& rig, float height) {
  const auto& cps = rig.controlPoints;
  if (cps.size() < 2 || !cps[0] || !cps[1]) return;
  Transform& cp1 = *cps[1];
  Vector3 p1 = cp1.localPosition();
  p1.y = height * 0.9f;
  cp1.setLocalPosition(p1);
  const Vector3 d = p1 - cps[0]->localPosition();
  Vector3 p = p1;
  for (size_t i = 2; i < cps.size(); ++i) {
    p += d;
    if (cps[i]) cps[i]->setLocalPosition(p);
  }
}

void showScales(const PotRig& rig, std::span<const Vector3> scales) {
  const size_t n = std::min(rig.controlPoints.size(), scales.size());
  // An unchanged point is left alone: the skinned mesh reads a moved bone as
  // the pot being shaped and keeps re-blending its normals.
  for (size_t i = 0; i < n; ++i)
    if (Transform* cp = rig.controlPoints[i]; cp && cp->localScale() != scales[i]) cp->setLocalScale(scales[i]);
}

void mapDecoration(const PotRig& rig, float h) {
  // The pot shows the upper h of its pictures: the rim keeps the top rows
  // whatever the height.
  if (Material* m0 = materialOf(rig.surface, 0)) {
    m0->setMainTextureScale({1, h});
    m0->setMainTextureOffset({0, 1 - h});
  }
  if (Material* m1 = materialOf(rig.surface, 1)) {
    m1->setMainTextureScale({0, h});
    m1->setMainTextureOffset({0, 1 - h});
  }
  // -1/h flips the clay picture to the decoration's row order; a pot of height
  // 0 would make the scale infinite, so one colour row is the least height.
  if (Material* g = materialOf(rig.clay, 0))
    g->setMainTextureScale({1, -1.0f / std::max(h, 1.0f / float(2 * kPotBandCount))});
}

void showHandle(const PotRig& rig, Materialy_Ornament& shape) {
  if (rig.skin) rig.skin->sharedMesh = shape.Mesh;
  SkinnedMesh* mesh = rig.deformer ? rig.deformer : SkinnedMesh::instance;
  if (!mesh) return;
  if (!mesh->skin) {
    mesh->sharedMesh = shape.Mesh;
    if (mesh->bones.empty()) mesh->bones.assign(rig.controlPoints.begin(), rig.controlPoints.end());
  }
  mesh->Szew = shape.seams();
  mesh->Init();
}

// ---------------------------------------------------------------- clay

void showClay(const PotRig& rig, const Materialy& clay, bool fired, int bump) {
  PotLook look;
  look.surface = materialOf(rig.surface, 0);
  look.glina = materialOf(rig.clay, 0);
  look.baked = rig.baked;
  look.unfiredBump = rig.unfiredBump;
  look.defaultSpecular = rig.defaultSpecular;
  look.defaultShininess = rig.defaultShininess;
  if (fired) showFired(look, clay, bump);
  else showUnfired(look, clay);
}

// ---------------------------------------------------------------- decoration

void showBands(const PotRig& rig, std::span<const Color32> bands) {
  if (!rig.colours) return;
  const size_t n = std::min(bands.size(), size_t(kPotBandCount));
  for (size_t b = 0; b < n; ++b) setBandColor(*rig.colours, int(b), bands[b]);
  rig.colours->apply(false);
}

void showBand(const PotRig& rig, int band, Color32 c) {
  if (!rig.colours || band < 0 || band >= kPotBandCount) return;
  setBandColor(*rig.colours, band, c);
  rig.colours->apply(false);
}

void showPatternRow(Renderer& quad, const Materialy& item, const std::shared_ptr<Texture2D>& image, int row) {
  Material* m = materialOf(&quad, 0);
  if (!m) return;
  const float h = float(std::max(1, item.Height));
  m->setMainTexture(image);
  quad.setEnabled(true);
  m->setMainTextureOffset({0, 1 - float(row) / h});
  m->setMainTextureScale({item.TilingX, -1 / h});
}

void hideStrips(const PotRig& rig) {
  for (Renderer* quad : rig.strips) {
    if (Material* m = materialOf(quad, 0)) m->setMainTexture(nullptr);
    // A material without a picture draws its shader's white: an empty strip
    // is not drawn at all, so the clay and the bands show through it.
    if (quad) quad->setEnabled(false);
  }
}

void showStrips(const PotRig& rig, const std::vector<PasekWzorkow>& strips, int version, Catalogue* catalogue,
                const char* who) {
  hideStrips(rig);
  for (int p = 0; p < kPotStripCount && size_t(p) < strips.size(); ++p) {
    const PasekWzorkow& s = strips[size_t(p)];
    if (s.material_id == -1) continue;
    Materialy* item = catalogue ? catalogue->getItemByID(s.material_id) : nullptr;
    if (!item) {
      Log::warning(fmt::format("{}: strip {} names pattern {}, which the catalogue does not have; left empty", who, p,
                               s.material_id));
      continue;
    }
    // A handle shape or a picture that did not load has nothing to show on a strip.
    if (item->isOrnament()) continue;
    auto image = picture(item->texturePath(), who);
    if (!image) continue;
    const auto place = placeStrip(version, p, s.pasek_y, std::max(1, item->Height));
    if (!place || size_t(place->strip) >= rig.strips.size() || !rig.strips[size_t(place->strip)]) continue;
    showPatternRow(*rig.strips[size_t(place->strip)], *item, image, place->row);
  }
}

}  // namespace glz::pot_look
