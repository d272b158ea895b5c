#pragma once
// The deformable pot: turns the seven control-point bones into the vertices
// and normals of a plain output mesh. A bone only scales the pot horizontally
// (x and z apart) and lifts it, which is all a thrown profile needs, so the
// per-vertex work is three weighted sums instead of skinning matrices.
// Normals are rebuilt from the deformed triangles over several frames and
// blended in, so shaping never costs a full normal pass in one frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz {

class MeshFilter;
class Renderer;
class SkinnedMeshRenderer;

class SkinnedMesh : public Component, public Manager<SkinnedMesh> {
  GLZ_COMPONENT(SkinnedMesh)
public:
  // Triangles the background normal pass handles per frame.
  static constexpr int kTrianglesPerFrame = 150;
  // Total bone movement (sum of the triples' distances) that counts as a change.
  static constexpr float kMovementThreshold = 0.001f;
  // Frames of normal blending after the bones stop, and the blend factor.
  static constexpr int kBlendFrames = 10;
  static constexpr float kBlendFactor = 0.1f;

  // The skinned-mesh renderer beside this component (found when it wakes):
  // Init takes its shape asset and ordered bone list from it. Without one,
  // set sharedMesh and bones directly.
  SkinnedMeshRenderer* skin = nullptr;
  // The renderer that shows the deformed mesh (scene link); its mesh filter
  // receives the output mesh on every Init.
  Renderer* Output = nullptr;

  // The shape asset and its ordered bone list (the control points; the
  // weights' bone indices index it). Set these (or the renderer's), then
  // Szew, then call Init.
  std::shared_ptr<glz::Mesh> sharedMesh;
  std::vector<Transform*> bones;

  // The asset in use (shared, not owned) and its vertex count.
  std::shared_ptr<const glz::Mesh> mesh;
  int vertexCount = 0;
  std::vector<Vector3> vertices;              // deformed positions
  std::vector<Vector3> normals;               // normals shown
  std::vector<Vector3> normals_target;        // last complete normal set
  std::vector<Vector3> normals_calculations;  // accumulator of the background pass
  std::vector<float> dzielniki;               // 1 / corners referencing the vertex (0 if none)
  std::vector<BoneWeight> bone_weights;
  std::vector<Vector3> vertices_in;           // rest positions
  std::vector<Vector3> boneMatrices;          // (s00, s22, s13) per bone
  std::vector<Vector3> boneMatrices_prev;
  std::vector<int> Szew;                      // seam groups, each closed by -1
  std::vector<Vector4> ww;                    // the four weights per vertex
  std::vector<uint32_t> triangles;
  // The deformed mesh, owned here; the output renderer's mesh filter shows it.
  std::shared_ptr<glz::Mesh> output_mesh;
  MeshFilter* output_filter = nullptr;
  // Grows around every CalcPerfectBounds; starts as the point at the origin.
  Bounds bounds;
  int normal_adjust_timer = 0;
  bool first_time = false;
  bool initialized = false;
  std::vector<int> indeksy;  // scratch: the members of one seam group

  void awake() override;
  void start() override;
  void update() override;

  // Rebuilds everything for the asset in sharedMesh and restarts the
  // background normal pass.
  void Init();
  // Recomputes the vertices when the bones moved.
  void Freeze();
  void PrecalcNormals();
  // All normals at once, shown without blending.
  void InstantBakeNormals();
  // The background pass, run as the routine "BakeNormals".
  Routine BakeNormals();
  // All normals at once, then bounds grown around every vertex.
  void CalcPerfectBounds();

private:
  // Finds the skinned-mesh renderer and the output's mesh filter.
  void findRenderers();
  // Adds the unit face normals of triangles [first, last) into acc.
  void accumulateFaces(std::vector<Vector3>& acc, size_t first, size_t last) const;
  // Mean of the face normals; vertices in no triangle keep the rest normal.
  void finishNormals(std::vector<Vector3>& acc) const;
  void averageSeams(std::vector<Vector3>& acc);
  void readBone(size_t b, Vector3& triple) const;

  std::vector<Matrix4> bindposes_;    // one per bone (identity when the asset has fewer)
  // Vertices with the same four bones and weights (a whole ring of a thrown
  // pot) share one set: Freeze sums each set's bone triples once.
  struct WeightSet {
    std::array<uint8_t, 4> bone;
    Vector4 w;
  };
  std::vector<WeightSet> weightSets_;
  struct Run {
    uint32_t begin, end, set;  // vertices [begin, end) share one weight set
  };
  std::vector<Run> runs_;
  std::vector<Vector3> setFactors_;    // per set: (x factor, z factor, lift)
  std::vector<int> unreferenced_;     // vertices no triangle uses
  std::vector<Vector3> restNormals_;  // their normals in the asset
};

}  // namespace glz
