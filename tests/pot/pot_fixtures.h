#pragma once
// Small hand-made pot meshes and a bone rig for them.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz::test {

// A cylinder wall: `rings` rings of `segments` + 1 vertices (the last repeats
// the first, as a texture seam does), from y = y0 up in steps of dy, radius r.
// Ring k is weighted between the two bones nearest its height.
std::shared_ptr<Mesh> makeLathe(int segments, int rings, float y0, float dy, float r, int bones);

// Seven bones stacked on the axis under one parent, with the bind poses of
// their rest places written into the mesh.
struct Rig {
  GameObject* root = nullptr;
  std::vector<Transform*> bones;
};
Rig makeRig(Mesh& mesh, int bones, float spacing);

}  // namespace glz::test
