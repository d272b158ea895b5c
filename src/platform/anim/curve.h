#pragma once
// Animation curves: keyframes with in/out tangents, evaluated as cubic
// Hermite segments (an infinite tangent holds the key's value until the next
// key), or an ease function on [0, 1]. Used by clips and as designer-set
// component fields (easing curves of menus, rider speeds).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/ease.h"
#include "platform/core/reflect.h"

namespace glz {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it
};

// What a curve does before its first and after its last key.
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
  std::vector<Keyframe> keys;  // by time
  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  float evaluate(float time) const;
  bool empty() const { return keys.empty() && !useEase_; }
  float duration() const;  // time of the last key (1 for an ease curve)

  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve fromEase(Ease kind);

  // How keys without tangents get them.
  enum class Interp { Linear, Smooth, Constant };
  void setTangents(Interp interp);

  // A key list ([[t, v], ...] or [{"t", "v", "in", "out"}, ...]), an object
  // {"keys": [...], "interp": "linear"|"smooth"|"constant", "preWrap", "postWrap"},
  // or an ease name ("quadInOut"). False with a reason on bad data.
  static bool fromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error);

private:
  bool useEase_ = false;
  Ease ease_ = Ease::Linear;
};

template <>
struct FieldTraits<AnimationCurve> {
  static void load(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx) {
    std::string error;
    if (!AnimationCurve::fromJson(j, v, error)) ctx.fail(error);
  }
};

}  // namespace glz
