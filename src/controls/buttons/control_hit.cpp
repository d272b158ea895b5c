/*
 * Answers two screen questions for controls: whether a point's ray hits a collider, and whether a
 * renderer's box overlaps the view. A null camera, collider or renderer gives false.
 */
#include "controls/buttons/control_hit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace glz {

bool controlHit(const Camera* camera, const Collider* collider, const Vector3& screenPoint, float maxDistance,
                RaycastHit& hit) {
  if (!camera || !collider) return false;
  return collider->Raycast(camera->screenPointToRay(screenPoint), hit, maxDistance);
}

bool visibleOnScreen(const Renderer* renderer, const Camera* camera) {
  if (!renderer || !camera || !renderer->isActiveAndEnabled()) return false;
  const Bounds b = renderer->bounds();
  const Vector3 mn = b.min(), mx = b.max();
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose max or min per axis: i = 5 gives (mx.x, mn.y, mx.z).
    const Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
    const Vector3 v = camera->worldToViewportPoint(corner);
    lo = glm::min(lo, Vector2(v));
    hi = glm::max(hi, Vector2(v));
  }
  // The viewport spans 0 to 1, so corners from -0.2 to 0.1 still overlap it.
  return hi.x > 0 && lo.x < 1 && hi.y > 0 && lo.y < 1;
}

}  // namespace glz
