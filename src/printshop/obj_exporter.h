#pragma once
// ObjExporter: a pot's deformed mesh as Wavefront OBJ text for the printing
// service. Positions are scaled and the engine's up axis (y) becomes the
// file's third coordinate; the pot texture's tiling and offset are baked into
// the texture coordinates of every vertex outside the logo area.
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"

namespace glz {

class MeshFilter;

class ObjExporter {
public:
  // Sub-mesh 0 is the pot surface ("Material_design"), sub-mesh 1 the logo
  // area ("Material_logo"); further sub-meshes are written without a material.
  // `tiling`/`offset` are the pot texture's scale and offset.
  static std::string MeshToString(const Mesh& mesh, std::string_view name, float scale, Vector2 tiling = {1, 1},
                                  Vector2 offset = {0, 0});
  // The mesh of `mf`, named after its object, with the tiling of "_MainTex"
  // of the first material of the renderer beside it (none: no tiling).
  static std::string MeshToString(MeshFilter& mf, float scale);
};

}  // namespace glz
