#pragma once
// QNT_MeshQuad: builds one textured quad when it starts and puts it on the
// object's mesh filter. `_Axis` is the side the quad faces (Z_MINUS lays the
// picture upright and unmirrored for a camera looking down -Z, with a
// two-sided shader); `_Anchor` says which of its nine points sits at the
// object's origin; `_UVs` (x, y, width, height) is the texture area.
#include <memory>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"
#include "toolkit/qnt_enums.h"

namespace glz {

class QNT_MeshQuad : public Component {
  GLZ_COMPONENT(QNT_MeshQuad)
public:
  EWorldAxes _Axis = EWorldAxes::Z_MINUS;
  EMeshAnchor _Anchor = EMeshAnchor::CENTER;
  Vector2 _QuadSize{1, 1};
  Vector4 _UVs{0, 0, 1, 1};
  bool _AssignVertexColors = false;
  Color _VertexColor = Color::white();

  Vector3 m_vHorizontal{0}, m_vVertical{0};
  Vector2 m_vAnchorOffset{0};
  std::shared_ptr<Mesh> m_Mesh;

  // Builds the quad (null mesh for an unknown axis) and hands it to the
  // mesh filter, when there is one.
  void GenerateQuad();

  void start() override { GenerateQuad(); }
};

}  // namespace glz
