/*
 * Builds a four-vertex quad from a facing axis, a size and an anchor. GenerateQuad first picks the
 * two directions that span the quad, then shifts its centre so that the anchor lands on the
 * origin, and last fills a new mesh, kept in m_Mesh and shared with the mesh filter.
 */
#include "toolkit/qnt_mesh_quad.h"

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(QNT_MeshQuad, Component) {
  t.field("_Axis", &QNT_MeshQuad::_Axis);
  t.field("_Anchor", &QNT_MeshQuad::_Anchor);
  t.field("_QuadSize", &QNT_MeshQuad::_QuadSize);
  t.field("_UVs", &QNT_MeshQuad::_UVs);
  t.field("_AssignVertexColors", &QNT_MeshQuad::_AssignVertexColors);
  t.field("_VertexColor", &QNT_MeshQuad::_VertexColor);
  t.method("GenerateQuad", &QNT_MeshQuad::GenerateQuad);
}

void QNT_MeshQuad::GenerateQuad() {
  const Vector3 up(0, 1, 0);
  // In each pair, vertical cross horizontal points along the facing axis: for Z_MINUS, (0,1,0) x
  // (1,0,0) = (0,0,-1).
  switch (_Axis) {
    case EWorldAxes::X_PLUS: m_vHorizontal = {0, 0, 1}, m_vVertical = up; break;
    case EWorldAxes::X_MINUS: m_vHorizontal = {0, 0, -1}, m_vVertical = up; break;
    case EWorldAxes::Y_PLUS: m_vHorizontal = {1, 0, 0}, m_vVertical = {0, 0, 1}; break;
    case EWorldAxes::Y_MINUS: m_vHorizontal = {1, 0, 0}, m_vVertical = {0, 0, -1}; break;
    case EWorldAxes::Z_PLUS: m_vHorizontal = {-1, 0, 0}, m_vVertical = up; break;
    case EWorldAxes::Z_MINUS: m_vHorizontal = {1, 0, 0}, m_vVertical = up; break;
    // An axis number outside the enumeration returns before m_Mesh or the filter is touched.
    default: return;
  }
  const float sx = _QuadSize.x, sy = _QuadSize.y;
  // The offset is where the quad's centre goes: a 2 by 1 quad with TOP_LEFT gets (1, -0.5), so it
  // spans 0 to 2 across and -1 to 0 up.
  switch (_Anchor) {
    case EMeshAnchor::TOP_LEFT: m_vAnchorOffset = {sx / 2, -sy / 2}; break;
    case EMeshAnchor::TOP_MIDDLE: m_vAnchorOffset = {0, -sy / 2}; break;
    case EMeshAnchor::TOP_RIGHT: m_vAnchorOffset = {-sx / 2, -sy / 2}; break;
    case EMeshAnchor::MIDDLE_LEFT: m_vAnchorOffset = {sx / 2, 0}; break;
    case EMeshAnchor::MIDDLE_RIGHT: m_vAnchorOffset = {-sx / 2, 0}; break;
    case EMeshAnchor::BOTTOM_LEFT: m_vAnchorOffset = {sx / 2, sy / 2}; break;
    case EMeshAnchor::BOTTOM_MIDDLE: m_vAnchorOffset = {0, sy / 2}; break;
    case EMeshAnchor::BOTTOM_RIGHT: m_vAnchorOffset = {-sx / 2, sy / 2}; break;
    default: m_vAnchorOffset = {0, 0}; break;
  }
  const float ox = m_vAnchorOffset.x, oy = m_vAnchorOffset.y;
  const Vector3 H = m_vHorizontal, V = m_vVertical;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "QNT_QuadMesh";
  // Order: top left, top right, bottom left, bottom right. The uv and index lists below rely on
  // it.
  mesh->vertices = {H * (ox - sx / 2) + V * (oy + sy / 2), H * (ox + sx / 2) + V * (oy + sy / 2),
                    H * (ox - sx / 2) + V * (oy - sy / 2), H * (ox + sx / 2) + V * (oy - sy / 2)};
  const float x = _UVs.x, y = _UVs.y, w = _UVs.z, h = _UVs.w;
  mesh->uv = {{x, y + h}, {x + w, y + h}, {x, y}, {x + w, y}};
  // Both triangles wind the same way, so the computed normals agree and follow _Axis.
  mesh->subMeshes = {{0, 1, 2, 1, 3, 2}};
  if (_AssignVertexColors) mesh->colors.assign(4, _VertexColor);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  m_Mesh = mesh;
  if (auto* filter = getComponent<MeshFilter>()) filter->sharedMesh = std::move(mesh);
}

}  // namespace glz
