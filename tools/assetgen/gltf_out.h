// Meshes as the generator builds them, and their glTF 2.0 binary (.glb) form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace glz::assetgen {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::array<std::uint8_t, 4>> joints;  // skinned meshes only
  std::vector<glm::vec4> weights;                   // skinned meshes only
  struct Primitive {
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    int material = -1;
  };
  std::vector<Primitive> primitives;

  size_t triangleCount() const;
};

struct MaterialDesc {
  std::string name;
  glm::vec4 base_color{1, 1, 1, 1};
  float metallic = 0.f, roughness = 0.8f;
  std::string base_color_uri;  // relative to the .glb; empty: none
  std::string normal_uri;
  bool clamp = false;   // clamp-to-edge sampling (default: repeat)
  bool blend = false;   // alpha blended
};

struct SkinDesc {
  std::vector<std::string> joint_names;
  std::vector<glm::vec3> joint_translations;  // joints are children of the mesh node
};

// Area-weighted vertex normals where vertices at the same position share one
// normal (so texture seams do not show as creases).
void computeSmoothNormals(MeshData& m);

// Drops vertices no triangle references and renumbers the triangles.
void compactVertices(MeshData& m);

std::vector<std::uint8_t> encodeGlb(const std::string& name, const MeshData& mesh,
                                    const std::vector<MaterialDesc>& materials, const SkinDesc* skin,
                                    const nlohmann::json& mesh_extras);

}  // namespace glz::assetgen
