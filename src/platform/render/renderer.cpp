/*
 * Supplies the scene's renderers with materials, world bounds and draw items. While enabled, a
 * renderer is registered with RenderSystem, which asks for bounds() first and calls collect() only
 * if the box is in view. Shared materials and meshes are used as they are until material() or
 * mesh() is called, which puts a private copy in the shared slot. MeshRenderer takes its mesh from
 * a MeshFilter, while SkinnedMeshRenderer holds its own and draws it unskinned.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace glz {

GLZ_REGISTER(Renderer, Component) { t.field("materials", &Renderer::sharedMaterials); }

// Gives the axis-aligned box around the transformed box, which can be larger than the shape
// inside. A cube of size 2 turned 45 degrees about z has half extents of 1.414 in x and y, so its
// size becomes about (2.83, 2.83, 2).
Bounds transformBounds(const Bounds& local, const Matrix4& m) {
  Vector3 c = Vector3(m * Vector4(local.center, 1));
  Vector3 e = local.size * 0.5f;
  // Extent of the box's image: |M| applied to the half size.
  Vector3 we(std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
             std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
             std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z);
  Bounds b;
  b.center = c;
  b.size = we * 2.0f;
  return b;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

// The slot counts as an instance only if its pointer was made by material() on this renderer; a
// material assigned from elsewhere is still shared.
bool Renderer::isMaterialInstance(size_t index) const {
  if (index >= sharedMaterials.size() || !sharedMaterials[index]) return false;
  return std::find(instances_.begin(), instances_.end(), sharedMaterials[index].get()) != instances_.end();
}

// The first call replaces the slot with a copy, so edits do not reach other users of the material.
// Later calls return that same copy until the slot is reassigned. An empty or missing slot gives
// null.
std::shared_ptr<Material> Renderer::material(size_t index) {
  if (index >= sharedMaterials.size() || !sharedMaterials[index]) return nullptr;
  if (!isMaterialInstance(index)) {
    auto copy = std::make_shared<Material>(*sharedMaterials[index]);
    copy->name = sharedMaterials[index]->name + " (Instance)";
    // Instances of materials no longer on this renderer are forgotten.
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [this](const Material* m) {
                                      for (auto& s : sharedMaterials)
                                        if (s.get() == m) return false;
                                      return true;
                                    }),
                     instances_.end());
    // instances_ holds bare pointers for comparison only; the shared_ptr in sharedMaterials keeps
    // the copy alive.
    instances_.push_back(copy.get());
    sharedMaterials[index] = std::move(copy);
  }
  return sharedMaterials[index];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < sharedMaterials.size(); ++i) material(i);
  return sharedMaterials;
}

void Renderer::onEnable() { RenderSystem::add(this); }
void Renderer::onDisable() { RenderSystem::remove(this); }

// --------------------------------------------------------------- MeshFilter

GLZ_REGISTER(MeshFilter, Component) { t.field("mesh", &MeshFilter::sharedMesh); }

// Works like material(): the first call swaps in a private copy, and later ones return it as long
// as sharedMesh still points to it.
std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!sharedMesh) return nullptr;
  if (sharedMesh.get() != instance_) {
    auto copy = std::make_shared<Mesh>(*sharedMesh);
    copy->markChanged();
    sharedMesh = copy;
    instance_ = copy.get();
  }
  return sharedMesh;
}

// ------------------------------------------------------------- MeshRenderer

GLZ_REGISTER(MeshRenderer, Renderer) {}

MeshFilter* MeshRenderer::meshFilter() const {
  // A found filter is remembered, whereas a failed search is repeated on the next call.
  if (!filter_) filter_ = getComponent<MeshFilter>();
  return filter_;
}

// Scans the vertices only when a different mesh or a new version arrives. Vertex edits that leave
// the version alone keep the old box.
const Bounds& LocalBoundsCache::of(const Mesh& m) {
  if (mesh != &m || version != m.version()) {
    mesh = &m;
    version = m.version();
    if (m.vertices.empty()) {
      local = {};
    } else {
      Vector3 mn = m.vertices[0], mx = m.vertices[0];
      for (const auto& v : m.vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
      }
      local.setMinMax(mn, mx);
    }
  }
  return local;
}

Bounds MeshRenderer::bounds() const {
  MeshFilter* f = meshFilter();
  // Without a mesh the result is a point at the object's position, so culling still has something
  // to test.
  if (!f || !f->sharedMesh) return {transform().position(), {0, 0, 0}};
  return transformBounds(bounds_.of(*f->sharedMesh), transform().localToWorldMatrix());
}

void MeshRenderer::collect(const Camera&, DrawList& out) {
  MeshFilter* f = meshFilter();
  if (!f || !f->sharedMesh) return;
  const Mesh& mesh = *f->sharedMesh;
  // The draw list stores the address of this matrix, not a copy, so it must stay put until the
  // camera has drawn.
  const Matrix4& model = transform().localToWorldMatrix();
  Vector3 center = Vector3(model * Vector4(bounds_.of(mesh).center, 1));
  // Submesh i pairs with material i, and whatever lacks a partner is left out: three submeshes
  // with two materials draw two.
  size_t n = std::min(mesh.subMeshes.size(), sharedMaterials.size());
  for (size_t i = 0; i < n; ++i)
    if (sharedMaterials[i]) out.add(&mesh, int(i), sharedMaterials[i].get(), &model, this, center);
}

// ------------------------------------------------------ SkinnedMeshRenderer

GLZ_REGISTER(SkinnedMeshRenderer, Renderer) {
  t.field("mesh", &SkinnedMeshRenderer::sharedMesh);
  t.field("bones", &SkinnedMeshRenderer::bones);
  t.field("rootBone", &SkinnedMeshRenderer::rootBone);
  t.field("drawRestPose", &SkinnedMeshRenderer::drawRestPose);
}

void SkinnedMeshRenderer::awake() {
  if (bones.empty()) findBonesByName();
}

// Fills bones in the order of the mesh's boneNames, discarding earlier entries. Names not found
// leave null at their index and make the result false, so the other indices still match.
bool SkinnedMeshRenderer::findBonesByName() {
  if (!sharedMesh || sharedMesh->boneNames.empty()) return false;
  Transform* root = rootBone ? rootBone : &transform();
  bones.assign(sharedMesh->boneNames.size(), nullptr);
  bool all = true;
  // Depth first, including the root, so the first of several equal names wins. The lambda receives
  // itself as an argument because it cannot refer to its own name.
  auto search = [](auto&& self, Transform* t, const std::string& name) -> Transform* {
    if (t->gameObject().name() == name) return t;
    for (Transform* c : t->children())
      if (Transform* r = self(self, c, name)) return r;
    return nullptr;
  };
  for (size_t i = 0; i < bones.size(); ++i) {
    bones[i] = search(search, root, sharedMesh->boneNames[i]);
    all &= bones[i] != nullptr;
  }
  return all;
}

Bounds SkinnedMeshRenderer::bounds() const {
  if (!sharedMesh) return {transform().position(), {0, 0, 0}};
  // Uses the box stored in the mesh, not one measured from its vertices, and takes no account of
  // the bones.
  return transformBounds(sharedMesh->bounds, transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::collect(const Camera&, DrawList& out) {
  if (!drawRestPose || !sharedMesh) return;
  const Matrix4& model = transform().localToWorldMatrix();
  Vector3 center = Vector3(model * Vector4(sharedMesh->bounds.center, 1));
  size_t n = std::min(sharedMesh->subMeshes.size(), sharedMaterials.size());
  for (size_t i = 0; i < n; ++i)
    if (sharedMaterials[i]) out.add(sharedMesh.get(), int(i), sharedMaterials[i].get(), &model, this, center);
}

}  // namespace glz
