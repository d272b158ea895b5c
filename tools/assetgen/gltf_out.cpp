/*
 * Turns triangle meshes held as parallel vertex arrays into the bytes of one binary glTF asset,
 * and offers two in-place passes to run on a mesh beforehand. Vertex attributes are matched by
 * index, so a pass that drops or reorders vertices has to treat the filled arrays alike. The
 * encoder appends raw data to a single buffer, wraps each block in a view and an accessor, and
 * wires up meshes, materials, nodes and skin by integer index. Those indices follow from the order
 * of the appends, so moving a step can silently redirect a reference.
 */
#include "gltf_out.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <tiny_gltf.h>

namespace glz::assetgen {

size_t MeshData::triangleCount() const {
  size_t n = 0;
  for (const auto& p : primitives) n += p.indices.size() / 3;
  return n;
}

// Normals are written per vertex but summed per position group, so duplicates made for different
// UVs end up with identical normals. Existing normals are overwritten, and indices must be below
// the position count.
void computeSmoothNormals(MeshData& m) {
  // Group vertices by exact position.
  std::map<std::array<float, 3>, int> groups;
  // Maps a vertex index to its group number; groups are numbered in order of first appearance. For
  // positions A, B, A it becomes 0, 1, 0.
  std::vector<int> group_of(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const auto& p = m.positions[i];
    // emplace leaves an existing entry alone, so a repeated position gets back the number it was
    // first given and the new candidate number is discarded.
    auto it = groups.emplace(std::array<float, 3>{p.x, p.y, p.z}, int(groups.size())).first;
    group_of[i] = it->second;
  }
  // Sums are kept in double because many small cross products are added up and the edges are
  // differences of nearby floats.
  std::vector<glm::dvec3> acc(groups.size(), glm::dvec3(0));
  for (const auto& prim : m.primitives) {
    for (size_t t = 0; t + 2 < prim.indices.size(); t += 3) {
      const glm::dvec3 a = m.positions[prim.indices[t]], b = m.positions[prim.indices[t + 1]],
                       c = m.positions[prim.indices[t + 2]];
      const glm::dvec3 n = glm::cross(b - a, c - a);  // length = twice the area
      // The cross product is added without normalising it, which is what weights by area: a
      // triangle of area 2 contributes a vector of length 4, one of area 0.5 a vector of length 1.
      for (int k = 0; k < 3; ++k) acc[group_of[prim.indices[t + k]]] += n;
    }
  }
  m.normals.resize(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    glm::dvec3 n = acc[group_of[i]];
    const double len = glm::length(n);
    // A group with no triangles, only degenerate ones, or faces that cancel out exactly has a zero
    // sum. It gets straight up instead of a division by zero.
    m.normals[i] = len > 0 ? glm::vec3(n / len) : glm::vec3(0, 1, 0);
  }
}

// Surviving vertices keep their relative order. Indices must be valid on entry, and a filled
// attribute array must be as long as positions.
void compactVertices(MeshData& m) {
  // The table is used in two passes: -1 means unreferenced and 0 means referenced, then the zeros
  // are replaced by new numbers. With four vertices and a triangle 0, 2, 3 it goes from 0, -1, 0,
  // 0 to 0, -1, 1, 2.
  std::vector<std::int64_t> remap(m.positions.size(), -1);
  for (const auto& prim : m.primitives)
    for (auto i : prim.indices) remap[i] = 0;
  std::int64_t next = 0;
  for (auto& r : remap)
    if (r == 0) r = next++;
  auto squeeze = [&](auto& v) {
    // Optional arrays such as joints and weights stay empty; resizing them would invent
    // zero-filled attributes.
    if (v.empty()) return;
    auto copy = v;
    v.resize(static_cast<size_t>(next));
    for (size_t i = 0; i < remap.size(); ++i)
      if (remap[i] >= 0) v[static_cast<size_t>(remap[i])] = copy[i];
  };
  squeeze(m.positions);
  squeeze(m.normals);
  squeeze(m.uvs);
  squeeze(m.joints);
  squeeze(m.weights);
  // Indices are rewritten last, since the marking pass needs the old ones. No -1 can turn up here,
  // because every index in these lists was marked above.
  for (auto& prim : m.primitives)
    for (auto& i : prim.indices) i = static_cast<std::uint32_t>(remap[i]);
}

namespace {

// Converts recursively, so nested arrays and objects keep their structure. Null, and any other
// kind not tested for, becomes an empty value.
tinygltf::Value toValue(const nlohmann::json& j) {
  if (j.is_boolean()) return tinygltf::Value(j.get<bool>());
  // Integers must be tested before is_number, which is also true for them; otherwise a 3 would be
  // stored as a double.
  if (j.is_number_integer()) return tinygltf::Value(j.get<int>());
  if (j.is_number()) return tinygltf::Value(j.get<double>());
  if (j.is_string()) return tinygltf::Value(j.get<std::string>());
  if (j.is_array()) {
    tinygltf::Value::Array a;
    for (const auto& e : j) a.push_back(toValue(e));
    return tinygltf::Value(std::move(a));
  }
  if (j.is_object()) {
    tinygltf::Value::Object o;
    for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = toValue(it.value());
    return tinygltf::Value(std::move(o));
  }
  return tinygltf::Value();
}

// Collects the model while handing out indices into its lists. The add methods return the index of
// the entry they made or found, and model.buffers must already hold one buffer before addView is
// called.
struct Builder {
  tinygltf::Model model;

  // Copies the bytes, so the caller's array may go away afterwards. The start is padded to a
  // multiple of 4, as glTF requires for float data: three 16-bit indices take 6 bytes, and the
  // next view then begins at 8.
  int addView(const void* data, size_t bytes, int target) {
    auto& buf = model.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView v;
    v.buffer = 0;
    // Must be read after the padding and before the insert, when the buffer's size is exactly
    // where the new data starts.
    v.byteOffset = buf.size();
    v.byteLength = bytes;
    v.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buf.insert(buf.end(), p, p + bytes);
    model.bufferViews.push_back(v);
    return int(model.bufferViews.size()) - 1;
  }

  // The count is in elements, not bytes or components. Bounds are optional here, but glTF demands
  // them for POSITION.
  int addAccessor(int view, int component, int type, size_t count, std::vector<double> mn = {},
                  std::vector<double> mx = {}) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.byteOffset = 0;
    a.componentType = component;
    a.type = type;
    a.count = count;
    a.minValues = std::move(mn);
    a.maxValues = std::move(mx);
    model.accessors.push_back(a);
    return int(model.accessors.size()) - 1;
  }

  // Returns the existing entry when the URI was seen before, so materials sharing a picture share
  // one image.
  int addImage(const std::string& uri) {
    for (size_t i = 0; i < model.images.size(); ++i)
      if (model.images[i].uri == uri) return int(i);
    tinygltf::Image img;
    img.uri = uri;
    model.images.push_back(img);
    return int(model.images.size()) - 1;
  }

  int sampler[2] = {-1, -1};  // repeat, clamp-to-edge; made when first used

  int addTexture(const std::string& uri, bool clamp) {
    // A reference, so that creating the sampler below also stores its index for later calls.
    int& sampler_index = sampler[clamp ? 1 : 0];
    if (sampler_index < 0) {
      tinygltf::Sampler s;
      s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
      s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
      s.wrapS = s.wrapT = clamp ? TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE : TINYGLTF_TEXTURE_WRAP_REPEAT;
      model.samplers.push_back(s);
      sampler_index = int(model.samplers.size()) - 1;
    }
    const int image = addImage(uri);
    // Both image and sampler must match. One picture used with repeat and with clamp therefore
    // yields two textures over one image.
    for (size_t i = 0; i < model.textures.size(); ++i)
      if (model.textures[i].source == image && model.textures[i].sampler == sampler_index) return int(i);
    tinygltf::Texture t;
    t.source = image;
    t.sampler = sampler_index;
    model.textures.push_back(t);
    return int(model.textures.size()) - 1;
  }
};

// Images are referenced by URI only; the generator writes them itself.
bool keepImageUri(const std::string*, const std::string*, const tinygltf::Image*, bool, std::string*, void*) {
  return false;
}

}  // namespace

// Mesh, node and file errors are prefixed with the name. A null skin gives a static mesh, even if
// joints and weights are filled.
std::vector<std::uint8_t> encodeGlb(const std::string& name, const MeshData& m,
                                    const std::vector<MaterialDesc>& materials, const SkinDesc* skin,
                                    const nlohmann::json& mesh_extras) {
  const size_t n = m.positions.size();
  // Checked before anything is read, because the views below take n elements from each array by
  // pointer and a shorter one would be read past its end.
  if (m.normals.size() != n || m.uvs.size() != n) throw std::runtime_error(name + ": attribute sizes differ");
  if (skin && (m.joints.size() != n || m.weights.size() != n))
    throw std::runtime_error(name + ": skin attributes missing");

  Builder b;
  b.model.asset.version = "2.0";
  b.model.asset.generator = "glz_assetgen";
  b.model.buffers.emplace_back();

  // Starts inverted, so the first vertex replaces both bounds as long as its coordinates lie
  // within 1e30.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& p : m.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Template for the primitives: each copies these attribute indices, so all share one set of
  // vertex data and differ in index list and material.
  tinygltf::Primitive base;
  base.mode = TINYGLTF_MODE_TRIANGLES;
  // Byte sizes are spelled out per vertex: 12 for three floats, 8 for two, 16 for four, and 4 for
  // four byte-sized joint numbers. They must change together with the element types in MeshData.
  base.attributes["POSITION"] =
      b.addAccessor(b.addView(m.positions.data(), n * 12, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
  base.attributes["NORMAL"] = b.addAccessor(b.addView(m.normals.data(), n * 12, TINYGLTF_TARGET_ARRAY_BUFFER),
                                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
  base.attributes["TEXCOORD_0"] = b.addAccessor(b.addView(m.uvs.data(), n * 8, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
  if (skin) {
    base.attributes["JOINTS_0"] = b.addAccessor(b.addView(m.joints.data(), n * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, n);
    base.attributes["WEIGHTS_0"] = b.addAccessor(b.addView(m.weights.data(), n * 16, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
  }

  tinygltf::Mesh mesh;
  mesh.name = name;
  // With 65535 vertices the highest index is 65534, so 16 bits suffice and 65535, which glTF
  // reserves as the primitive restart value, is never needed.
  const bool small = n <= 65535;
  for (const auto& p : m.primitives) {
    tinygltf::Primitive prim = base;
    int view;
    if (small) {
      std::vector<std::uint16_t> idx(p.indices.begin(), p.indices.end());
      view = b.addView(idx.data(), idx.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      view = b.addView(p.indices.data(), p.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    prim.indices = b.addAccessor(view, small ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                 TINYGLTF_TYPE_SCALAR, p.indices.size());
    // An index into the materials argument, whose order is kept below; -1 means no material.
    prim.material = p.material;
    mesh.primitives.push_back(prim);
  }
  if (!mesh_extras.is_null()) mesh.extras = toValue(mesh_extras);
  b.model.meshes.push_back(mesh);

  for (const auto& md : materials) {
    tinygltf::Material mat;
    mat.name = md.name;
    mat.pbrMetallicRoughness.baseColorFactor = {md.base_color.r, md.base_color.g, md.base_color.b, md.base_color.a};
    mat.pbrMetallicRoughness.metallicFactor = md.metallic;
    mat.pbrMetallicRoughness.roughnessFactor = md.roughness;
    // Without a URI the texture index keeps its default of -1, which means no texture. The clamp
    // flag applies to the colour and the normal map alike.
    if (!md.base_color_uri.empty())
      mat.pbrMetallicRoughness.baseColorTexture.index = b.addTexture(md.base_color_uri, md.clamp);
    if (!md.normal_uri.empty()) mat.normalTexture.index = b.addTexture(md.normal_uri, md.clamp);
    if (md.blend) mat.alphaMode = "BLEND";
    b.model.materials.push_back(mat);
  }

  tinygltf::Node root;
  root.name = name;
  root.mesh = 0;
  if (skin) {
    const size_t nj = skin->joint_names.size();
    tinygltf::Skin s;
    s.name = name + "_skin";
    // Node 0 is the root, which is put in front of the joints after this block.
    s.skeleton = 0;
    std::vector<float> ibm;
    // Joint order matters: the vertex joint numbers index this list. A translation is needed for
    // each name.
    for (size_t j = 0; j < nj; ++j) {
      tinygltf::Node joint;
      joint.name = skin->joint_names[j];
      const glm::vec3 t = skin->joint_translations[j];
      joint.translation = {t.x, t.y, t.z};
      b.model.nodes.push_back(joint);  // placed after the root below
      // The joint is pushed at j, but inserting the root at the front moves it to j + 1. With
      // three joints, they end up as nodes 1, 2 and 3.
      root.children.push_back(int(j) + 1);
      s.joints.push_back(int(j) + 1);
      // Inverse of the joint's bind transform (a pure translation), column major.
      const float col[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -t.x, -t.y, -t.z, 1};
      ibm.insert(ibm.end(), col, col + 16);
    }
    // Target 0 because these matrices are neither vertex attributes nor indices.
    s.inverseBindMatrices = b.addAccessor(b.addView(ibm.data(), ibm.size() * 4, 0), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                          TINYGLTF_TYPE_MAT4, nj);
    b.model.skins.push_back(s);
    root.skin = 0;
  }
  // Must come after the joints are pushed and after root's children and skin are set, since the
  // node is copied in as it stands.
  b.model.nodes.insert(b.model.nodes.begin(), root);
  tinygltf::Scene scene;
  scene.name = name;
  scene.nodes = {0};
  b.model.scenes.push_back(scene);
  b.model.defaultScene = 0;

  tinygltf::TinyGLTF writer;
  writer.SetImageWriter(keepImageUri, nullptr);
  std::ostringstream os;
  // The last two flags turn pretty printing off and the binary container on.
  if (!writer.WriteGltfSceneToStream(&b.model, os, false, true)) throw std::runtime_error(name + ": glTF write failed");
  const std::string s = os.str();
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

}  // namespace glz::assetgen
