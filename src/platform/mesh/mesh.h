#pragma once
// Mesh data on the CPU side: vertices with optional normals, texture
// coordinates, colours and skin weights, one index list per sub-mesh. The
// renderer uploads it when version() changes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace glz {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};
  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
  void setMinMax(const Vector3& mn, const Vector3& mx) {
    center = (mn + mx) * 0.5f;
    size = mx - mn;
  }
  // Grows the box to hold p.
  void encapsulate(const Vector3& p) { setMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

struct BoneWeight {
  std::array<int, 4> boneIndex{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

class Mesh {
public:
  std::string name;

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<BoneWeight> boneWeights;
  std::vector<Matrix4> bindposes;
  std::vector<std::vector<uint32_t>> subMeshes;  // triangle lists
  Bounds bounds;

  // A dynamic mesh is re-uploaded often; the renderer keeps its buffers streaming.
  bool dynamic = false;

  size_t vertexCount() const { return vertices.size(); }
  const std::vector<uint32_t>& triangles(size_t subMesh = 0) const { return subMeshes.at(subMesh); }
  // All triangles of every sub-mesh, in order.
  std::vector<uint32_t> allTriangles() const;

  void recalculateBounds();
  void recalculateNormals();
  // Call after changing any array so the renderer uploads it again.
  void markChanged() { ++version_; }
  uint64_t version() const { return version_; }

private:
  uint64_t version_ = 1;
};

}  // namespace glz
