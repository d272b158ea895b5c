#pragma once
// The math vocabulary shared by every subsystem.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace glz {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA colour, 0..1 per channel.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  float* data() { return &r; }
  const float* data() const { return &r; }
  Vector4 vec() const { return {r, g, b, a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// A half-line from origin along a unit direction (screen rays, ray tests).
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, -1};
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Euler angles in degrees, applied as yaw (y), then pitch (x), then roll (z).
Quaternion eulerDegrees(const Vector3& degrees);
Vector3 toEulerDegrees(const Quaternion& q);

}  // namespace glz
