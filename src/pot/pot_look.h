#pragma once
// The pot's look: how a pot record (or the working pot's model) is shown on a
// pot rig — the control points that bend the skinned mesh, the handle shape
// with its seam list, the clay with its fired variant, the colour bands and
// the pattern strips of the bake layout. The workshop's pot controller, the
// studio's pot loader and the order-photo tool all show pots through these
// functions, so one record looks the same everywhere.
//
// A rig is the set of scene objects one pot is drawn with; every link may be
// missing (that part is then left alone).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "persistence/pot_record.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace glz {

class Catalogue;
class Materialy;
class Materialy_Ornament;
class SkinnedMesh;

struct PotRig {
  std::span<Transform* const> controlPoints;  // 7, base first
  SkinnedMeshRenderer* skin = nullptr;        // its shared mesh is the handle shape
  SkinnedMesh* deformer = nullptr;            // bends the shape (none: the scene's)
  MeshRenderer* surface = nullptr;            // the deformed pot: material 0 surface, 1 logo area
  Renderer* clay = nullptr;                   // the clay quad of the bake layout
  Texture2D* colours = nullptr;               // the band texture the band quad shows
  std::span<Renderer* const> strips;          // 32 pattern strip quads, strip 0 at the rim
  std::shared_ptr<Texture> baked;             // the bake camera's texture (none: left alone)
  std::shared_ptr<Texture> unfiredBump;       // relief of the wet clay
  Color defaultSpecular{0.5f, 0.5f, 0.5f, 1};
  float defaultShininess = 0.078f;
};

namespace pot_look {

// The pot stands `height` (0..1) high: control point 1 at 0.9 x height above
// the base, the others spaced as far again.
void showHeight(const PotRig& rig, float height);
// Radii of the control points, base first; points the list does not reach keep theirs.
void showScales(const PotRig& rig, std::span<const Vector3> scales);
// The pictures on the pot show their upper `height`: the rim keeps the top rows.
void mapDecoration(const PotRig& rig, float height);
// The handle shape and its seam list on the skinned mesh (then re-initialised).
void showHandle(const PotRig& rig, Materialy_Ornament& shape);
// Unfired (wet clay on the pot) or fired (the baked decoration over fired
// variant `bump`, with that variant's relief and the clay's glaze highlights).
void showClay(const PotRig& rig, const Materialy& clay, bool fired, int bump);
// The 32 bands into the colour texture (band 0 at the base), applied.
void showBands(const PotRig& rig, std::span<const Color32> bands);
// One band (a paint stroke's frame), applied.
void showBand(const PotRig& rig, int band, Color32 c);
// The record's strips on the strip quads, placed for its layout `version`; a
// strip that shows nothing is hidden. `who` names the caller in the log.
void showStrips(const PotRig& rig, const std::vector<PasekWzorkow>& strips, int version, Catalogue* catalogue,
                const char* who);
// Hides every strip quad.
void hideStrips(const PotRig& rig);

// Row `row` of pattern `item` (`picture` is its image) on strip quad `quad`.
void showPatternRow(Renderer& quad, const Materialy& item, const std::shared_ptr<Texture2D>& picture, int row);

// Material `index` of a renderer, or null.
Material* materialOf(Renderer* r, size_t index = 0);
// The clay a record names, or the default clay (logged for `who`) when the
// catalogue has no clay of that id, as the pot controller shows it; null
// when neither is there.
Materialy* clayOrDefault(Catalogue* catalogue, int clayId, const char* who);
// A picture by asset path; a missing one is logged for `who` and is null.
std::shared_ptr<Texture2D> picture(const std::string& path, const char* who);

}  // namespace pot_look

}  // namespace glz
