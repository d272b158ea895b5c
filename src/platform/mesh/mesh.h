#pragma once
// Mesh data on the CPU side: vertices with optional normals, texture
// coordinates, colours and skin weights, one index list per sub-mesh. The
// renderer uploads it when version() changes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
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

// The renderer's buffers for one mesh. They belong to that mesh object only:
// a copied mesh starts without them, and they go when the mesh goes.
class MeshGpuSlot {
public:
  MeshGpuSlot() = default;
  MeshGpuSlot(const MeshGpuSlot&) {}
  MeshGpuSlot& operator=(const MeshGpuSlot&) {
    reset();
    return *this;
  }
  ~MeshGpuSlot() { reset(); }
  void reset() {
    if (data && release) release(data);
    data = nullptr;
  }
  void* data = nullptr;
  // Installed by the renderer.
  static inline void (*release)(void*) = nullptr;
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
  std::vector<std::string> boneNames;  // joint names of a skinned asset, in bone order
  std::string extras;                  // the asset's own data (glTF mesh "extras"), JSON text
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

  // Renderer side; not part of the mesh's data.
  mutable MeshGpuSlot gpu;

private:
  uint64_t version_ = 1;
};

// Scene fields name meshes by asset path ("meshes/pot" finds .glb/.gltf) or
// a built-in shape ("builtin/quad", "builtin/cube", "builtin/sphere", "builtin/plane").
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
  static void load(std::shared_ptr<Mesh>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
