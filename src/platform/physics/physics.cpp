/*
 * Answers ray queries against box, sphere and mesh colliders. Enabled colliders enter a shared
 * registry through onEnable and leave it through onDisable, and the Physics queries walk it in
 * order of registration. The ray is normalized first, which the intersect() methods rely on to
 * report world distances; they fill in the geometry of a hit, and the caller adds the collider.
 * RaycastAll() returns a shared buffer that its next call overwrites, so results to be kept must
 * be copied.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace glz {
namespace {

std::vector<Collider*>& registry() {
  static std::vector<Collider*> r = [] {
    std::vector<Collider*> v;
    v.reserve(256);
    return v;
  }();
  return r;
}

std::vector<RaycastHit>& hitBuffer() {
  static std::vector<RaycastHit> h = [] {
    std::vector<RaycastHit> v;
    v.reserve(64);
    return v;
  }();
  return h;
}

// Direction (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). The negated comparison also rejects
// NaN, which a plain "len <= 1e-12f" would let through.
bool normalizedRay(const Ray& in, Ray& out) {
  float len = glm::length(in.direction);
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  out.origin = in.origin;
  out.direction = in.direction / len;
  return true;
}

// Mask 5 (binary 101) selects layers 0 and 2. The range test comes before the shift, because
// shifting a 32-bit value by 32 or more is undefined.
bool onLayers(const Collider& c, int layerMask) {
  int layer = c.gameObject().layer();
  return layer >= 0 && layer < 32 && ((uint32_t(layerMask) >> layer) & 1u);
}

// A local-space normal to world space (inverse transpose of the object's matrix).
Vector3 worldNormal(const Matrix4& localToWorld, const Vector3& localNormal) {
  glm::mat3 m(localToWorld);
  // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1), the normal (1, 1, 0)
  // turns into the direction (0.5, 1, 0), while the surface direction (1, -1, 0) becomes (2, -1,
  // 0), and their dot product is still 0.
  return glm::normalize(glm::transpose(glm::inverse(m)) * localNormal);
}

}  // namespace

// intersect() leaves the collider unset; the Raycast methods fill it in. Without one, both
// accessors give null.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// ------------------------------------------------------------------ Collider

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Ray r;
  if (!isActiveAndEnabled() || !normalizedRay(ray, r)) return false;
  RaycastHit h;
  if (!intersect(r, maxDistance, h)) return false;
  h.collider = const_cast<Collider*>(this);
  hit = h;
  return true;
}

void Collider::onEnable() { Physics::add(this); }
void Collider::onDisable() { Physics::remove(this); }

// Slab test: the ray is inside the box where its intervals between the three pairs of faces
// overlap. For a box of size 2 at the origin and a ray from z = -5 along +z, the z interval is 4
// to 6, so the hit is at 4 with normal -z.
bool BoxCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Matrix4& toWorld = transform().localToWorldMatrix();
  Matrix4 toLocal = glm::inverse(toWorld);
  // The ray parameter is the same in both spaces, so t stays the world distance.
  Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
  // Must not be normalized again, or t would no longer be a world distance under scale.
  Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0));
  // The absolute value keeps mn below mx for negative sizes.
  Vector3 half = glm::abs(size) * 0.5f;
  Vector3 mn = center - half, mx = center + half;
  float tEnter = -kInfiniteDistance, tExit = kInfiniteDistance;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray either lies between them
    // all along or misses.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o[i]) / d[i], t2 = (mx[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
    }
    tExit = std::min(tExit, t2);
  }
  // A negative entry means the ray starts inside the box or the box lies behind it; neither counts
  // as a hit.
  if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
  Vector3 n(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  hit.distance = tEnter;
  hit.point = ray.getPoint(tEnter);
  hit.normal = worldNormal(toWorld, n);
  return true;
}

bool SphereCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 c = transform().transformPoint(center);
  Vector3 s = glm::abs(transform().lossyScale());
  // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 with scale
  // (1, 3, 2) gives 1.5.
  float r = std::fabs(radius) * std::max(s.x, std::max(s.y, s.z));
  Vector3 oc = ray.origin - c;
  // With a unit direction the quadratic is t² + 2bt + k = 0. For radius 1 at the origin and a ray
  // from z = -5 along +z, b is -5, k is 24 and disc is 1, so t is 4.
  float b = glm::dot(oc, ray.direction);
  float k = glm::dot(oc, oc) - r * r;
  if (k <= 0) return false;  // starts inside
  float disc = b * b - k;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  // The start is outside here, so a negative t means the whole sphere lies behind the ray.
  if (t < 0 || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.getPoint(t);
  hit.normal = glm::normalize(hit.point - c);
  return true;
}

void MeshCollider::awake() {
  // An assigned mesh wins over the default one; with neither, the collider is never hit.
  if (!sharedMesh && defaultMesh) sharedMesh = defaultMesh(gameObject());
}

// Moves the ray into mesh space, rejects it early against the bounds, then tests every triangle
// and keeps the nearest. Normal and uv are worked out once, for the winner only.
bool MeshCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Mesh* mesh = sharedMesh.get();
  if (!mesh || mesh->vertices.empty()) return false;
  const Matrix4& toWorld = transform().localToWorldMatrix();
  Matrix4 toLocal = glm::inverse(toWorld);
  Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
  Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0));
  const std::vector<Vector3>& v = mesh->vertices;

  // Local bounds, measured again whenever the mesh changed; most rays miss them.
  if (boundsMesh_ != mesh || boundsVersion_ != mesh->version()) {
    boundsMin_ = boundsMax_ = v[0];
    for (const Vector3& p : v) {
      boundsMin_ = glm::min(boundsMin_, p);
      boundsMax_ = glm::max(boundsMax_, p);
    }
    boundsMesh_ = mesh;
    boundsVersion_ = mesh->version();
  }
  // Starting at 0 and maxDistance lets rays that begin inside the bounds go on, and drops meshes
  // out of reach.
  float tEnter = 0, tExit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < boundsMin_[i] || o[i] > boundsMax_[i]) return false;
      continue;
    }
    float t1 = (boundsMin_[i] - o[i]) / d[i], t2 = (boundsMax_[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }

  // Facing is judged in the mesh's own space, so a mirroring transform keeps
  // the outside outside (as the renderer draws it).
  bool bothSides = Physics::queriesHitBackfaces;
  float best = maxDistance;
  int bestTri = -1;
  float bestU = 0, bestV = 0;
  int triBase = 0;
  const size_t nv = v.size();
  for (const std::vector<uint32_t>& tris : mesh->subMeshes) {
    // Indices that do not fill a whole triangle are ignored: 7 indices make 2 triangles.
    const size_t n = tris.size() / 3;
    for (size_t k = 0; k < n; ++k) {
      uint32_t i0 = tris[3 * k], i1 = tris[3 * k + 1], i2 = tris[3 * k + 2];
      // A triangle pointing past the vertices is skipped rather than read, but still counts in the
      // numbering, so triangleIndex stays in step with the index lists.
      if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
      Vector3 e1 = v[i1] - v[i0], e2 = v[i2] - v[i0];
      Vector3 p = glm::cross(d, e2);
      float det = glm::dot(e1, p);
      // det > 0: the ray meets the counter-clockwise (front) side.
      if (std::fabs(det) < 1e-12f || (det < 0 && !bothSides)) continue;
      float inv = 1.0f / det;
      Vector3 s = o - v[i0];
      float u = glm::dot(s, p) * inv;
      // u and w are the weights of the second and third corner; the hit is inside when neither is
      // negative and their sum is at most 1.
      if (u < 0 || u > 1) continue;
      Vector3 q = glm::cross(s, e1);
      float w = glm::dot(d, q) * inv;
      if (w < 0 || u + w > 1) continue;
      float t = glm::dot(e2, q) * inv;
      // Only strictly nearer hits replace the best one, so of two triangles at equal distance the
      // earlier wins.
      if (t <= 0 || t >= best) continue;
      best = t;
      bestTri = triBase + int(k);
      bestU = u;
      bestV = w;
    }
    triBase += int(n);
  }
  if (bestTri < 0) return false;

  // Find the winning triangle again for its normal and uv.
  int index = bestTri;
  // bestTri counts across all submeshes. With submeshes of 4 and 6 triangles, 5 becomes index 1 in
  // the second. A winner exists at this point, so owner is always found.
  const std::vector<uint32_t>* owner = nullptr;
  for (const std::vector<uint32_t>& tris : mesh->subMeshes) {
    int n = int(tris.size() / 3);
    if (index < n) {
      owner = &tris;
      break;
    }
    index -= n;
  }
  uint32_t i0 = (*owner)[3 * size_t(index)], i1 = (*owner)[3 * size_t(index) + 1], i2 = (*owner)[3 * size_t(index) + 2];
  Vector3 n = worldNormal(toWorld, glm::cross(v[i1] - v[i0], v[i2] - v[i0]));
  // On a back-face hit the normal is turned round, so it always faces the ray's origin.
  if (glm::dot(n, ray.direction) > 0) n = -n;
  hit.distance = best;
  hit.point = ray.getPoint(best);
  hit.normal = n;
  hit.triangleIndex = bestTri;
  // Needs one uv per vertex; otherwise textureCoord is left as it was. Weights u = 0.25 and v =
  // 0.25 leave 0.5 for the first corner.
  if (mesh->uv.size() == nv) {
    float w0 = 1 - bestU - bestV;
    hit.textureCoord = mesh->uv[i0] * w0 + mesh->uv[i1] * bestU + mesh->uv[i2] * bestV;
  }
  return true;
}

// ------------------------------------------------------------------- Physics

void Physics::add(Collider* c) {
  auto& r = registry();
  // Adding a collider twice keeps one entry, so RaycastAll() cannot report it twice.
  if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
}

void Physics::remove(Collider* c) {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

size_t Physics::colliderCount() { return registry().size(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  Ray r;
  if (!normalizedRay(ray, r)) return false;
  bool any = false;
  float best = maxDistance;
  for (Collider* c : registry()) {
    if (!onLayers(*c, layerMask) || !c->isActiveAndEnabled()) continue;
    RaycastHit h;
    // The reach shrinks to the best distance so far, which lets farther colliders fail early. The
    // extra comparison keeps the first registered collider on a tie, while !any still accepts a
    // first hit exactly at maxDistance.
    if (c->intersect(r, best, h) && (!any || h.distance < best)) {
      h.collider = c;
      hit = h;
      best = h.distance;
      any = true;
    }
  }
  return any;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

const std::vector<RaycastHit>& Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit>& hits = hitBuffer();
  // Clearing keeps the capacity, so repeated queries seldom allocate.
  hits.clear();
  Ray r;
  // A direction without usable length gives an empty list.
  if (!normalizedRay(ray, r)) return hits;
  for (Collider* c : registry()) {
    if (!onLayers(*c, layerMask) || !c->isActiveAndEnabled()) continue;
    RaycastHit h;
    if (c->intersect(r, maxDistance, h)) {
      h.collider = c;
      hits.push_back(h);
    }
  }
  // Insertion sort: stable for equal distances, and no scratch memory.
  for (size_t i = 1; i < hits.size(); ++i) {
    RaycastHit h = hits[i];
    size_t j = i;
    // Only hits that are strictly farther move up: distances 5, 2, 9 become 2, 5, 9, and equal
    // ones stay in registration order.
    for (; j > 0 && hits[j - 1].distance > h.distance; --j) hits[j] = hits[j - 1];
    hits[j] = h;
  }
  return hits;
}

GLZ_REGISTER(Collider, Component) {}

GLZ_REGISTER(BoxCollider, Collider) {
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

GLZ_REGISTER(SphereCollider, Collider) {
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

// The cached bounds are not registered; intersect() measures them again when the mesh or its
// version differs.
GLZ_REGISTER(MeshCollider, Collider) { t.field("sharedMesh", &MeshCollider::sharedMesh); }

}  // namespace glz
