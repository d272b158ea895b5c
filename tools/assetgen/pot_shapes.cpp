// Module pot_shapes: the plain pot, the handle variants and the egg body, as
// skinned glTF meshes under meshes/pots/.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "assetgen.h"
#include "pot_builder.h"
#include "preview.h"

namespace glz::assetgen {

namespace {

using pot::AttachFrame;
using pot::HandleSpec;
using pot::PotSpec;
using V3 = glm::dvec3;
const V3 kUp(0, 1, 0);

// The height is ignored, so the wall is vertical and its normals horizontal, which keeps the path
// in ear() flat.
double cylinder(double) { return pot::kRadius; }

// Egg with the pointed end up: two half ellipses meeting at the widest point,
// cut by a small flat foot and a narrow mouth.
double egg(double y) {
  // With widest at 1.0, the foot at y = 0 gets d = -0.83 and radius 0.55, and the rim at y = 2.7
  // gets d = 0.91 and radius 0.42. Both stay open because the ellipses would close at y = -0.2 and
  // 2.87, outside the pot's height.
  const double widest = 1.0, below = 1.2, above = 1.87;
  const double d = (y - widest) / (y < widest ? below : above);
  // The clamp gives radius 0 instead of NaN for heights past either tip.
  return pot::kRadius * std::sqrt(std::max(0.0, 1.0 - d * d));
}

// For centre lines in the vertical plane through the pot's axis and the patch; half_width then
// runs horizontally along the wall.
V3 sideOf(const AttachFrame& a) { return a.side; }
// For centre lines lying flat at one height; half_width then runs vertically.
V3 upright(const AttachFrame&) { return kUp; }

// A loop from A to B leaving and entering the wall along its normal.
HandleSpec loop(double phi, double y_top, double y_bottom, double reach_top, double lift_top, double reach_bottom,
                double lift_bottom, double half_width, double half_thick) {
  // Both patches share the azimuth phi, so the whole curve stays in one vertical plane and sideOf
  // is its normal.
  HandleSpec h;
  h.a = {phi, y_top, 3, 3};
  h.b = pot::Attach{phi, y_bottom, 3, 3};
  // Captures by value, since the path is called from buildPot long after these parameters are
  // gone. It dereferences b, so it needs the second attachment set above.
  h.path = [=](const AttachFrame& a, const AttachFrame* b) {
    // One cubic segment. The inner control points pull the curve out without lying on it: equal
    // reaches of 0.75 bring its middle 0.75 * 0.75 = 0.56 away from a vertical wall.
    return std::vector<V3>{a.p, a.p + a.n * reach_top + kUp * lift_top, b->p + b->n * reach_bottom + kUp * lift_bottom,
                           b->p};
  };
  h.plane_normal = sideOf;
  h.half_width = half_width;
  h.half_thick = half_thick;
  return h;
}

// A horizontal ear: a small D-shaped loop between two points at one height.
HandleSpec ear(double phi, double y) {
  HandleSpec h;
  // With 40 segments a column spans 9 degrees, so centres 36 degrees apart are four columns apart.
  // Patches two columns wide leave two columns of wall between the roots; widening them eats into
  // that gap.
  h.a = {phi - 18, y, 2, 3};
  h.b = pot::Attach{phi + 18, y, 2, 3};
  h.path = [](const AttachFrame& a, const AttachFrame* b) {
    return std::vector<V3>{a.p, a.p + a.n * 0.42, b->p + b->n * 0.42, b->p};
  };
  h.plane_normal = upright;
  h.half_width = 0.095;
  h.half_thick = 0.06;
  h.swell = 0.25;
  return h;
}

// Each entry becomes one .glb named after its second field, and the id goes into the file's extras
// as ornament_id. The braces fill PotSpec by position, so the field order in the struct matters
// here.
std::vector<PotSpec> potSpecs() {
  std::vector<PotSpec> specs;
  specs.push_back({1000, "pot_1000", "plain pot", cylinder, {}});

  specs.push_back({1001, "pot_1001", "one side handle", cylinder,
                   {loop(90, 2.05, 1.05, 0.75, 0.22, 0.75, -0.12, 0.13, 0.075)}});

  specs.push_back({1002, "pot_1002", "two ear handles", cylinder, {ear(90, 2.15), ear(270, 2.15)}});

  specs.push_back({1003, "pot_1003", "jug handle", cylinder,
                   {loop(90, 2.35, 0.75, 1.05, 0.4, 0.95, 0.3, 0.16, 0.085)}});

  specs.push_back({1004, "pot_1004", "amphora handles", cylinder,
                   {loop(90, 2.3, 1.45, 0.6, 0.42, 0.72, 0.38, 0.12, 0.07),
                    loop(270, 2.3, 1.45, 0.6, 0.42, 0.72, 0.38, 0.12, 0.07)}});

  specs.push_back({1005, "pot_1005", "egg-shaped body", egg, {}});

  {  // basket handle arching over the mouth
    // Two cubic segments, seven points, joined at top. The control points 0.8 to either side of
    // top are collinear with it, so the arch passes the joint without a kink.
    HandleSpec h;
    h.a = {90, 2.25, 3, 3};
    h.b = pot::Attach{270, 2.25, 3, 3};
    h.path = [](const AttachFrame& a, const AttachFrame* b) {
      V3 across = b->p - a.p;
      // Dropping the height keeps the tangent at the top level. The patches must differ in
      // azimuth, or there is no direction left to normalize.
      across.y = 0;
      across = glm::normalize(across);
      V3 top = (a.p + b->p) * 0.5;
      // The rim is at 2.7, so the centre line peaks 1.05 above the mouth.
      top.y = 3.75;
      return std::vector<V3>{a.p,          a.p + a.n * 0.55 + kUp * 0.35, top - across * 0.8, top,
                             top + across * 0.8, b->p + b->n * 0.55 + kUp * 0.35, b->p};
    };
    h.plane_normal = sideOf;
    h.half_width = 0.1;
    h.half_thick = 0.08;
    h.swell = 0.25;
    specs.push_back({1006, "pot_1006", "basket handle", cylinder, {h}});
  }

  {  // straight side handle with a closed end, as on a side-handled teapot
    // b stays unset, which makes this a stick, and the path leaves its second argument untouched.
    HandleSpec h;
    h.a = {90, 1.5, 3, 3};
    h.path = [](const AttachFrame& a, const AttachFrame*) {
      // Leaning by 0.25 per unit outward tilts the stick up about 14 degrees. All four points lie
      // on this one line, so the cubic is straight and 1.3 long.
      const V3 d = glm::normalize(a.n + kUp * 0.25);
      return std::vector<V3>{a.p, a.p + d * 0.45, a.p + d * 0.9, a.p + d * 1.3};
    };
    h.plane_normal = sideOf;
    h.half_width = 0.12;
    h.half_thick = 0.12;
    h.swell = 0.25;
    // The half size of 0.12 shrinks to 0.09 at the tip.
    h.taper = 0.75;
    h.rigid = true;
    specs.push_back({1007, "pot_1007", "straight side handle", cylinder, {h}});
  }
  return specs;
}

// The shape the game shows for bone scales (x = z) and a height control.
MeshData deform(const MeshData& rest, const double (&scale)[pot::kBones], double height_control) {
  MeshData m = rest;
  for (size_t v = 0; v < m.positions.size(); ++v) {
    // s blends the bone scales and widens x and z only; dy blends how far each bone has moved from
    // its bind height. At height control 0.8, bone 6 rises by 6 * 0.9 * 0.3 = 1.62, taking the rim
    // from 2.7 to 4.32.
    double s = 0, dy = 0;
    for (int k = 0; k < 4; ++k) {
      const int j = m.joints[v][size_t(k)];
      s += m.weights[v][k] * scale[j];
      dy += m.weights[v][k] * j * 0.9 * (height_control - pot::kBindHeightControl);
    }
    m.positions[v] = glm::vec3(float(m.positions[v].x * s), float(m.positions[v].y + dy), float(m.positions[v].z * s));
  }
  return m;
}

// Draws three 512-pixel panels side by side: the rest shape, a deformed shape and a view from
// below.
void writePreview(const Context& ctx, const std::string& name, const MeshData& mesh) {
  // Bands of the colour texture (32 along the height) and the logo disc.
  auto albedo = [](int prim, float u, float v) {
    // The disc has a radius of about 0.245 in uv, the square root of 0.06.
    if (prim == 1) return glm::dvec3(0.9, 0.9, 0.85) * ((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.06 ? 0.6 : 1.0);
    const int band = int(v * 32);
    const glm::dvec3 clay(0.62, 0.44, 0.33);
    // The dark strips at both ends of u show where the texture wraps around the pot.
    return clay * (band % 2 ? 0.85 : 1.0) * (u < 0.01f || u > 0.99f ? 0.4 : 1.0);
  };
  Image img(1536, 512, 3);
  for (float& p : img.px) p = 0.93f;
  const Image* clay = ctx.image("textures/clay_wet.png");
  const Image* clay_n = ctx.image("textures/clay_wet_normal.png");
  // Real clay is used only when both images are there; otherwise the banded colours stand in.
  if (clay && clay_n) {
    PreviewPanel(img, 0, 512, PreviewView{})
        .draw(
            mesh, [&](int, float u, float v) { return sampleImage(*clay, u, v); },
            [&](int, float u, float v) { return sampleImage(*clay_n, u, v) * 2.0 - 1.0; });
  } else {
    renderPreview(img, 0, 512, mesh, PreviewView{}, albedo);
  }
  const double shaped[pot::kBones] = {0.9, 1.35, 1.6, 1.3, 0.75, 0.62, 0.85};
  PreviewView tall;
  // The stretched pot reaches 4.32, so the camera aims higher and stands further back.
  tall.target = {0, 2.2, 0};
  tall.distance = 13;
  renderPreview(img, 512, 512, deform(mesh, shaped, 0.8), tall, albedo);
  PreviewView below;
  below.pitch_deg = -55;
  below.yaw_deg = 200;
  renderPreview(img, 1024, 512, mesh, below, albedo);
  const auto png = encodePng(img);
  std::FILE* f = std::fopen((ctx.preview_dir / (name + ".png")).string().c_str(), "wb");
  if (f) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

}  // namespace

void runPotShapes(Context& ctx) {
  SkinDesc skin;
  for (int i = 0; i < pot::kBones; ++i) {
    skin.joint_names.push_back("PunktKontrolny" + std::to_string(i));
    // Bind positions every 0.45 along the axis, the spacing that the vertex weights and deform()
    // assume.
    skin.joint_translations.emplace_back(0.f, float(i * pot::kBoneSpacing), 0.f);
  }
  // Same order as the mesh primitives: 0 the pot surface, 1 the logo area, which logo_submesh
  // below also names.
  std::vector<MaterialDesc> materials(2);
  materials[0].name = "Material_design";
  materials[0].base_color = {0.56f, 0.40f, 0.30f, 1.f};
  materials[0].roughness = 0.45f;
  materials[1].name = "Material_logo";

  for (const PotSpec& spec : potSpecs()) {
    pot::PotMesh pm = pot::buildPot(spec);
    const nlohmann::json extras = {{"ornament_id", spec.id},
                                   {"bind_height_control", pot::kBindHeightControl},
                                   {"bone_spacing", pot::kBoneSpacing},
                                   {"logo_submesh", 1},
                                   {"szew", pm.szew}};
    nlohmann::json info = pm.info;
    // Each group ends in one -1, so counting them counts the groups.
    info["seam_groups"] = std::count(pm.szew.begin(), pm.szew.end(), -1);
    ctx.write("meshes/pots/" + spec.name + ".glb", encodeGlb(spec.name, pm.mesh, materials, &skin, extras),
              "skinned_mesh", info);
    if (!ctx.preview_dir.empty()) writePreview(ctx, spec.name, pm.mesh);
  }
}

}  // namespace glz::assetgen
