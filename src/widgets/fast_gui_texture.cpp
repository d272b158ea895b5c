/*
 * Draws one textured quad from four corners, numbered clockwise from the top left. Build prepares
 * the arrays and the mesh, and then UpdateSize, UpdateUVs and UpdateColors each change one array
 * and send the set on through push, so any of them can be called alone later. Also holds the
 * anchor arithmetic and the mesh clearing that the bordered panel uses.
 */
#include "widgets/fast_gui_texture.h"

#include <cmath>

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(FastGUITextureC, Component) {
  t.field("UvStart", &FastGUITextureC::UvStart);
  t.field("UvEnd", &FastGUITextureC::UvEnd);
  t.field("Zaczepienie", &FastGUITextureC::Zaczepienie);
  t.field("Pozycja", &FastGUITextureC::Pozycja);
  t.field("Wymiary", &FastGUITextureC::Wymiary);
  t.method("Build", &FastGUITextureC::Build);
  t.method("UpdateSize", &FastGUITextureC::UpdateSize);
  t.method("UpdateUVs", &FastGUITextureC::UpdateUVs);
  t.method("UpdateColors", &FastGUITextureC::UpdateColors);
}

// Returns minus the anchor's position in the block. For size (2, 1) the bottom right corner lies
// at (2, -1), so PrawyDolny gives (-2, 1); the centre lies at (1, -0.5), so Center gives (-1,
// 0.5).
Vector2 anchorShift(eZaczepienie anchor, const Vector2& size) {
  switch (anchor) {
    case eZaczepienie::LewyGorny: return {0, 0};
    case eZaczepienie::PrawyGorny: return {-size.x, 0};
    case eZaczepienie::LewyDolny: return {0, size.y};
    case eZaczepienie::PrawyDolny: return {-size.x, size.y};
    case eZaczepienie::Center: return {-size.x * 0.5f, size.y * 0.5f};
  }
  // Reached by a number outside the enum; it is treated like the top-left anchor.
  return {0, 0};
}

void clearMesh(Mesh& m) {
  m.vertices.clear();
  m.normals.clear();
  m.uv.clear();
  m.colors.clear();
  m.boneWeights.clear();
  m.bindposes.clear();
  m.boneNames.clear();
  m.subMeshes.clear();
  // Marks the mesh as changed even though it is now empty, so callers refill it and mark it again.
  m.markChanged();
}

void FastGUITextureC::awake() { Build(); }

void FastGUITextureC::Build() {
  filter_ = getComponent<MeshFilter>();
  if (!filter_) filter_ = &gameObject().addComponent<MeshFilter>();
  newVertices.assign(4, Vector3(0));
  // The two triangles share the diagonal from corner 1 to corner 3.
  newTriangles = {0, 1, 3, 1, 2, 3};
  newUVs.assign(4, Vector2(0));
  newColors.assign(4, Color::white());
  // Makes the UpdateColors(1) below differ by more than 0.01, so it runs on a rebuild too and
  // leaves _alpha at 1, in step with the fresh white corners.
  _alpha = 0;
  if (!filter_->sharedMesh) {
    filter_->sharedMesh = std::make_shared<Mesh>();
    filter_->sharedMesh->name = gameObject().name();
  }
  // A mesh that came with the filter may be shared (an asset); the quad
  // rewrites its vertices, so it works on a copy of its own.
  mesh = filter_->mesh();
  clearMesh(*mesh);
  mesh->name = gameObject().name();
  mesh->dynamic = true;  // fades rewrite the colours often
  UpdateSize();
  UpdateUVs();
  UpdateColors(1);
  // The triangles have to be in place before recalculateNormals, which derives the normals from
  // them.
  mesh->subMeshes = {newTriangles};
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  mesh->markChanged();
}

void FastGUITextureC::UpdateSize() {
  if (newVertices.size() != 4) return;  // before Build
  const float w = Wymiary.x, h = Wymiary.y;
  const Vector2 shift = anchorShift(Zaczepienie, Wymiary) + Pozycja;
  const Vector2 corners[4] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}};
  for (int i = 0; i < 4; ++i) newVertices[size_t(i)] = Vector3(corners[i] + shift, 0);
  push();
  // Bounds follow the new corners; layout code that reads the renderer's box would otherwise see
  // the old size.
  if (mesh) mesh->recalculateBounds();
}

void FastGUITextureC::UpdateUVs() {
  if (newUVs.size() != 4) return;
  // Same corner order as in UpdateSize: top left, top right, bottom right, bottom left. 1 - y
  // turns a distance from the picture's top into v, which grows upwards.
  newUVs[0] = {UvStart.x, 1 - UvStart.y};
  newUVs[1] = {UvEnd.x, 1 - UvStart.y};
  newUVs[2] = {UvEnd.x, 1 - UvEnd.y};
  newUVs[3] = {UvStart.x, 1 - UvEnd.y};
  push();
}

void FastGUITextureC::UpdateColors(float alpha) {
  // The comparison is with the last alpha applied, not the last one asked for, so slow fades still
  // add up: after 0.50, a call with 0.505 is dropped and one with 0.515 is applied.
  if (newColors.size() != 4 || std::fabs(alpha - _alpha) <= 0.01f) return;
  _alpha = alpha;
  for (Color& c : newColors) c = Color(1, 1, 1, alpha);
  push();
}

// Normals are left out: Build computes them once, and the corners stay in the plane z = 0.
void FastGUITextureC::push() {
  if (!mesh) return;
  // Assignments keep the mesh's storage once it has four entries: no
  // allocation while pages fade.
  mesh->vertices = newVertices;
  mesh->uv = newUVs;
  mesh->colors = newColors;
  mesh->markChanged();
}

}  // namespace glz
