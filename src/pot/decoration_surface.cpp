#include "pot/decoration_surface.h"

#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(DecorationSurface, Component) { t.field("Pot", &DecorationSurface::Pot); }

Picker* DecorationSurface::pot() const { return Pot ? Pot : Picker::instance; }

void DecorationSurface::awake() {
  filter_ = getComponent<MeshFilter>();
  overlay_ = getComponent<MeshRenderer>();
  collider_ = getComponent<MeshCollider>();
  if (overlay_) overlay_->setEnabled(false);
}

void DecorationSurface::start() {
  // Moved at start, not while the scene's objects are still waking.
  Picker* p = pot();
  if (!p || !p->surface()) {
    Log::warning("DecorationSurface: no pot surface to ride on; painting touches and the marker miss the pot");
    return;
  }
  // Same place, turn and scale as the surface, whatever the wheel does.
  transform().setParent(&p->surface()->transform(), false);
  transform().setLocalPosition({0, 0, 0});
  transform().setLocalRotation(Quaternion(1, 0, 0, 0));
  transform().setLocalScale({1, 1, 1});
}

void DecorationSurface::lateUpdate() {
  Picker* p = pot();
  MeshFilter* surface = p && p->surface() ? p->surface()->getComponent<MeshFilter>() : nullptr;
  static const std::shared_ptr<Mesh> none;
  // The surface gets a new mesh whenever the pot's shape asset changes.
  const std::shared_ptr<Mesh>& mesh = surface ? surface->sharedMesh : none;
  if (collider_ && collider_->sharedMesh != mesh) collider_->sharedMesh = mesh;

  const bool lit = p && p->markerLit() && p->markerTexture() && mesh;
  if (!overlay_) return;
  if (overlay_->enabled() != lit) overlay_->setEnabled(lit);
  if (!lit) return;
  if (filter_ && filter_->sharedMesh != mesh) filter_->sharedMesh = mesh;
  Material* m = overlay_->material(0).get();
  if (!m) return;
  if (m->mainTexture() != p->markerTexture()) m->setMainTexture(p->markerTexture());
  // The marker's rows lie where the strips of the same height show: the
  // mapping UpdateTextures gives the decoration.
  const float h = p->heightControl();
  m->setMainTextureScale({1, h});
  m->setMainTextureOffset({0, 1 - h});
}

}  // namespace glz
