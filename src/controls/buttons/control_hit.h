#pragma once
// The hit test every control uses: a screen point (pixels, origin
// bottom-left) becomes a ray through the GUI camera, tested against the
// control's own collider only.
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

class Camera;
class GameObject;
class Renderer;

bool controlHit(const Camera* camera, const Collider* collider, const Vector3& screenPoint,
                float maxDistance, RaycastHit& hit);

// Whether any part of the renderer's box is inside the camera's view (the
// renderer enabled, its object active).
bool visibleOnScreen(const Renderer* renderer, const Camera* camera);

// The first component of the object that implements Port, or null.
template <class Port>
Port* findPort(const GameObject* object);

}  // namespace glz

#include "platform/core/game_object.h"

namespace glz {
template <class Port>
Port* findPort(const GameObject* object) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (auto* p = dynamic_cast<Port*>(c.get())) return p;
  return nullptr;
}
}  // namespace glz
