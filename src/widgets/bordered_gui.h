#pragma once
// A nine-slice panel: a 4 x 4 vertex grid whose border rows and columns keep
// their size (BorderWidth, local units) and texture border (BorderWidthUV)
// while the middle stretches, so one rounded skin serves panels and buttons
// of every size. Like the quad it hangs down from its top edge, so the
// picture stays upright and Zaczepienie puts that corner (or the centre) at
// Pozycja. Vertex index = row x 4 + column, rows from the top.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"
#include "widgets/fast_gui_texture.h"

namespace glz {

class MeshFilter;

class BorderedGUI : public Component {
  GLZ_COMPONENT(BorderedGUI)
public:
  Vector2 UvStart{0, 0};        // top-left of the texture region
  Vector2 UvWidth{1, 1};        // size of the region
  Vector2 BorderWidth{0.1f, 0.1f};
  Vector2 BorderWidthUV{0.1f, 0.1f};
  eZaczepienie Zaczepienie = eZaczepienie::LewyGorny;
  Vector2 Pozycja{0, 0};
  Vector2 Wymiary{1, 1};

  std::vector<Vector3> newVertices;   // 16
  std::vector<Vector3> newNormals;    // 16, zero
  std::vector<Vector2> newUVs;        // 16
  std::vector<Color> newColors;       // 16, white
  std::vector<uint32_t> newTriangles; // 54
  std::shared_ptr<Mesh> mesh;

  void Build();
  void UpdateSize();
  void UpdateUVs();

  void awake() override;

private:
  void push();
  MeshFilter* filter_ = nullptr;
};

}  // namespace glz
