#include "pot/shaping_tool.h"

#include <algorithm>
#include <cmath>

#include "pot/pot_model.h"

namespace glz {

namespace {
float clampf(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }
}  // namespace

ShapingTool::Nearest ShapingTool::findNearest(std::span<Transform* const> controlPoints, const Vector3& p) {
  Nearest n;
  if (controlPoints.empty() || !controlPoints[0]) return n;
  n.minY = n.maxY = controlPoints[0]->position().y;
  for (size_t i = 0; i < controlPoints.size(); ++i) {
    Transform* cp = controlPoints[i];
    if (!cp) continue;
    const Vector3 w = cp->position();
    n.minY = std::min(n.minY, w.y);
    n.maxY = std::max(n.maxY, w.y);
    const float d = glm::distance(w, p);
    if (d < n.distance) {
      n.distance = d;
      n.index = int(i);
    }
  }
  return n;
}

void ShapingTool::step(PotModel& pot, std::span<Transform* const> controlPoints, const Vector3& p, float dt) {
  const Nearest nearest = findNearest(controlPoints, p);
  if (nearest.index < 0 || !(nearest.distance < std::numeric_limits<float>::infinity())) return;
  // Far above the rim or below the base the finger is not on the pot.
  if (p.y > nearest.maxY + 0.3f || p.y < nearest.minY - 0.5f) return;

  const float dy = p.y - grab_point.y;
  grab_point = p;
  const float h = std::fabs(p.x);
  // Near the axis an up or down drag pulls or presses the pot; one frame's
  // jump counts for at most 0.2.
  if (h < 0.8f) pot.setHeightTarget(pot.heightTarget() + clampf(dy, -0.2f, 0.2f) * 0.05f);

  Vector3 s = pot.scale(nearest.index);
  // A wide pot is touched farther out.
  const float reach = 1.35f + 1.0f * clampf((s.x - 0.2f) / 2.1f, 0, 1);
  if (prev_pick_distance < reach) {
    const float diff = h - prev_pick_distance;
    if (std::fabs(diff) > 0.01f) {
      const float stepSize = dt * 0.6f;
      const float u1 = Random::value();
      const float u2 = Random::value();
      // A little unevenness between x and z: a thrown pot is never quite round.
      const float sign = diff > 0 ? 1.0f : -1.0f;
      s.x += sign * (stepSize + (u1 - 0.5f) * 0.012f);
      s.z += sign * (stepSize + (u2 - 0.5f) * 0.012f);
    } else {
      // A still finger evens the cross-section out.
      const float m = (s.x + s.z) * 0.5f;
      s.x += 0.9f * (m - s.x);
      s.z += 0.9f * (m - s.z);
    }
    s.x = clampf(s.x, kMinScale, kMaxScale);
    s.z = clampf(s.z, kMinScale, kMaxScale);
  }
  prev_pick_distance = h;
  pot.setScale(nearest.index, s);
}

}  // namespace glz
