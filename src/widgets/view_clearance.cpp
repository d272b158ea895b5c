/*
 * Projects the renderer bounds of interface objects into viewport boxes and turns each box into a
 * margin at the view's top, bottom or sides. Margins only grow, so the order of the objects does
 * not matter.
 */
#include "widgets/view_clearance.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace glz {

namespace {

// The viewport box of an object's shown renderers; false when nothing of it is on the screen.
bool screenBox(const Camera& gui, const Transform& t, float& x0, float& y0, float& x1, float& y1) {
  static std::vector<Renderer*> renderers;  // reused: the frame path allocates nothing
  if (!t.gameObject().activeInHierarchy()) return false;
  renderers.clear();
  t.gameObject().getComponentsInChildren<Renderer>(renderers);
  // An inverted start also rejects what is off screen: for an object wholly to the right x0 stays
  // 1 and fails the x0 < 1 test below.
  x0 = y0 = 1;
  x1 = y1 = 0;
  bool any = false;
  for (Renderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    const Bounds b = r->bounds();
    if (b.size.x <= 0 && b.size.y <= 0) continue;
    for (int i = 0; i < 8; ++i) {
      const Vector3 c(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
      const Vector3 v = gui.worldToViewportPoint(c);
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
      any = true;
    }
  }
  return any && x1 > 0 && x0 < 1 && y1 > 0 && y0 < 1;
}

}  // namespace

ViewMargins marginsAround(const Camera& gui, const std::vector<Transform*>& objects, float gap) {
  ViewMargins m;
  float x0, y0, x1, y1;
  for (Transform* t : objects) {
    if (!t || !screenBox(gui, *t, x0, y0, x1, y1)) continue;
    // With a gap of 0.02, a title whose lower edge is at 0.85 gives top 0.17. A box across the
    // middle from x 0.8 to 0.95 gives side 0.22; one that reaches half the width from either side
    // sets nothing.
    if (y0 >= 0.5f) m.top = std::max(m.top, 1 - y0 + gap);
    else if (y1 <= 0.5f) m.bottom = std::max(m.bottom, y1 + gap);
    else if (const float edge = std::min(x1, 1 - x0); edge < 0.5f) m.side = std::max(m.side, edge + gap);
  }
  return m;
}

void addSideColumns(const Camera& gui, const std::vector<Transform*>& objects, float gap, ViewMargins& m) {
  float x0, y0, x1, y1;
  for (Transform* t : objects)
    if (t && screenBox(gui, *t, x0, y0, x1, y1)) m.side = std::max(m.side, std::min(x1, 1 - x0) + gap);
}

}  // namespace glz
