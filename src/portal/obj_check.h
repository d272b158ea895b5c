#pragma once
// Checks a Wavefront OBJ model for printing: it must parse, its surface must
// be closed (every edge shared by exactly two triangles) and consistently
// oriented (the two triangles of an edge run along it in opposite
// directions). Corners at the same position count as one point, since the
// game writes a vertex once per texture seam. Measures the size and volume.
#include <cstddef>
#include <string>
#include <string_view>

namespace glz::portal {

struct ObjReport {
  bool parsed = false;
  std::string error;          // why it did not parse
  std::size_t vertices = 0;   // "v" lines
  std::size_t triangles = 0;  // after splitting polygons
  std::size_t openEdges = 0;       // edges with one triangle
  std::size_t nonManifoldEdges = 0;  // edges with more than two
  std::size_t flippedEdges = 0;      // edges whose two triangles run the same way
  bool closed = false;
  bool oriented = false;
  double sizeX = 0, sizeY = 0, sizeZ = 0;  // bounding box, in the model's units
  double volume = 0;  // enclosed volume (absolute), units cubed; 0 unless closed and oriented

  bool printable() const { return parsed && closed && oriented && volume > 0; }
};

inline constexpr std::size_t kObjMaxVertices = 2'000'000;
inline constexpr std::size_t kObjMaxTriangles = 4'000'000;

ObjReport checkObj(std::string_view text);

}  // namespace glz::portal
