#pragma once
// DecorationSurface: the decoration's side of the pot's deformed mesh. Its
// object rides on the pot surface (it moves under it at start)
// and shares that surface's mesh twice over: a collider on the painting
// layer, so a touch reads the texture coordinate under the finger, and an
// overlay drawing the pulsing pattern marker over the pot while it shows.
// The marker cannot go on the surface's second material: that one draws the
// logo sub-mesh under the base.
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

namespace glz {

class Picker;

class DecorationSurface : public Component {
  GLZ_COMPONENT(DecorationSurface)
public:
  Picker* Pot = nullptr;  // the pot controller (none: the scene's Picker)

  void awake() override;
  void start() override;
  void lateUpdate() override;

private:
  Picker* pot() const;
  MeshFilter* filter_ = nullptr;
  MeshRenderer* overlay_ = nullptr;
  MeshCollider* collider_ = nullptr;
};

}  // namespace glz
