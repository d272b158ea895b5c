#pragma once
// Small meshes built in code: a quad facing +Z, a cube, a UV sphere, a plane
// facing +Y and a surface of revolution (a lathe) around the Y axis.
#include <memory>

#include "platform/mesh/mesh.h"

namespace glz {

// A width x height quad in the XY plane centred on the origin, facing +Z,
// uv (0, 0) bottom-left.
std::shared_ptr<Mesh> makeQuad(float width = 1, float height = 1);
std::shared_ptr<Mesh> makeCube(float size = 1);
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> makePlane(float width = 10, float depth = 10);
// profile: (radius, height) points from bottom to top; the surface faces
// outwards; u goes round, v follows the profile's length from 0 to 1.
std::shared_ptr<Mesh> makeLathe(const std::vector<Vector2>& profile, int segments = 48);

// "builtin/quad", "builtin/cube", "builtin/sphere", "builtin/plane"; null otherwise.
std::shared_ptr<Mesh> builtinMesh(const std::string& path);

}  // namespace glz
