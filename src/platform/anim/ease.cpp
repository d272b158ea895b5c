/*
 * Maps progress from 0 to 1 through an easing shape and converts between Ease values and names.
 * ease() clamps its input before choosing a formula. The shapes run from 0 to 1, up to rounding,
 * but the Back and Elastic ones leave that range on the way. Both name lookups share one table, so
 * a new kind needs an entry there as well as a case in the switch.
 */
#include "platform/anim/ease.h"

#include <cmath>

namespace glz {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet at 1. At t = 1 / d the first gives n / (d * d) = 1,
// and the second gives 0.25 + 0.75 = 1.
float bounceOut(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float elasticOut(float t) {
  // The ends are returned exactly, because at t = 1 the formula would still give about 1.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

struct Named {
  Ease kind;
  const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},         {Ease::QuadIn, "quadIn"},         {Ease::QuadOut, "quadOut"},
    {Ease::QuadInOut, "quadInOut"},   {Ease::CubicIn, "cubicIn"},       {Ease::CubicOut, "cubicOut"},
    {Ease::CubicInOut, "cubicInOut"}, {Ease::SineIn, "sineIn"},         {Ease::SineOut, "sineOut"},
    {Ease::SineInOut, "sineInOut"},   {Ease::BackIn, "backIn"},         {Ease::BackOut, "backOut"},
    {Ease::BackInOut, "backInOut"},   {Ease::ElasticIn, "elasticIn"},   {Ease::ElasticOut, "elasticOut"},
    {Ease::ElasticInOut, "elasticInOut"}, {Ease::BounceIn, "bounceIn"}, {Ease::BounceOut, "bounceOut"},
    {Ease::BounceInOut, "bounceInOut"},
};

// Ignores case for ASCII letters only. Both strings must end together, so "quad" doesn't match
// "quadIn".
bool sameName(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

float ease(Ease kind, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (kind) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
    // The negative term wins early on: t = 0.5 gives about -0.088.
    case Ease::BackIn: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::BackOut: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::BackInOut: {
      const float c = kBack * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    // An In shape is its Out shape turned around; InOut joins both at half size, meeting at 0.5.
    case Ease::ElasticIn: return 1 - elasticOut(1 - t);
    case Ease::ElasticOut: return elasticOut(t);
    case Ease::ElasticInOut:
      return t < 0.5f ? (1 - elasticOut(1 - 2 * t)) / 2 : (1 + elasticOut(2 * t - 1)) / 2;
    case Ease::BounceIn: return 1 - bounceOut(1 - t);
    case Ease::BounceOut: return bounceOut(t);
    case Ease::BounceInOut: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (sameName(name, n.name)) return n.kind;
  return std::nullopt;
}

const char* easeName(Ease kind) {
  for (const Named& n : kNames)
    if (n.kind == kind) return n.name;
  // A kind without a table entry is reported as linear.
  return "linear";
}

}  // namespace glz
