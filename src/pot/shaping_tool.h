#pragma once
// ShapingTool: the finger on the spinning clay. Each step takes the point the
// finger's ray hit on the pot's touch surface, finds the nearest control point
// and widens or narrows it (and, near the axis, pulls the pot up or presses it
// down) in the pot model. The control points are read for where they stand;
// the model is what changes.
#include <limits>
#include <span>

#include "platform/core/engine.h"

namespace glz {

class PotModel;

class ShapingTool {
public:
  // Radius factors that shaping keeps to.
  static constexpr float kMinScale = 0.2f;
  static constexpr float kMaxScale = 2.3f;

  // Nearest control point to world point p (index, -1 when none) with the
  // lowest and highest control point heights.
  struct Nearest {
    int index = -1;
    float distance = std::numeric_limits<float>::infinity();
    float minY = 0;
    float maxY = 0;
  };
  static Nearest findNearest(std::span<Transform* const> controlPoints, const Vector3& p);

  // One shaping step for a touch-surface hit at world point p, dt seconds after the last.
  void step(PotModel& pot, std::span<Transform* const> controlPoints, const Vector3& p, float dt);
  // The finger left the clay: the next touch starts a new stroke.
  void release() { prev_pick_distance = -10000; }

  // Finger's distance from the axis at the last step (-10000 after a release).
  float prev_pick_distance = 0;
  // Where the finger was at the last step.
  Vector3 grab_point{0, 0, 0};
};

}  // namespace glz
