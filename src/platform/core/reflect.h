/*
 * Builds one table of named fields and methods for each registered component class and stores each
 * entry as a closure that casts a plain Component back to that class. At program start the static
 * reference made by GLZ_REGISTER calls staticType(), which defines the class in TypeRegistry under
 * its base and lets the class fill in the entry through a TypeBuilder. Loading code then finds a
 * type by name, creates the component and runs the field loaders with a LoadContext. That context
 * holds the place being read for error texts, and the object references to bind once the objects
 * exist.
 */
#pragma once
// Reflection of components: each class declares once, in its .cpp, the fields
// designers set and the methods that may be called by name. The same table
// serves scene and prefab loading, messages, scheduled calls and clip curves.
//
//   GLZ_REGISTER(PotterWheel, Component) {
//     t.field("Speed", &PotterWheel::Speed);
//     t.method("SetSpeed", &PotterWheel::SetSpeed);
//   }
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/message.h"

namespace glz {

class LoadContext;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
  // A float inside the field for animation curves: "" for a float field,
  // "x"/"y"/"z"/"w" or "r"/"g"/"b"/"a" for vectors and colours; null otherwise.
  std::function<float*(Component&, std::string_view)> floatRef;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MessageArg&)> call;
};

// The is_transparent mark, together with std::equal_to<>, allows the methods map to be searched
// with a string_view, so a call by name need not build a std::string first.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TypeInfo {
public:
  std::string name;
  const TypeInfo* base = nullptr;
  // Also null for a class without a default constructor; the scene builder reports either kind as
  // an unknown component type.
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MethodInfo, StringHash, std::equal_to<>> methods;

  const MethodInfo* findMethod(std::string_view method) const;
  const FieldInfo* findField(std::string_view field) const;
  bool isA(const TypeInfo& other) const;
};

// The reference from define() is kept for good by staticType(), so an entry must stay at its
// address once defined.
class TypeRegistry {
public:
  static TypeInfo& define(std::string name, const TypeInfo* base);
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
};

// Loads a JSON value into a field of type T. Specialise for new field types.
template <class T, class Enable = void>
struct FieldTraits {
  // The condition depends on T, so it fails only when a field of an unsupported type is
  // registered, not when this header is read.
  static_assert(sizeof(T) == 0, "no FieldTraits for this field type");
};

// Reports scene-file errors with the file, object and field being read.
class SceneError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
public:
  std::string file;
  std::string object;
  std::string field;

  [[noreturn]] void fail(const std::string& what) const;
  // Object references are resolved after every object of the file exists.
  void deferReference(const nlohmann::json& ref, std::function<void(GameObject*)> assign);
  void addObject(const std::string& id, GameObject* object);
  GameObject* findObject(std::string_view idOrPath) const;
  void resolveReferences();

private:
  // Keeps its own copies of file, object and field, because the context has moved on to other
  // objects by the time a reference is resolved.
  struct Pending {
    nlohmann::json ref;
    std::string file, object, field;
    std::function<void(GameObject*)> assign;
  };
  std::vector<Pending> pending_;
  std::vector<std::pair<std::string, GameObject*>> ids_;
};

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // The cast is unchecked: the component must be a T or derive from it, so look the field up
    // through the component's own type.
    f.load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldTraits<F>::load(static_cast<T&>(c).*member, j, ctx);
    };
    // The pointer leads into the component itself and must not be used after the component is
    // destroyed.
    f.floatRef = [member](Component& c, std::string_view sub) -> float* {
      return floatInside(static_cast<T&>(c).*member, sub);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A method without parameters ignores the message argument, and whatever it returns is dropped.
  template <class R>
  TypeBuilder& method(std::string name, R (T::*fn)()) {
    info_.methods[name] = {name, [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }

  // The parameter, stripped of const and reference, must be one of the MessageArg alternatives or
  // the code does not compile. The argument is converted on the way: a float 2.7 sent to an int
  // method arrives as 2, while a string sent there arrives as 0.
  template <class R, class A>
  TypeBuilder& method(std::string name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods[name] = {name, [fn](Component& c, const MessageArg& arg) {
                             (static_cast<T&>(c).*fn)(detail::argAs<Arg>(arg));
                           }};
    return *this;
  }

private:
  template <class F>
  static float* floatInside(F& value, std::string_view sub) {
    if constexpr (std::is_same_v<F, float>) {
      return sub.empty() ? &value : nullptr;
    } else if constexpr (std::is_same_v<F, Color>) {
      static constexpr std::string_view names = "rgba";
      // Only a single letter is accepted, so "rg" gives null rather than the red channel.
      auto i = sub.size() == 1 ? names.find(sub[0]) : std::string_view::npos;
      return i == std::string_view::npos ? nullptr : value.data() + i;
    } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                         std::is_same_v<F, Vector4>) {
      static constexpr std::string_view names = "xyzw";
      auto i = sub.size() == 1 ? names.find(sub[0]) : std::string_view::npos;
      // The length check keeps short vectors in range: "z" is found at index 2, which a Vector2 of
      // length 2 turns into null.
      return (i == std::string_view::npos || i >= size_t(F::length())) ? nullptr : &value[int(i)];
    } else {
      (void)value;
      (void)sub;
      return nullptr;
    }
  }

  TypeInfo& info_;
};

namespace detail {
template <class T, class Base>
TypeInfo& defineType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  // Calling the base's staticType() here defines the base first, whatever order the source files
  // are initialised in.
  TypeInfo& info = TypeRegistry::define(name, &Base::staticType());
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  TypeBuilder<T> builder(info);
  describe(builder);
  return info;
}
}  // namespace detail

// The macro ends with the head of glzDescribe, so the braces after it become that function's body
// and see the builder as t. The class must declare both staticType and glzDescribe. The name in
// scene files is the class name exactly as written here.
#define GLZ_REGISTER(Class, Base)                                                         \
  const ::glz::TypeInfo& Class::staticType() {                                            \
    static const ::glz::TypeInfo& info =                                                  \
        ::glz::detail::defineType<Class, Base>(#Class, &Class::glzDescribe);              \
    return info;                                                                          \
  }                                                                                       \
  [[maybe_unused]] static const ::glz::TypeInfo& glz_registered_##Class = Class::staticType(); \
  void Class::glzDescribe([[maybe_unused]] ::glz::TypeBuilder<Class>& t)

}  // namespace glz

#include "platform/core/field_traits.h"
