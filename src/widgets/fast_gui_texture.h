#pragma once
// Flat interface quads and panels seen by the orthographic GUI camera.
//
// FastGUITextureC is one textured quad whose four vertex colours carry a
// common alpha, so pages fade or pulse a button by UpdateColors(a) without
// touching materials. Sizes and the anchor position are in the object's local
// units; the quad hangs down from its top edge and Zaczepienie says which
// corner (or the centre) sits at Pozycja. Texture regions are measured from
// the picture's top-left corner.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"

namespace glz {

class MeshFilter;

enum class eZaczepienie : int32_t { LewyGorny = 0, PrawyGorny = 1, LewyDolny = 2, PrawyDolny = 3, Center = 4 };

// How far the block whose top-left corner is at the origin moves so that the
// anchored corner (or centre) comes to the origin; the block hangs down, so
// its corners are (0, 0) .. (W, -H).
Vector2 anchorShift(eZaczepienie anchor, const Vector2& size);
// Empties every array of a mesh (the quad and the panel rebuild into it).
void clearMesh(Mesh& mesh);

class FastGUITextureC : public Component {
  GLZ_COMPONENT(FastGUITextureC)
public:
  Vector2 UvStart{0, 0};
  Vector2 UvEnd{1, 1};
  eZaczepienie Zaczepienie = eZaczepienie::LewyGorny;
  Vector2 Pozycja{0, 0};
  Vector2 Wymiary{1, 1};

  std::vector<Vector3> newVertices;
  std::vector<uint32_t> newTriangles;
  std::vector<Vector2> newUVs;
  std::vector<Color> newColors;
  std::shared_ptr<Mesh> mesh;
  float _alpha = 0;

  // Makes the quad (and the mesh when the filter has none), fully opaque.
  void Build();
  void UpdateSize();
  void UpdateUVs();
  // Applies alpha a to all four corners unless it is within 0.01 of the
  // current one (pages call this every frame while they fade).
  void UpdateColors(float alpha);

  void awake() override;

private:
  void push();
  MeshFilter* filter_ = nullptr;
};

}  // namespace glz
