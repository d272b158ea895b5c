#pragma once
// A line through points, drawn as a strip facing the camera, its width and
// colour running from start to end. Points are in world space unless
// useWorldSpace is off (then in the object's space).
#include <vector>

#include "platform/render/renderer.h"

namespace glz {

class LineRenderer : public Renderer {
  GLZ_COMPONENT(LineRenderer)
public:
  // Scene fields (same names).
  std::vector<Vector3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return int(positions.size()); }
  void setPositionCount(int n);
  void setPosition(int index, const Vector3& p);
  Vector3 getPosition(int index) const;
  void setPositions(const std::vector<Vector3>& points) { positions = points; }
  void setWidth(float start, float end);
  void setColors(const Color& start, const Color& end);

  Bounds bounds() const override;
  void collect(const Camera& camera, DrawList& out) override;

private:
  Vector3 worldPoint(size_t i) const;
  Mesh mesh_;
  Matrix4 identity_{1.0f};
};

}  // namespace glz
