#pragma once
// A pot shape asset: the skinned mesh of one body (plain, or with a handle)
// and its seam list, carried by the ornament entries of the catalogue and by
// the scene's default pot shape.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz {

// Vertices closer than this are one point of the surface split by a seam.
inline constexpr float kSzewDistance = 0.01f;

// The seam list of a set of positions: for each vertex i not yet taken into a
// group, every other vertex j within kSzewDistance (in index order), then i,
// then -1. Taken vertices are skipped as group heads; i itself is not taken.
std::vector<int> computeSzew(const std::vector<Vector3>& positions);

class Materialy_Ornament : public Component {
  GLZ_COMPONENT(Materialy_Ornament)
public:
  std::shared_ptr<glz::Mesh> Mesh;
  std::vector<int> Szew;

  // Computes Szew from Mesh; run when the asset is prepared, not in play.
  void FindSzew();
  const std::vector<int>& GetSzew() const { return Szew; }
  // The seam list the pot shows this shape with: its own, else the one its
  // prepared mesh carries (read once); empty (logged) when it has neither.
  const std::vector<int>& seams();
};

}  // namespace glz
