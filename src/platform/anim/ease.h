#pragma once
// Ease functions for tweens and curves: t in [0, 1] to a progress that starts
// at 0 and ends at 1 (back and elastic overshoot on the way).
#include <optional>
#include <string_view>

namespace glz {

enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  SineIn, SineOut, SineInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};

// t is clamped to [0, 1].
float ease(Ease kind, float t);

// "linear", "quadIn", "cubicInOut", "bounceOut", ... (any letter case).
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease kind);

}  // namespace glz
