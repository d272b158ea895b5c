/*
 * Builds a panel of nine cells from a 4 x 4 vertex grid. Build sizes the arrays, obtains the mesh
 * and fills it; afterwards UpdateSize and UpdateUVs each recompute one array and hand the whole
 * set to the mesh through push. The triangles depend on the grid's indices alone, so they are
 * written once per Build and stay valid for any size or texture region.
 */
#include "widgets/bordered_gui.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(BorderedGUI, Component) {
  t.field("UvStart", &BorderedGUI::UvStart);
  t.field("UvWidth", &BorderedGUI::UvWidth);
  t.field("BorderWidth", &BorderedGUI::BorderWidth);
  t.field("BorderWidthUV", &BorderedGUI::BorderWidthUV);
  t.field("Zaczepienie", &BorderedGUI::Zaczepienie);
  t.field("Pozycja", &BorderedGUI::Pozycja);
  t.field("Wymiary", &BorderedGUI::Wymiary);
  t.method("Build", &BorderedGUI::Build);
  t.method("UpdateSize", &BorderedGUI::UpdateSize);
  t.method("UpdateUVs", &BorderedGUI::UpdateUVs);
}

void BorderedGUI::awake() { Build(); }

void BorderedGUI::Build() {
  filter_ = getComponent<MeshFilter>();
  if (!filter_) filter_ = &gameObject().addComponent<MeshFilter>();
  // The arrays get their full length first, because UpdateSize and UpdateUVs return at once when
  // it is not 16.
  newVertices.assign(16, Vector3(0));
  newNormals.assign(16, Vector3(0));
  newUVs.assign(16, Vector2(0));
  newColors.assign(16, Color::white());
  newTriangles.clear();
  // 9 cells x 2 triangles x 3 indices = 54.
  newTriangles.reserve(54);
  // c is the first vertex of a row and k the column, so v is a cell's top-left corner, v + 1 its
  // right neighbour and v + 4 the one below. The last row and column start no cell, which is why c
  // stops at 8 and k at 2. The first cell gives 0, 5, 1 and 0, 4, 5.
  for (uint32_t c : {0u, 4u, 8u}) {
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t v = c + k;
      newTriangles.insert(newTriangles.end(), {v, v + 5, v + 1, v, v + 4, v + 5});
    }
  }
  if (!filter_->sharedMesh) filter_->sharedMesh = std::make_shared<Mesh>();
  mesh = filter_->mesh();
  clearMesh(*mesh);
  mesh->name = gameObject().name();
  UpdateSize();
  UpdateUVs();
  // Set after the vertices the indices refer to are in the mesh.
  mesh->subMeshes = {newTriangles};
  mesh->recalculateBounds();
  mesh->markChanged();
}

void BorderedGUI::UpdateSize() {
  if (newVertices.size() != 16) return;
  const float w = Wymiary.x, h = Wymiary.y;
  // A border wider than half the panel would fold the grid over itself.
  const float bx = std::clamp(BorderWidth.x, 0.0f, std::max(0.0f, w * 0.5f));
  const float by = std::clamp(BorderWidth.y, 0.0f, std::max(0.0f, h * 0.5f));
  // For Wymiary (2, 1) and a border of 0.1 the columns lie at 0, 0.1, 1.9, 2 and the rows at 0,
  // -0.1, -0.9, -1. Widening the panel moves the two right columns and leaves the border's width
  // alone.
  const float xs[4] = {0, bx, w - bx, w};
  const float ys[4] = {0, -by, -(h - by), -h};
  const Vector2 shift = anchorShift(Zaczepienie, Wymiary) + Pozycja;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      newVertices[size_t(row * 4 + col)] = Vector3(xs[col] + shift.x, ys[row] + shift.y, 0);
  push();
  if (mesh) mesh->recalculateBounds();
}

void BorderedGUI::UpdateUVs() {
  if (newUVs.size() != 16) return;
  const float us[4] = {UvStart.x, UvStart.x + BorderWidthUV.x, UvStart.x + UvWidth.x - BorderWidthUV.x,
                       UvStart.x + UvWidth.x};
  // Regions are measured from the top of the picture while v grows upwards, hence the 1 - y. With
  // UvStart.y 0.25, UvWidth.y 0.5 and a border of 0.1, the rows get v 0.75, 0.65, 0.35 and 0.25.
  const float top = 1 - UvStart.y;
  const float vs[4] = {top, top - BorderWidthUV.y, top - UvWidth.y + BorderWidthUV.y, top - UvWidth.y};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) newUVs[size_t(row * 4 + col)] = {us[col], vs[row]};
  push();
}

void BorderedGUI::push() {
  // Without a mesh, before Build, the computed arrays are kept here and nothing is sent.
  if (!mesh) return;
  mesh->vertices = newVertices;
  mesh->normals = newNormals;
  mesh->uv = newUVs;
  mesh->colors = newColors;
  mesh->markChanged();
}

}  // namespace glz
