/*
 * Writes a mesh as OBJ text in three stages: positions, texture coordinates, then one block of
 * faces per sub-mesh. The MeshFilter overload gathers the name, tiling and offset from the scene
 * object and hands them to the other overload, which does all the writing.
 */
#include "printshop/obj_exporter.h"

#include <fmt/format.h>

#include <iterator>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {
namespace {

// fmt never uses the device's locale here: "." whatever the language.
void number(std::string& out, float v) { fmt::format_to(std::back_inserter(out), "{:.7g}", v); }

}  // namespace

std::string ObjExporter::MeshToString(const Mesh& mesh, std::string_view name, float scale, Vector2 tiling,
                                      Vector2 offset) {
  const size_t n = mesh.vertices.size();
  std::string out;
  out.reserve(64 + n * 64 + mesh.allTriangles().size() * 12);
  out += "mtllib design.mtl\n";
  out += "g ";
  out += name;
  out += '\n';
  for (const Vector3& v : mesh.vertices) {
    out += "v ";
    number(out, v.x * scale);
    out += ' ';
    // z is written before y: (1, 2, 3) at scale 2 becomes "v 2 6 4". The faces keep their index
    // order, so changing this order also changes which way they face.
    number(out, v.z * scale);
    out += ' ';
    number(out, v.y * scale);
    out += '\n';
  }
  out += '\n';

  // A vertex of any logo triangle keeps its own coordinates.
  std::vector<bool> logo(n, false);
  if (mesh.subMeshes.size() > 1)
    for (uint32_t i : mesh.subMeshes[1])
      if (i < n) logo[i] = true;
  for (size_t i = 0; i < n; ++i) {
    // A vertex without a texture coordinate still gets a line, because the faces use one index for
    // both position and coordinate.
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
    if (!logo[i]) uv = uv * tiling + offset;
    out += "vt ";
    number(out, uv.x);
    out += ' ';
    number(out, uv.y);
    out += '\n';
  }

  for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
    out += '\n';
    if (s == 0) out += "usemtl Material_design\n";
    if (s == 1) out += "usemtl Material_logo\n";
    const auto& tris = mesh.subMeshes[s];
    // OBJ counts from 1, so triangle 0, 1, 2 is written "f 1/1 2/2 3/3". One or two left-over
    // indices are dropped.
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      fmt::format_to(std::back_inserter(out), "f {0}/{0} {1}/{1} {2}/{2}\n", tris[t] + 1, tris[t + 1] + 1,
                     tris[t + 2] + 1);
  }
  return out;
}

std::string ObjExporter::MeshToString(MeshFilter& mf, float scale) {
  Vector2 tiling{1, 1}, offset{0, 0};
  if (auto* r = mf.gameObject().getComponent<MeshRenderer>())
    if (auto m = r->material(0)) {
      tiling = m->mainTextureScale();
      offset = m->mainTextureOffset();
    }
  const auto mesh = mf.sharedMesh;
  if (!mesh) return {};
  return MeshToString(*mesh, mf.gameObject().name(), scale, tiling, offset);
}

}  // namespace glz
