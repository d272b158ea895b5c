#pragma once
// Ray tests against box, sphere and mesh colliders: one collider, or every
// collider of a layer mask, nearest first. Only enabled colliders on active
// objects take part. A ray that starts inside a box or sphere does not hit it;
// mesh colliders are one-sided (counter-clockwise front faces, as drawn)
// unless Physics::queriesHitBackfaces is set. No call allocates.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"

namespace glz {

class Collider;

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // world space, unit length, facing the ray
  float distance = 0;       // from the ray's origin, in world units
  Collider* collider = nullptr;
  Vector2 textureCoord{0, 0};  // mesh hits: the uv at the hit point
  int triangleIndex = -1;      // mesh hits: over the sub-meshes in order

  GameObject* gameObject() const;
  Transform* transform() const;
};

class Collider : public Component {
  GLZ_COMPONENT(Collider)
public:
  // This collider alone (false when it is disabled or its object inactive).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance) const;

  void onEnable() override;
  void onDisable() override;

protected:
  friend class Physics;
  // ray.direction is unit length; fills point, normal and distance.
  virtual bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// An oriented box in the object's space: the transform's scale and rotation apply.
class BoxCollider : public Collider {
  GLZ_COMPONENT(BoxCollider)
public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

protected:
  bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A sphere around the transformed center; the radius grows with the largest
// axis of the object's scale.
class SphereCollider : public Collider {
  GLZ_COMPONENT(SphereCollider)
public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;

protected:
  bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// The triangles of every sub-mesh of sharedMesh, with the mesh's current
// vertices (edit them, then Mesh::markChanged()).
class MeshCollider : public Collider {
  GLZ_COMPONENT(MeshCollider)
public:
  std::shared_ptr<Mesh> sharedMesh;

  // Where a collider without a mesh takes one when it wakes (the renderer
  // points it at the object's mesh filter).
  static inline std::shared_ptr<Mesh> (*defaultMesh)(GameObject&) = nullptr;

  void awake() override;

protected:
  bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable uint64_t boundsVersion_ = 0;
  mutable Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
};

class Physics {
public:
  static constexpr int AllLayers = -1;

  // The nearest hit of every collider on the layers of layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance, int layerMask = AllLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfiniteDistance, int layerMask = AllLayers);
  // Every hit, nearest first. The list is reused by the next call.
  static const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                                   int layerMask = AllLayers);

  static inline bool queriesHitBackfaces = false;

  // The colliders taking part (enabled, on active objects).
  static size_t colliderCount();

private:
  friend class Collider;
  static void add(Collider* c);
  static void remove(Collider* c);
};

}  // namespace glz
