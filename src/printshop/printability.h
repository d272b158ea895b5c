#pragma once
// Whether a pot can be printed at a size: the model must be one closed,
// consistently oriented surface, and its thinnest wall at that size must be at
// least kMinWallMm (full-colour powder printing breaks thinner walls). The
// measures are in the exported model's units, centimetres.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz {

struct PrintVerdict {
  bool closed = false;       // every edge shared by exactly two faces, in opposite directions
  int openEdges = 0;         // edges with one face, or with faces running the same way
  float heightCm = 0;        // along the up axis
  float widthCm = 0;         // the larger of the two horizontal extents
  float volumeCm3 = 0;       // enclosed (meaningful for a closed surface)
  float thinnestWallMm = 0;  // see printability::thinnestWall
  bool printable = false;
  std::string reason;        // why not, for the player; empty when printable
};

namespace printability {

// Thinnest wall for full-colour printing, in millimetres.
inline constexpr float kMinWallMm = 2.0f;

// Vertices at one place (a texture seam repeats them) count as one point.
// Returns, per vertex, the index of the first vertex at its place.
std::vector<uint32_t> weld(const std::vector<Vector3>& positions);

// The verdict for `mesh` scaled by `scale` (positions in cm after scaling).
PrintVerdict check(const Mesh& mesh, float scale);

// The wall thickness: from every vertex, the distance along its inward normal
// (the mean of its faces' normals, welded) to the nearest other face the ray
// meets from inside; the smallest over all vertices, in the mesh's units.
float thinnestWall(const std::vector<Vector3>& positions, const std::vector<uint32_t>& triangles);

}  // namespace printability
}  // namespace glz
