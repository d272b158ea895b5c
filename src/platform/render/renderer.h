#pragma once
// Renderers: components that put geometry in front of the cameras.
//   MeshFilter + MeshRenderer   a mesh, one material per sub-mesh
//   SkinnedMeshRenderer         a skinned mesh asset and its ordered bones (data for
//                               the pot deformation; draws only the rest pose, if asked)
//   LineRenderer, ParticleSystem (line_renderer.h, particle_system.h)
// A renderer draws for every camera whose culling mask holds its object's layer.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/mesh/mesh.h"
#include "platform/render/material.h"

namespace glz {

class Camera;
class DrawList;

class Renderer : public Component {
  GLZ_COMPONENT(Renderer)
public:
  // Scene field "materials"; index i draws sub-mesh i.
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  // The first shared material (null when there is none).
  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of material i, made on first access; changing it
  // leaves other renderers alone.
  std::shared_ptr<Material> material(size_t index = 0);
  const std::vector<std::shared_ptr<Material>>& materials();
  bool isMaterialInstance(size_t index) const;

  // Box around the drawn geometry in world space.
  virtual Bounds bounds() const = 0;

  // Drawing confined to a box of the world's x and y (a strip's panel, a
  // scrolling list's window): each camera scissors the draw to where it shows
  // that box. Off until set; whoever owns the window keeps it current.
  void setClip(const Vector2& min, const Vector2& max) {
    clip_ = true;
    clipMin_ = min;
    clipMax_ = max;
  }
  void clearClip() { clip_ = false; }
  bool clipped() const { return clip_; }
  const Vector2& clipMin() const { return clipMin_; }
  const Vector2& clipMax() const { return clipMax_; }

  // Renderer side: adds this renderer's draws for one camera.
  virtual void collect(const Camera& camera, DrawList& out) = 0;

  void onEnable() override;
  void onDisable() override;

protected:
  std::vector<const Material*> instances_;

private:
  bool clip_ = false;
  Vector2 clipMin_{0, 0}, clipMax_{0, 0};
};

class MeshFilter : public Component {
  GLZ_COMPONENT(MeshFilter)
public:
  // Scene field "mesh": an asset path or "builtin/quad" etc.
  std::shared_ptr<Mesh> sharedMesh;
  // This filter's own copy of the mesh, made on first access.
  std::shared_ptr<Mesh> mesh();

private:
  const Mesh* instance_ = nullptr;
};

// The local box of a mesh as drawn, from its vertices, refreshed when the mesh
// changes (meshes whose vertices are rewritten each frame need not keep bounds).
struct LocalBoundsCache {
  const Mesh* mesh = nullptr;
  uint64_t version = 0;
  Bounds local;
  const Bounds& of(const Mesh& m);
};

class MeshRenderer : public Renderer {
  GLZ_COMPONENT(MeshRenderer)
public:
  Bounds bounds() const override;
  void collect(const Camera& camera, DrawList& out) override;
  MeshFilter* meshFilter() const;

private:
  mutable MeshFilter* filter_ = nullptr;
  mutable LocalBoundsCache bounds_;
};

class SkinnedMeshRenderer : public Renderer {
  GLZ_COMPONENT(SkinnedMeshRenderer)
public:
  // Scene fields "mesh", "bones", "rootBone", "drawRestPose".
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Transform*> bones;
  Transform* rootBone = nullptr;
  bool drawRestPose = false;

  // Fills an empty bone list from the mesh's joint names, searched under
  // rootBone (or this object); true when every bone was found.
  bool findBonesByName();

  void awake() override;
  Bounds bounds() const override;
  void collect(const Camera& camera, DrawList& out) override;
};

// Transforms a local box to a world-space box around it.
Bounds transformBounds(const Bounds& local, const Matrix4& toWorld);

}  // namespace glz
