/*
 * Stores local position, rotation and scale, and derives world values by walking up the parents.
 * Setters write the local value and call markDirty(), which invalidates the cached world matrices
 * of the whole subtree; localToWorldMatrix() rebuilds them on demand. World-space setters convert
 * into the parent's space and end in the local setters.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/game_object.h"

namespace glz {
namespace {
// Shared by all transforms, so every change gets a number that no other change has had.
uint64_t gTransformVersion = 1;
}

// The rightmost factor acts first on a vector: roll, then pitch, then yaw, about the fixed axes.
// toEulerDegrees() must extract in the matching order.
Quaternion eulerDegrees(const Vector3& d) {
  Vector3 r = glm::radians(d);
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

Vector3 toEulerDegrees(const Quaternion& q) {
  // Inverse of yaw * pitch * roll (Y, X, Z).
  Matrix4 m = glm::mat4_cast(q);
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  Vector3 d = glm::degrees(Vector3(x, y, z));
  // Negative angles are shifted up a turn, so -90 reads back as 270.
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.0f;
  return d;
}

// Visits the children even when this transform is already dirty, because their version must change
// each time.
void Transform::markDirty() {
  dirty_ = true;
  version_ = ++gTransformVersion;
  for (Transform* c : children_) c->markDirty();
}

uint64_t Transform::version() const { return version_; }

Vector3 Transform::localEulerAngles() const { return toEulerDegrees(localRotation_); }

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
  // Repeated rotate() calls build up rounding error, and a quaternion off unit length would
  // distort the matrix.
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(eulerDegrees(degrees)); }
void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  markDirty();
}

Matrix4 Transform::localMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// The recursion refreshes dirty ancestors first. The returned reference is to the cache, so its
// contents change when the matrix is rebuilt after a later move.
const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    dirty_ = false;
  }
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Combines quaternions instead of reading the matrix, which also contains scale.
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::eulerAngles() const { return toEulerDegrees(rotation()); }

// Multiplies per axis and ignores rotation, so it is inexact when a rotated child sits under an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vector3& p) {
  setLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quaternion& q) {
  // Solves parent * local = q for local.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vector3& degrees) { setRotation(eulerDegrees(degrees)); }

Vector3 Transform::transformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::inverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, -1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::translate(const Vector3& delta, bool worldSpace) {
  if (worldSpace) setPosition(position() + delta);
  else setLocalPosition(localPosition_ + localRotation_ * delta);
}

void Transform::rotate(const Vector3& degrees, bool worldSpace) {
  Quaternion q = eulerDegrees(degrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) setRotation(q * rotation());
  else setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Nearer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  Vector3 up = worldUp;
  // Looking straight along the up vector leaves the sideways axis undefined, so Z stands in as up.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
  setRotation(glm::quatLookAt(dir, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values depend on parent_, so they must be read before it is relinked.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 2 under a parent scale of 4 gives local 0.5. A zero parent axis cannot be
    // divided by, so the world value is used unchanged.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                          ps.z != 0 ? ws.z / ps.z : ws.z);
    markDirty();
    setRotation(wr);
    setPosition(wp);
  } else {
    // The local values stay, but the world matrix now follows another parent.
    markDirty();
  }
}

// Each name is matched against direct children only and the first match is followed without
// backtracking. An empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// A transform without a parent reports 0.
int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace glz
