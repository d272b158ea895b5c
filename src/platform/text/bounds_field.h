#pragma once
// Scene files spell a box as {"center": [x, y, z], "size": [x, y, z]}.
#include "platform/core/reflect.h"
#include "platform/mesh/mesh.h"

namespace glz {

template <>
struct FieldTraits<Bounds> {
  static void load(Bounds& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a box {\"center\": [x, y, z], \"size\": [x, y, z]}, got " + j.dump());
    if (j.contains("center")) v.center = detail::loadVector<Vector3>(j["center"], ctx);
    if (j.contains("size")) v.size = detail::loadVector<Vector3>(j["size"], ctx);
  }
};

}  // namespace glz
