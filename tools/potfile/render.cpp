// `render`: the pot of a record, lit on a plain background, drawn headless.
// The shape is the game's: the shape asset of `ornament_id` deformed by the
// pot mesh component from the seven control points. The decoration is
// composed on the CPU the way the bake layout composes it: the fired clay
// multiplied by the band colours, the pattern strips laid over it, and the
// pot shows the upper `height` of that picture from its base to its rim.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decoration/materialy.h"
#include "platform/core/engine.h"
#include "platform/render/headless_context.h"
#include "platform/render/render.h"
#include "decoration/materialy_ornament.h"
#include "pot/skinned_mesh.h"
#include "potfile.h"

namespace glz::potfile {
namespace {

// The composed decoration: 32 strips of 16 pixels, 512 around.
constexpr int kDecorSize = kStripPixels * kPotStripCount;
// Control points are stacked this far apart per unit of height (as the pot controller does).
constexpr float kPointSpacing = 0.9f;
// Stands in for every clay pixel when there is no clay or neither of its pictures loads.
const Color kFallbackClay{0.74f, 0.45f, 0.32f, 1};

// Builds the scene JSON that drawPot and buildPackage both load. They find the objects by the
// names "Pot", "Pot Surface" and "Camera", so a rename here has to be made there too.
std::string sceneText() {
  std::string points, bones;
  for (int i = 0; i < kPotControlPointCount; ++i) {
    // The comma goes in front of every entry but the first, so the list stays valid JSON. For i =
    // 1 this adds ,{"id": "cp1", "name": "PunktKontrolny1"}, and the matching bone entry refers to
    // cp1; bone order is therefore control point order.
    points += fmt::format(R"({}{{"id": "cp{}", "name": "PunktKontrolny{}"}})", i ? "," : "", i, i);
    bones += fmt::format(R"({}{{"ref": "cp{}"}})", i ? "," : "", i);
  }
  // Doubled braces are literal ones for fmt; only the two single pairs are filled, bones first and
  // then the child points. The surface needs both materials, since drawPot sets up slots 0 and 1.
  return fmt::format(R"({{"objects": [
    {{"name": "Lighting", "components": [{{"type": "SceneLighting", "ambientLight": [0.34, 0.33, 0.32, 1]}}]}},
    {{"name": "Camera", "tag": "MainCamera",
     "components": [{{"type": "Camera", "fieldOfView": 28, "nearClipPlane": 0.1, "farClipPlane": 200,
                     "backgroundColor": [0.90, 0.90, 0.88, 1]}}]}},
    {{"name": "Key Light", "rotation": [-38, -32, 0],
     "components": [{{"type": "Light", "lightType": 1, "color": [1.0, 0.96, 0.90, 1], "intensity": 1.0}}]}},
    {{"name": "Fill Light", "rotation": [-18, 150, 0],
     "components": [{{"type": "Light", "lightType": 1, "color": [0.80, 0.85, 0.95, 1], "intensity": 0.45}}]}},
    {{"id": "surface", "name": "Pot Surface",
     "components": [{{"type": "MeshFilter"}},
                    {{"type": "MeshRenderer", "materials": [{{"shader": "Bumped Specular"}}, {{"shader": "Diffuse"}}]}}]}},
    {{"name": "Pot",
     "components": [{{"type": "SkinnedMeshRenderer", "bones": [{}]}},
                    {{"type": "SkinnedMesh", "Output": {{"ref": "surface"}}}}],
     "children": [{}]}}
  ]}})",
                     bones, points);
}

// Gives null for an empty path without attempting a load; callers use null to move on to their
// next fallback.
std::shared_ptr<Texture2D> picture(const std::string& path) {
  if (path.empty()) return nullptr;
  return Resources::load<Texture2D>(path);
}

// The seam list of a shape: its own, else the one its prepared mesh carries.
std::vector<int> seamsOf(const Materialy_Ornament* shape, const Mesh& mesh) {
  // The shape can be null when the mesh was loaded by path and not through the catalogue.
  if (shape && !shape->Szew.empty()) return shape->Szew;
  std::vector<int> seams;
  if (!mesh.extras.empty()) {
    // Parsing with exceptions off turns malformed text into a discarded value, which fails the
    // is_object test and yields an empty seam list.
    const auto extras = nlohmann::json::parse(mesh.extras, nullptr, false);
    if (extras.is_object() && extras.contains("szew") && extras["szew"].is_array())
      for (const auto& v : extras["szew"])
        if (v.is_number_integer()) seams.push_back(v.get<int>());
  }
  return seams;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Blends linearly from a at t = 0 to b at t = 1. Alpha is forced to 1, so the decoration stays
// opaque.
Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Fired clay x band colours, then the strips over them.
std::shared_ptr<Texture2D> composeDecoration(const DzbanekSave& r, const CatalogueView& catalogue,
                                             const Materialy* clay, bool patterns) {
  auto decor = std::make_shared<Texture2D>(kDecorSize, kDecorSize);
  decor->name = "Decoration";
  std::shared_ptr<Texture2D> clayPicture;
  // Tries the fired picture for the record's relief first, then the clay's general texture; if
  // both are missing, the loop below uses kFallbackClay.
  if (clay) {
    clayPicture = picture(clay->burnedPath(r.bump_id));
    if (!clayPicture) clayPicture = picture(clay->texturePath());
  }
  std::vector<Color> pixels(size_t(kDecorSize) * kDecorSize);
  for (int y = 0; y < kDecorSize; ++y) {
    // Samples at pixel centres: row 0 reads v = 0.5 / 512, not the picture's very edge.
    const float v = (float(y) + 0.5f) / float(kDecorSize);
    // Integer scaling of rows to bands: with 32 bands over 512 rows each band is 16 rows, so y =
    // 100 falls in band 6. Band 0 lies at the bottom of the picture.
    const int band = std::min(kPotBandCount - 1, y * kPotBandCount / kDecorSize);
    // White leaves the clay colour as it is, which is the result for a record with no band colours
    // or too few of them.
    Color tint = Color::white();
    if (r.save_farby && size_t(band) < r.save_farby->size()) {
      // Each channel is made finite and clamped, so a bad value neither spreads through the
      // product nor brightens the clay.
      const glm::vec4& c = (*r.save_farby)[size_t(band)];
      tint = {std::clamp(finiteOr(c.r, 1), 0.0f, 1.0f), std::clamp(finiteOr(c.g, 1), 0.0f, 1.0f),
              std::clamp(finiteOr(c.b, 1), 0.0f, 1.0f), 1};
    }
    for (int x = 0; x < kDecorSize; ++x) {
      const float u = (float(x) + 0.5f) / float(kDecorSize);
      const Color base = clayPicture ? clayPicture->getPixelBilinear(u, v) : kFallbackClay;
      pixels[size_t(y) * kDecorSize + size_t(x)] = {base.r * tint.r, base.g * tint.g, base.b * tint.b, 1};
    }
  }
  if (patterns) {
    // Limits the loop to the strips the picture has room for; extra entries in the record are
    // ignored.
    const size_t strips = std::min(r.save_wzorkow.size(), size_t(kPotStripCount));
    for (size_t p = 0; p < strips; ++p) {
      const PasekWzorkow& s = r.save_wzorkow[p];
      // An id of -1 marks a strip without a pattern. Unknown ids, items that are not patterns,
      // failed placements and missing pictures are skipped the same way, leaving the tinted clay
      // visible.
      if (s.material_id == -1) continue;
      const Materialy* item = catalogue.item(s.material_id);
      if (!item || !item->isPattern()) continue;
      // At least 1, because the height divides the pattern coordinate below.
      const int height = std::max(1, item->Height);
      const auto place = placeStrip(r.version, int(p), s.pasek_y, height);
      if (!place) continue;
      const auto pattern = picture(item->texturePath());
      if (!pattern) continue;
      // Strip 0 is the top of the picture; the slice shows upright.
      for (int j = 0; j < kStripPixels; ++j) {
        // Turns the count from the top into a row from the bottom: strip 0 with j = 0 is row 511,
        // strip 1 with j = 0 is row 495, and strip 31 with j = 15 is row 0.
        const int y = kDecorSize - 1 - (place->strip * kStripPixels + j);
        // The pattern is height strips tall and row picks one slice of it. With height 2, row 0
        // runs from about 0.98 down to 0.52 and row 1 from about 0.48 down to 0.02.
        const float pv = 1.0f - (float(place->row) + (float(j) + 0.5f) / float(kStripPixels)) / float(height);
        for (int x = 0; x < kDecorSize; ++x) {
          // Repeats the pattern TilingX times around the pot; dropping the whole part keeps the
          // coordinate within one repeat. With a tiling of 4, x = 300 gives 2.348 and so samples
          // at 0.348.
          float pu = item->TilingX * (float(x) + 0.5f) / float(kDecorSize);
          pu -= std::floor(pu);
          const Color c = pattern->getPixelBilinear(pu, pv);
          Color& out = pixels[size_t(y) * kDecorSize + size_t(x)];
          // The pattern's own alpha decides how much of the clay shows through.
          out = mix(out, c, std::clamp(c.a, 0.0f, 1.0f));
        }
      }
    }
  }
  decor->setPixels(pixels);
  decor->apply(true);
  return decor;
}

int drawPot(const DzbanekSave& r, const CatalogueView& catalogue, const RenderOptions& options, const Materialy* clay,
            const Materialy_Ornament* shape, const std::shared_ptr<Mesh>& shapeMesh);

}  // namespace

// Chooses the shape, mesh and clay with their fallbacks before any GL work, then keeps the context
// alive around drawPot and the clean-up.
int renderRecord(const DzbanekSave& r, const CatalogueView& catalogue, const RenderOptions& options) {
  // The shape asset of the record's handle shape, else the plain pot.
  const Materialy* shapeItem = catalogue.item(r.ornament_id);
  if (!shapeItem || !shapeItem->ornament() || !shapeItem->ornament()->Mesh) {
    if (r.ornament_id != kPlainOrnamentId)
      std::fprintf(stderr, "glazely-pot: no pot shape %d in the catalogue; drawing the plain pot\n", r.ornament_id);
    shapeItem = catalogue.item(kPlainOrnamentId);
  }
  const Materialy_Ornament* shape = shapeItem ? shapeItem->ornament() : nullptr;
  std::shared_ptr<Mesh> shapeMesh = shape ? shape->Mesh : nullptr;
  // A last resort that does without the catalogue: the plain pot's mesh is loaded by its path, so
  // a pot can be drawn even when shape is null.
  if (!shapeMesh) shapeMesh = Resources::load<Mesh>(fmt::format("meshes/pots/pot_{}", kPlainOrnamentId));
  if (!shapeMesh) {
    std::fprintf(stderr,
                 "glazely-pot: no pot shape asset (meshes/pots/pot_%d): build the game's assets or give --assets DIR\n",
                 kPlainOrnamentId);
    return kExitUsage;
  }
  const Materialy* clay = catalogue.item(r.glinka_id);
  if (!clay || !clay->isClay()) {
    std::fprintf(stderr, "glazely-pot: no clay %d in the catalogue; drawing the default clay\n", r.glinka_id);
    clay = catalogue.item(kDefaultGlinaId);
    // If the default item is not a clay either, null is passed on, and the colour, relief and
    // gloss each use a built-in substitute.
    if (clay && !clay->isClay()) clay = nullptr;
  }

  HeadlessContext gl;
  std::string error;
  if (!gl.create(options.width, options.height, &error)) {
    std::fprintf(stderr, "glazely-pot: no headless OpenGL: %s\n", error.c_str());
    return kExitNoGl;
  }
  const int status = drawPot(r, catalogue, options, clay, shape, shapeMesh);
  // What the drawing put on the GPU goes while the context is still there.
  if (World* world = World::current()) world->clear(true);
  Resources::clearCache();
  return status;
}

namespace {

// Builds the scene, poses and bakes the pot, dresses it, frames the camera and writes one frame as
// PNG. The caller must have made the GL context current; shapeMesh must not be null, while clay
// and shape may be.
int drawPot(const DzbanekSave& r, const CatalogueView& catalogue, const RenderOptions& options, const Materialy* clay,
            const Materialy_Ornament* shape, const std::shared_ptr<Mesh>& shapeMesh) {
  World* world = World::current();
  std::vector<GameObject*> objects;
  try {
    objects = buildObjectsFromJson(sceneText(), "glazely-pot render scene");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glazely-pot: the render scene does not build: %s\n", e.what());
    return kExitUsage;
  }
  world->step(1.0f / 60.0f);

  // Shape: control points stacked by the height, radii from the scales.
  const float h = std::clamp(finiteOr(r.height, 0.5f), 0.0f, 1.0f);
  GameObject* pot = GameObject::find("Pot");
  SkinnedMeshRenderer* skin = pot ? pot->getComponent<SkinnedMeshRenderer>() : nullptr;
  SkinnedMesh* deform = pot ? pot->getComponent<SkinnedMesh>() : nullptr;
  MeshRenderer* surface = GameObject::find("Pot Surface") ? GameObject::find("Pot Surface")->getComponent<MeshRenderer>()
                                                           : nullptr;
  Camera* camera = GameObject::find("Camera") ? GameObject::find("Camera")->getComponent<Camera>() : nullptr;
  // The loop below indexes the bones up to kPotControlPointCount, so the count is checked together
  // with the pointers.
  if (!skin || !deform || !surface || !camera || skin->bones.size() != size_t(kPotControlPointCount)) {
    std::fprintf(stderr, "glazely-pot: the render scene is incomplete\n");
    return kExitUsage;
  }
  for (int i = 0; i < kPotControlPointCount; ++i) {
    Transform* cp = skin->bones[size_t(i)];
    // Point 0 stays at the base and the rest spread with the height: at h = 0.5, point 6 sits at 6
    // * 0.9 * 0.5 = 2.7.
    cp->setLocalPosition({0, float(i) * kPointSpacing * h, 0});
    Vector3 s(1.0f);
    if (size_t(i) < r.Skale.size())
      s = {finiteOr(r.Skale[size_t(i)].x, 1), finiteOr(r.Skale[size_t(i)].y, 1), finiteOr(r.Skale[size_t(i)].z, 1)};
    cp->setLocalScale(s);
  }
  // The mesh and seams are assigned before Init, and the control points are already posed, so
  // Freeze and the normals work on the final shape.
  skin->sharedMesh = shapeMesh;
  deform->Szew = seamsOf(shape, *shapeMesh);
  deform->Init();
  deform->Freeze();
  deform->InstantBakeNormals();
  // Also protects the vertices.front() call that starts the bounding box below.
  if (!deform->initialized || deform->vertices.empty()) {
    std::fprintf(stderr, "glazely-pot: the pot shape asset has no vertices\n");
    return kExitUsage;
  }

  // Look: the decoration on the fired clay's relief and gloss.
  const auto decor = composeDecoration(r, catalogue, clay, options.patterns);
  if (auto m0 = surface->material(0)) {
    m0->setMainTexture(decor);
    // Scale h with offset 1 - h selects the top part of the picture: at h = 0.4 the base reads v =
    // 0.6 and the rim v = 1.
    m0->setMainTextureScale({1, h});
    m0->setMainTextureOffset({0, 1 - h});
    m0->setColor("_Color", Color::white());
    std::shared_ptr<Texture> bump = clay ? picture(clay->bumpPath(r.bump_id)) : nullptr;
    // Without a relief picture the built-in "bump" texture fills the slot. The explicit conversion
    // gives both branches of the conditional the same type.
    m0->setTexture("_BumpMap", bump ? bump : std::shared_ptr<Texture>(Texture2D::builtin("bump")));
    m0->setColor("_SpecColor", clay ? clay->Specular : Color{0.5f, 0.5f, 0.5f, 1});
    m0->setFloat("_Shininess", clay ? clay->Shines : 0.078f);
  }
  if (auto m1 = surface->material(1)) {
    m1->setMainTexture(decor);
    // A horizontal scale of 0 makes every point of this material read the same picture column, so
    // its colour changes only with height.
    m1->setMainTextureScale({0, h});
    m1->setMainTextureOffset({0, 1 - h});
  }

  // The pot turned on its axis (a handle shows from the side), and a camera
  // a little above it with the whole pot in view.
  Transform& shown = surface->transform();
  // Turned before the bounds are measured, since the box is taken from the transformed vertices
  // and must fit the view actually drawn.
  shown.setLocalEulerAngles({0, options.turn, 0});
  Vector3 lo = shown.transformPoint(deform->vertices.front()), hi = lo;
  for (const Vector3& v : deform->vertices) {
    const Vector3 w = shown.transformPoint(v);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  const Vector3 centre = (lo + hi) * 0.5f;
  // A floor of 0.5 per axis keeps the camera distance well above zero for a very flat or thin pot.
  const Vector3 size = glm::max(hi - lo, Vector3(0.5f));
  const float halfFov = glm::radians(camera->fieldOfView * 0.5f);
  const float aspect = float(options.width) / float(options.height);
  // Half the size over the tangent of half the view angle is the distance at which that size just
  // fills the frame. Width also divides by the aspect ratio, as a narrow picture sees less
  // sideways.
  const float fitHeight = size.y * 0.5f / std::tan(halfFov);
  const float fitWidth = std::max(size.x, size.z) * 0.5f / (std::tan(halfFov) * aspect);
  // The larger fit gets a 30% margin, plus half the depth because the pot's near side is closer
  // than its centre. A pot 4 high and 3 wide at 512x640 needs about 8.02 for height and 7.52 for
  // width, giving 8.02 * 1.3 + 1.5, about 11.9.
  const float distance = std::max(fitHeight, fitWidth) * 1.3f + std::max(size.x, size.z) * 0.5f;
  const float pitch = glm::radians(14.0f);
  // The sine and cosine form a unit vector, so the 14 degree tilt raises the camera without
  // changing its distance.
  camera->transform().setPosition(centre + distance * Vector3(0, std::sin(pitch), std::cos(pitch)));
  camera->transform().lookAt(centre);

  RenderSystem::renderFrame();
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // The width and height come back with the pixels, and the encoder uses those instead of the
  // requested size.
  if (!Graphics::readScreen(rgba, width, height)) {
    std::fprintf(stderr, "glazely-pot: could not read the picture back\n");
    return kExitUsage;
  }
  std::vector<uint8_t> png;
  // Nothing is written unless encoding succeeds; both failures share one message.
  if (!encodePng(rgba.data(), width, height, png, 3, 6, true) || !writeFileBytes(options.out, png)) {
    std::fprintf(stderr, "glazely-pot: cannot write %s\n", options.out.c_str());
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

// Gives export the same scene without exposing the helper in the unnamed namespace.
std::string potSceneText() { return sceneText(); }

// Patterns are always included here; leaving them out is an option of render alone.
std::shared_ptr<Texture2D> potDecoration(const DzbanekSave& r, const CatalogueView& catalogue, const Materialy* clay) {
  return composeDecoration(r, catalogue, clay, true);
}

}  // namespace glz::potfile
