/*
 * Judges a scaled mesh by its edges, extents, volume and thinnest wall, and puts the first
 * obstacle found into words. Both the edge test and the wall test work on welded indices, because
 * seams that repeat vertices would otherwise look like holes. The wall test casts a ray inward
 * from each distinct vertex that has a usable normal and keeps the shortest hit. The functions
 * share no state; check runs them in order and fills the verdict.
 */
#include "printshop/printability.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace glz::printability {
namespace {

// Places closer than this (model units) are one point.
constexpr float kWeldQuantum = 1e-4f;

struct Key {
  int64_t x, y, z;
  bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};

// Möller–Trumbore; distance along `dir`, or infinity.
float rayTriangle(const Vector3& o, const Vector3& dir, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  // The ray runs parallel to the triangle, or the triangle has no area. The sign of det is not
  // tested, so both sides of a face count as hits and the caller must filter by facing.
  if (std::fabs(det) < 1e-12f) return std::numeric_limits<float>::infinity();
  const float inv = 1.0f / det;
  const Vector3 s = o - a;
  const float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return std::numeric_limits<float>::infinity();
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return std::numeric_limits<float>::infinity();
  const float t = glm::dot(e2, q) * inv;
  return t > 0 ? t : std::numeric_limits<float>::infinity();
}

}  // namespace

std::vector<uint32_t> weld(const std::vector<Vector3>& positions) {
  std::map<Key, uint32_t> first;
  std::vector<uint32_t> to(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector3& p = positions[i];
    // Rounding to a grid makes the places comparable as integers: 1.00004 and 1.0 both give 10000.
    const Key k{std::llround(p.x / kWeldQuantum), std::llround(p.y / kWeldQuantum), std::llround(p.z / kWeldQuantum)};
    // emplace leaves an existing entry alone and returns it, so repeats get the index of the first
    // vertex in their cell, and that vertex maps to itself.
    to[i] = first.emplace(k, uint32_t(i)).first->second;
  }
  return to;
}

// Tests each welded vertex against the whole triangle list, so the cost grows with vertices times
// triangles. Returns infinity when no ray hits anything.
float thinnestWall(const std::vector<Vector3>& positions, const std::vector<uint32_t>& triangles) {
  const std::vector<uint32_t> to = weld(positions);
  std::vector<Vector3> normals(positions.size(), Vector3(0));
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t a = to[triangles[t]], b = to[triangles[t + 1]], c = to[triangles[t + 2]];
    // The cross product is left unnormalised: its length is twice the triangle's area, so large
    // faces weigh more in the vertex normal.
    const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  float thinnest = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < positions.size(); ++i) {
    // Skips repeats, whose normals were summed at the first vertex, and points whose normals
    // cancel out or that no face uses, since normalising those would divide by nearly zero.
    if (to[i] != i || glm::dot(normals[i], normals[i]) < 1e-20f) continue;
    const Vector3 inward = -glm::normalize(normals[i]);
    const Vector3& o = positions[i];
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const uint32_t a = to[triangles[t]], b = to[triangles[t + 1]], c = to[triangles[t + 2]];
      // Faces that touch the vertex meet the ray at its origin, and rounding could turn that into
      // a tiny wall.
      if (a == i || b == i || c == i) continue;
      // Only the far side of the wall: a face that looks back at the vertex.
      const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
      if (glm::dot(n, inward) <= 0) continue;
      thinnest = std::min(thinnest, rayTriangle(o, inward, positions[a], positions[b], positions[c]));
    }
  }
  return thinnest;
}

PrintVerdict check(const Mesh& mesh, float scale) {
  PrintVerdict v;
  std::vector<Vector3> p(mesh.vertices.size());
  // Scaling comes first, so the weld distance and all measures apply to the printed size.
  for (size_t i = 0; i < p.size(); ++i) p[i] = mesh.vertices[i] * scale;
  const std::vector<uint32_t> tris = mesh.allTriangles();
  const std::vector<uint32_t> to = weld(p);

  // Every directed edge once, and its reverse once.
  std::unordered_map<uint64_t, int> edges;
  // The start vertex fills the high 32 bits and the end the low ones, so 1 to 2 and 2 to 1 are
  // different keys.
  auto key = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };
  bool degenerate = false;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const uint32_t c[3] = {to[tris[t]], to[tris[t + 1]], to[tris[t + 2]]};
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
      degenerate = true;
      continue;
    }
    for (int e = 0; e < 3; ++e) ++edges[key(c[e], c[(e + 1) % 3])];
  }
  for (const auto& [k, count] : edges) {
    const auto reverse = edges.find(key(uint32_t(k & 0xffffffffu), uint32_t(k >> 32)));
    // Counts directed edges. A hole's border edge adds one, as its reverse is not in the map; two
    // faces running the same way along an edge give it a count of 2, which also adds one.
    if (count != 1 || reverse == edges.end() || reverse->second != 1) ++v.openEdges;
  }
  v.closed = !tris.empty() && v.openEdges == 0 && !degenerate;

  if (!p.empty()) {
    Vector3 lo = p[0], hi = p[0];
    for (const Vector3& q : p) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
    v.heightCm = hi.y - lo.y;
    v.widthCm = std::max(hi.x - lo.x, hi.z - lo.z);
  }
  double volume = 0;  // divergence theorem over the triangles
  for (size_t t = 0; t + 2 < tris.size(); t += 3)
    volume += double(glm::dot(p[tris[t]], glm::cross(p[tris[t + 1]], p[tris[t + 2]]))) / 6.0;
  // Each triangle adds the signed volume of its tetrahedron with the origin. A surface turned
  // inside out sums to a negative value, hence fabs.
  v.volumeCm3 = float(std::fabs(volume));

  const float wall = thinnestWall(p, tris);
  // Centimetres to millimetres: 0.15 becomes 1.5 and is refused. With no hit at all the value is
  // 0, which also falls below the minimum.
  v.thinnestWallMm = std::isfinite(wall) ? wall * 10.0f : 0.0f;
  if (!v.closed)
    v.reason = degenerate ? "the model has collapsed faces"
                          : fmt::format("the model is not closed ({} open edges)", v.openEdges);
  else if (v.thinnestWallMm < kMinWallMm)
    v.reason = fmt::format("the thinnest wall is {:.1f} mm, thinner than {:.0f} mm", v.thinnestWallMm, kMinWallMm);
  v.printable = v.reason.empty();
  return v;
}

}  // namespace glz::printability
