#pragma once
// Position, rotation and scale of an object relative to its parent.
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace glz {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local space.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void setLocalPosition(const Vector3& p);
  void setLocalRotation(const Quaternion& q);
  void setLocalEulerAngles(const Vector3& degrees);
  void setLocalScale(const Vector3& s);

  // World space.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  void setEulerAngles(const Vector3& degrees);

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Matrix4 localMatrix() const;

  Vector3 transformPoint(const Vector3& p) const;
  Vector3 inverseTransformPoint(const Vector3& p) const;
  Vector3 transformDirection(const Vector3& d) const;
  Vector3 inverseTransformDirection(const Vector3& d) const;

  // -Z is forward, as the renderer's cameras look.
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  void translate(const Vector3& delta, bool worldSpace = false);
  void rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  // Turns the object so that forward points at target.
  void lookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* getChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;

  // Bumped on every change of this transform or an ancestor; cheap change test.
  uint64_t version() const;

private:
  friend class World;
  void markDirty();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace glz
