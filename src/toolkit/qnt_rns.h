#pragma once
// QNT_RNS: a smooth path through the positions of its object's children (in
// child order), built as a rounded non-uniform spline: one cubic Hermite
// segment per pair of nodes, with tangents taken from the neighbouring nodes
// and the segment lengths, optionally smoothed. Positions are asked for by
// relative distance along the chords (0 = first node, 1 = last), which costs
// a walk over the nodes and no allocation. It can also lay a flat ribbon mesh
// along the path (the ribbon turns about the vertical axis only).
//
// The nodes are read once, when the component wakes (and again before every
// ribbon build): moving a child later does not bend the path until `Init`.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"
#include "toolkit/qnt_enums.h"

namespace glz {

// One node of the path.
struct QNT_RNSData {
  Vector3 position{0};  // world space
  Vector3 velocity{0};  // tangent direction, per unit of chord length
  float distance = 0;   // chord length to the next node; 0 for the last node
  Matrix4 matrix{0};    // the segment's cubic: columns t³, t², t, 1 coefficients
};

class QNT_RNS : public Component {
  GLZ_COMPONENT(QNT_RNS)
public:
  // Designer-set.
  int _SmoothIterations = 0;
  bool _DrawPath = true, _DrawNodes = true;  // editor drawing; kept for the scene files
  Color m_drawColor{0, 1, 0, 1};
  bool _GenerateMeshOnStart = false;
  float _MeshWidth = 0.1f;
  float _MeshStep = 0.1f;  // target length of one ribbon segment
  ERNSMapping _TextureMapping = ERNSMapping::CONTINUOUS;
  Vector4 _Section1UV{0, 0, 1, 1};  // x, y, width, height: an ordinary segment
  Vector4 _Section2UV{0, 0, 1, 1};  // a marked ("dot") segment
  int _Section2Interval = 0;        // every segment whose index is a multiple of this is marked; 0: none

  // The cubic Hermite basis, rows (2, -2, 1, 1), (-3, 3, -2, -1), (0, 0, 1, 0), (1, 0, 0, 0).
  Matrix4 hermite{1};
  float maxDistance = 0;  // sum of the chords
  int nodeCount = 0;
  std::vector<QNT_RNSData> m_Nodes;

  float MaxDistance() const { return maxDistance; }

  // Rebuilds the path from the children's current world positions.
  void Init();
  // Position at relative chord distance `time` (clamped to [0, 1]); the
  // object's own position when the path has no node.
  Vector3 GetPosition(float time) const;
  // Position at local parameter t (0..1) of the segment that starts at `node`.
  Vector3 GetPositionOnCubic(const QNT_RNSData& node, float t) const;
  // The same cubic from explicit end points and tangents (tangents already
  // scaled by the segment length).
  Vector3 GetPositionOnCubic(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1,
                             float t) const;
  Vector3 GetStartVelocity(int index) const;
  Vector3 GetEndVelocity(int index) const;

  void AddNode(const Vector3& position);
  void BuildSpline();
  void Smooth();
  void CalcMatrixNode(QNT_RNSData& node, const QNT_RNSData& next) const;

  // A ribbon along the path in the path object's space: 4 vertices and 2
  // triangles per segment of about fLenght; null for fewer than 2 nodes or a
  // segment length that is not positive. Every segment whose index is a
  // multiple of nDotsAfter (when not 0) takes rDotUV in SECTIONS mapping.
  std::shared_ptr<Mesh> Generate(int nDotsAfter, float fWidth, float fLenght, const Vector4& rLineUV,
                                 const Vector4& rDotUV);
  // Builds the ribbon with this component's settings onto the mesh filter.
  void GenerateMesh();

  void awake() override;

private:
  // Chord lengths of zero (two children at one place) give no direction;
  // these stand in for 1/length and normalize() there.
  static Vector3 safeNormalize(const Vector3& v);
};

}  // namespace glz
