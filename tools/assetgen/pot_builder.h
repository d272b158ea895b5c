// Skinned pot shape meshes: a lathe profile with wall thickness revolved
// around the y axis, seven control-point bones stacked along the height, and
// handles fused into the outer wall as closed tubes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "gltf_out.h"

namespace glz::assetgen::pot {

// Rest (bind) shape, in the pot's model units. The bind pose is the shape at
// height control 0.5: bone i sits at y = i * kBoneSpacing, bone 6 at the rim.
constexpr int kBones = 7;
constexpr double kBindHeightControl = 0.5;
constexpr double kBoneSpacing = 0.9 * kBindHeightControl;
constexpr double kHeight = 6 * kBoneSpacing;  // top of the rim
constexpr double kRadius = 1.0;                // outer radius at scale 1 (plain body)
constexpr double kWall = 0.1;
constexpr double kBase = 0.12;
constexpr double kFootRound = 0.06;
constexpr double kFloorRound = 0.08;
constexpr int kSegments = 40;  // around the axis

// Local frame of a handle attachment on the outer wall.
struct AttachFrame {
  glm::dvec3 p;     // centre of the attachment patch, on the wall
  glm::dvec3 n;     // outward wall normal
  glm::dvec3 side;  // horizontal wall tangent (direction of growing u)
  double u = 0;     // texture u of the centre
};

struct Attach {
  double phi_deg;  // azimuth of the patch centre (snapped to the grid)
  double y;        // height of the patch centre (snapped to the grid)
  int cols = 3, rows = 3;  // wall quads replaced by the tube's root
};

struct HandleSpec {
  Attach a;
  std::optional<Attach> b;  // absent: a stick with a closed end
  // Cubic Bezier chain (3k+1 points) of the tube's centre line, from A (to B).
  std::function<std::vector<glm::dvec3>(const AttachFrame& a, const AttachFrame* b)> path;
  // Unit normal of the plane the centre line lies in.
  std::function<glm::dvec3(const AttachFrame& a)> plane_normal;
  double half_width = 0.12;  // cross-section half size along plane_normal
  double half_thick = 0.07;  // ... and across it, inside the plane
  double swell = 0.3;        // extra thickness toward the attachments
  double taper = 1.0;        // sticks: size at the tip relative to the root
  // Weight the tube like the wall at its root instead of by its own height, so
  // it moves rigidly with the root (for sticks, which should not bend).
  bool rigid = false;
};

struct PotSpec {
  int id = 1000;
  std::string name;  // file stem, e.g. "pot_1000"
  std::string what;
  std::function<double(double y)> outer_radius;  // rest outer radius at height y
  std::vector<HandleSpec> handles;
};

struct PotMesh {
  MeshData mesh;            // primitive 0 pot surface, primitive 1 logo area
  std::vector<int> szew;    // seam groups, each closed by -1
  nlohmann::json info;
};

PotMesh buildPot(const PotSpec& spec);

// The four bones and weights of a vertex at rest height y (cubic B-spline
// over the bones, remapped so the weighted bone index equals y / spacing).
void boneWeights(double y, int joints[4], double weights[4]);

// Seam list as the deformable mesh computes it: for each unmarked vertex i,
// the later-found vertices within 0.01, then i, then -1.
std::vector<int> findSzew(const std::vector<glm::vec3>& positions);

// Throws unless the welded surface is closed and consistently oriented and no
// two distinct vertices are closer than 0.01 (they would be merged as a seam).
void validateClosed(const MeshData& m, const std::string& name);

}  // namespace glz::assetgen::pot
