#pragma once
// PowerTriangle: a small indicator mesh, a triangle whose three corners are
// scaled independently, built from scene values when it is created.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz {

class PowerTriangle : public Component {
  GLZ_COMPONENT(PowerTriangle)
public:
  float Obrot = 0;  // degrees
  float ZmiennaA = 1, ZmiennaB = 1, ZmiennaC = 1;
  float Wielkosc = 1;

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<uint32_t> triangles;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::shared_ptr<glz::Mesh> mesh;

  void awake() override;
  void Build();
  // Sets the alpha of the three corner colours.
  void UpdateColors(float alpha);
};

}  // namespace glz
