/*
 * Derives data from a mesh's vertices and index lists: one joined triangle list, the bounding box
 * and smooth normals.
 */
#include "platform/mesh/mesh.h"

namespace glz {

std::vector<uint32_t> Mesh::allTriangles() const {
  std::vector<uint32_t> out;
  for (auto& s : subMeshes) out.insert(out.end(), s.begin(), s.end());
  return out;
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vector3 mn = vertices[0], mx = vertices[0];
  for (auto& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds.setMinMax(mn, mx);
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (auto& tris : subMeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const Vector3& a = vertices[tris[i]];
      const Vector3& b = vertices[tris[i + 1]];
      const Vector3& c = vertices[tris[i + 2]];
      // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
      // larger triangles pull a shared vertex's normal more.
      Vector3 n = glm::cross(b - a, c - a);
      normals[tris[i]] += n;
      normals[tris[i + 1]] += n;
      normals[tris[i + 2]] += n;
    }
  for (auto& n : normals) {
    float l = glm::length(n);
    // Vertices in no triangle, or only in zero-area ones, have a zero sum and get +Y instead of a
    // division by zero.
    n = l > 0 ? n / l : Vector3(0, 1, 0);
  }
  markChanged();
}

}  // namespace glz
