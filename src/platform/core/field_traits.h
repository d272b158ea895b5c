#pragma once
// How scene and prefab files spell each kind of field.
//   numbers, booleans, texts   plain JSON values; enumerations as their number
//   vectors                    [x, y] / [x, y, z] / [x, y, z, w]
//   colours                    [r, g, b] or [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
//   rotations                  [x, y, z] Euler degrees
//   lists                      JSON arrays of any of these
//   objects, transforms,       {"ref": "id"} or {"ref": "id/Child/Grandchild"}; the
//   components                 component of the field's type on that object; null for none
//   assets                     "path/inside/assets" (std::shared_ptr<T> with a loader)
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/resources.h"

namespace glz {

namespace detail {
inline void expectNumber(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number() && !j.is_boolean()) ctx.fail("expected a number, got " + j.dump());
}
template <class V>
V loadVector(const nlohmann::json& j, LoadContext& ctx) {
  constexpr int n = V::length();
  if (!j.is_array() || int(j.size()) != n)
    ctx.fail("expected an array of " + std::to_string(n) + " numbers, got " + j.dump());
  V v{};
  for (int i = 0; i < n; ++i) {
    expectNumber(j[size_t(i)], ctx);
    v[i] = j[size_t(i)].get<float>();
  }
  return v;
}
Color parseColor(const nlohmann::json& j, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static void load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int>() != 0;
    else ctx.fail("expected true or false, got " + j.dump());
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
    detail::expectNumber(j, ctx);
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) ctx.fail("expected a whole number, got " + j.dump());
    }
    v = j.get<T>();
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("expected an enumeration number, got " + j.dump());
    v = static_cast<T>(j.get<std::underlying_type_t<T>>());
  }
};

template <>
struct FieldTraits<std::string> {
  static void load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a text, got " + j.dump());
    v = j.get<std::string>();
  }
};

template <>
struct FieldTraits<Vector2> {
  static void load(Vector2& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::loadVector<Vector2>(j, ctx); }
};
template <>
struct FieldTraits<Vector3> {
  static void load(Vector3& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::loadVector<Vector3>(j, ctx); }
};
template <>
struct FieldTraits<Vector4> {
  static void load(Vector4& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::loadVector<Vector4>(j, ctx); }
};
template <>
struct FieldTraits<Color> {
  static void load(Color& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::parseColor(j, ctx); }
};
template <>
struct FieldTraits<Quaternion> {
  static void load(Quaternion& v, const nlohmann::json& j, LoadContext& ctx) {
    v = eulerDegrees(detail::loadVector<Vector3>(j, ctx));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array, got " + j.dump());
    // Reference elements are filled in later, so the storage must not move.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::load(v[i], j[i], ctx);
  }
};

template <>
struct FieldTraits<GameObject*> {
  static void load(GameObject*& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    ctx.deferReference(j, [&v](GameObject* o) { v = o; });
  }
};

template <>
struct FieldTraits<Transform*> {
  static void load(Transform*& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    ctx.deferReference(j, [&v](GameObject* o) { v = o ? &o->transform() : nullptr; });
  }
};

template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void load(T*& v, const nlohmann::json& j, LoadContext& ctx) {
    v = nullptr;
    std::string where = ctx.file + ": object '" + ctx.object + "': field '" + ctx.field + "'";
    ctx.deferReference(j, [&v, where](GameObject* o) {
      if (!o) return;
      v = o->getComponent<T>();
      if (!v) throw SceneError(where + ": the referenced object '" + o->name() + "' has no " + T::staticType().name);
    });
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void load(std::shared_ptr<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.fail("expected an asset path, got " + j.dump());
    v = Resources::load<T>(j.get<std::string>());
    if (!v) ctx.fail("asset not found: " + j.get<std::string>());
  }
};

}  // namespace glz
