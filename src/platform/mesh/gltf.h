#pragma once
// glTF 2.0 meshes (.gltf with its buffers, or .glb) as Mesh data: positions,
// normals, texture coordinates, colours, joints and weights, inverse bind
// matrices and joint names; one sub-mesh per triangle primitive. Primitives
// that share their vertex accessors share the vertices.
//
// Texture coordinates are taken as stored: our assets put v = 0 at the
// bottom of the picture, as the renderer samples.
//
// Resources::load<Mesh>("meshes/pot") finds .glb or .gltf files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mesh/mesh.h"

namespace glz {

// Loads the first mesh the file's scene uses (or mesh 0); false with a reason.
bool loadGltf(const std::string& path, Mesh& out, std::string* error = nullptr);
bool loadGltfFromMemory(const uint8_t* data, size_t size, const std::string& baseDir, Mesh& out,
                        std::string* error = nullptr);

}  // namespace glz
