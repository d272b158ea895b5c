#pragma once
// A float that clips and tweens can drive on an object, named by a text:
//   "Burn.Progress", "GameMenu.Fade"   a reflected field of a component: the
//   "Light.color.r", "Pivot.offset.y"  type, the field, and "x".."w" / "r".."a"
//                                      inside vectors and colours
//   "localPosition.x", "localScale.y", "localEulerAngles.z"   the transform
//   "material._Color.a", ...           a property a library registered through
//                                      AnimationBinders (longest prefix wins)
#include <functional>
#include <string>
#include <string_view>

namespace glz {

class GameObject;
class TypeInfo;
struct FieldInfo;

struct AnimationBinder {
  std::string prefix;  // e.g. "material."
  // The float itself, when it lives somewhere stable (preferred).
  std::function<float*(GameObject&, std::string_view rest)> ref;
  // Otherwise read and write through these; false when the object has no such property.
  std::function<bool(GameObject&, std::string_view rest, float& value)> get;
  std::function<bool(GameObject&, std::string_view rest, float value)> set;
};

class AnimationBinders {
public:
  using Ref = std::function<float*(GameObject&, std::string_view rest)>;
  using Get = std::function<bool(GameObject&, std::string_view rest, float& value)>;
  using Set = std::function<bool(GameObject&, std::string_view rest, float value)>;

  // Registering a prefix again replaces its binder.
  static void add(std::string prefix, Ref ref);
  static void add(std::string prefix, Get get, Set set);
  // The binder whose prefix starts property (the longest), with the rest after it.
  static const AnimationBinder* find(std::string_view property, std::string_view& rest);
};

class PropertyPath {
public:
  enum class Kind { None, Field, LocalPosition, LocalScale, LocalEulerAngles, Binder };

  // False with a reason when nothing by that name exists.
  static bool parse(std::string_view property, PropertyPath& out, std::string& error);

  // On object itself (clips resolve their child paths first).
  bool get(GameObject& object, float& value) const;
  bool set(GameObject& object, float value) const;

  Kind kind() const { return kind_; }
  int axis() const { return axis_; }
  const std::string& text() const { return text_; }

private:
  float* fieldRef(GameObject& object) const;

  Kind kind_ = Kind::None;
  std::string text_;
  int axis_ = 0;                      // transforms
  const TypeInfo* type_ = nullptr;    // fields
  const FieldInfo* field_ = nullptr;
  std::string sub_;
  const AnimationBinder* binder_ = nullptr;
  std::string rest_;
  mutable bool warned_ = false;
};

}  // namespace glz
