/*
 * Turns a glTF file, text or binary, into a Mesh. The two public loaders let tinygltf parse the
 * bytes into a model and hand it through loadWith to convert, which picks a mesh, reads its
 * accessors through bounds-checked views and gathers vertices, sub-meshes and skin in a local
 * Mesh. The caller's mesh is replaced only after that has succeeded, so a failed load leaves it as
 * it was. A static initialiser registers the same path with Resources, and the scene field loader
 * at the end uses either that or a built-in shape.
 */
#include "platform/mesh/gltf.h"

#include <cstring>
#include <filesystem>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/mesh/primitives.h"

namespace glz {
namespace {

// Pictures are loaded by the renderer from their own files; the mesh loader
// does not decode them.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  // Returning true tells tinygltf the picture was handled; false would make it fail the whole
  // file.
  return true;
}

// A checked window onto one accessor's elements. data points into the model's own buffer, so a
// view must not outlive the model it came from.
struct AccessorView {
  const uint8_t* data = nullptr;
  size_t count = 0;
  size_t stride = 0;
  int componentType = 0;
  int components = 0;
  bool normalized = false;
};

// Follows accessor to buffer view to buffer, checking each index before it is used, since the
// numbers come straight from the file. component and indexAt do no range checks of their own: they
// rely on this having succeeded and on the caller keeping i below count.
bool view(const tinygltf::Model& m, int index, AccessorView& out, std::string& error) {
  if (index < 0 || size_t(index) >= m.accessors.size()) {
    error = "accessor " + std::to_string(index) + " missing";
    return false;
  }
  const auto& a = m.accessors[size_t(index)];
  if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) {
    error = "accessor without buffer data (sparse accessors are not read)";
    return false;
  }
  const auto& bv = m.bufferViews[size_t(a.bufferView)];
  if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size()) {
    error = "buffer view without a buffer";
    return false;
  }
  const auto& buf = m.buffers[size_t(bv.buffer)];
  out.components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
  int compSize = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  if (out.components <= 0 || compSize <= 0) {
    error = "accessor of an unknown type";
    return false;
  }
  out.componentType = a.componentType;
  out.normalized = a.normalized;
  out.count = a.count;
  // A byteStride of 0 means tightly packed elements: a float 3-vector then steps by 3 * 4 = 12
  // bytes.
  out.stride = bv.byteStride ? bv.byteStride : size_t(out.components) * size_t(compSize);
  size_t start = bv.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride. Three float 3-vectors with
  // stride 32 starting at byte 12 need 12 + 32 * 2 + 12 = 88 bytes; counting three whole strides
  // would reject interleaved data that ends exactly there. An empty accessor needs nothing past
  // its start.
  size_t need = out.count ? start + out.stride * (out.count - 1) + size_t(out.components) * size_t(compSize) : start;
  // The elements must fit both the buffer and their own buffer view, and the view itself must lie
  // inside the buffer.
  if (need > buf.data.size() || bv.byteOffset + bv.byteLength > buf.data.size() || need > bv.byteOffset + bv.byteLength) {
    error = "accessor reaches past its buffer";
    return false;
  }
  out.data = buf.data.data() + start;
  return true;
}

// Reads component c of element i as a float, whatever its stored type. Normalized integers are
// scaled to 0..1 or -1..1, others keep their value, and an unlisted type gives 0. Wider types go
// through memcpy because the file's offsets need not be aligned for them.
float component(const AccessorView& v, size_t i, int c) {
  const uint8_t* p = v.data + v.stride * i;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p + 4 * c, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return v.normalized ? p[c] / 255.0f : float(p[c]);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      float f = float(int8_t(p[c]));
      // The signed range is lopsided: -128 / 127 is about -1.008, so it is clamped to -1. The
      // 16-bit case below does the same for -32768.
      return v.normalized ? std::max(f / 127.0f, -1.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p + 2 * c, 2);
      return v.normalized ? s / 65535.0f : float(s);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t s;
      std::memcpy(&s, p + 2 * c, 2);
      return v.normalized ? std::max(s / 32767.0f, -1.0f) : float(s);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t u;
      std::memcpy(&u, p + 4 * c, 4);
      return float(u);
    }
    default: return 0;
  }
}

// Stays in integers instead of going through component, as a float cannot hold every whole number
// above 16777216.
uint32_t indexAt(const AccessorView& v, size_t i) {
  const uint8_t* p = v.data + v.stride * i;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p, 2);
      return s;
    }
    default: {
      uint32_t u;
      std::memcpy(&u, p, 4);
      return u;
    }
  }
}

// Finds the node whose mesh is to be loaded, or -1. The scene is walked depth first, a node before
// its children, so the first hit follows the scene's order and not the order of the node array.
int findMeshNode(const tinygltf::Model& m) {
  auto visit = [&](auto&& self, int node) -> int {
    if (node < 0 || size_t(node) >= m.nodes.size()) return -1;
    if (m.nodes[size_t(node)].mesh >= 0) return node;
    for (int c : m.nodes[size_t(node)].children)
      if (int r = self(self, c); r >= 0) return r;
    return -1;
  };
  // A file without a default scene uses scene 0. If that scene leads to no mesh, or there are no
  // scenes, the plain scan below takes the first node that has one.
  int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (size_t(scene) < m.scenes.size())
    for (int n : m.scenes[size_t(scene)].nodes)
      if (int r = visit(visit, n); r >= 0) return r;
  for (size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].mesh >= 0) return int(i);
  return -1;
}

// Writes a tinygltf value back as JSON text, recursing into arrays and objects. Strings, keys and
// reals go through nlohmann for quoting, escaping and number format; a value of a kind JSON lacks,
// such as binary, becomes null.
std::string valueToJson(const tinygltf::Value& v) {
  using tinygltf::Value;
  switch (v.Type()) {
    case tinygltf::NULL_TYPE: return "null";
    case tinygltf::BOOL_TYPE: return v.Get<bool>() ? "true" : "false";
    case tinygltf::INT_TYPE: return std::to_string(v.Get<int>());
    case tinygltf::REAL_TYPE: return nlohmann::json(v.Get<double>()).dump();
    case tinygltf::STRING_TYPE: return nlohmann::json(v.Get<std::string>()).dump();
    case tinygltf::ARRAY_TYPE: {
      std::string s = "[";
      for (size_t i = 0; i < v.ArrayLen(); ++i) s += (i ? "," : "") + valueToJson(v.Get(int(i)));
      return s + "]";
    }
    case tinygltf::OBJECT_TYPE: {
      std::string s = "{";
      bool first = true;
      for (auto& k : v.Keys()) {
        s += (first ? "" : ",") + nlohmann::json(k).dump() + ":" + valueToJson(v.Get(k));
        first = false;
      }
      return s + "}";
    }
    default: return "null";
  }
}

// Builds the whole mesh in a local m and moves it to out at the end, so each early return leaves
// out untouched and only sets error.
bool convert(const tinygltf::Model& model, Mesh& out, std::string& error) {
  int node = findMeshNode(model);
  // A file may hold meshes that no node uses; mesh 0 is then taken, and node stays -1, which
  // matters for the skin lookup further down.
  int meshIndex = node >= 0 ? model.nodes[size_t(node)].mesh : (model.meshes.empty() ? -1 : 0);
  if (meshIndex < 0 || size_t(meshIndex) >= model.meshes.size()) {
    error = "no mesh in the file";
    return false;
  }
  const auto& gm = model.meshes[size_t(meshIndex)];
  Mesh m;
  m.name = gm.name;
  if (gm.extras.Type() != tinygltf::NULL_TYPE) m.extras = valueToJson(gm.extras);

  // Primitives that read the same vertex accessors share one vertex range.
  int lastPositions = -2;
  uint32_t base = 0;
  for (const auto& prim : gm.primitives) {
    // tinygltf leaves mode at -1 when it is not set, and glTF's default is a triangle list.
    // Skipped primitives add no sub-mesh, so sub-mesh numbers can differ from the file's primitive
    // numbers.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
      Log::warning("glTF mesh " + gm.name + ": a primitive that is not a triangle list was skipped");
      continue;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
      error = "a primitive has no POSITION";
      return false;
    }
    // Only the POSITION accessor is compared, and only with that of the last primitive read. While
    // it stays the same, base and the vertices are reused and just a new index list is added. base
    // thus marks the start of the newest range, which runs to the end of m.vertices.
    if (pos->second != lastPositions) {
      lastPositions = pos->second;
      base = uint32_t(m.vertices.size());
      AccessorView pv;
      if (!view(model, pos->second, pv, error)) return false;
      if (pv.components != 3) {
        error = "POSITION is not a 3-vector";
        return false;
      }
      size_t n = pv.count;
      size_t first = m.vertices.size();
      m.vertices.resize(first + n);
      for (size_t i = 0; i < n; ++i)
        m.vertices[first + i] = {component(pv, i, 0), component(pv, i, 1), component(pv, i, 2)};
      // Reads one optional attribute into the new range. A missing attribute counts as success and
      // leaves the padding values; a present one must have one element per position, or the writes
      // by vertex number would not line up.
      auto fill = [&](const char* attr, auto&& apply) -> bool {
        auto it = prim.attributes.find(attr);
        if (it == prim.attributes.end()) return true;
        AccessorView av;
        if (!view(model, it->second, av, error)) return false;
        if (av.count != n) {
          error = std::string(attr) + " has a different count than POSITION";
          return false;
        }
        apply(av);
        return true;
      };
      bool hasNormals = prim.attributes.count("NORMAL") > 0;
      bool hasUv = prim.attributes.count("TEXCOORD_0") > 0;
      bool hasColor = prim.attributes.count("COLOR_0") > 0;
      bool hasSkin = prim.attributes.count("JOINTS_0") > 0 && prim.attributes.count("WEIGHTS_0") > 0;
      // Optional arrays must be either empty or as long as vertices. Once one primitive brings an
      // attribute, the others are padded: if the first has 4 vertices without uv and the second 6
      // with uv, uv grows to 10 and its first four entries are (0, 0). The resizing has to come
      // before the fills, which write by index.
      if (hasNormals || !m.normals.empty()) m.normals.resize(first + n, Vector3(0, 1, 0));
      if (hasUv || !m.uv.empty()) m.uv.resize(first + n, Vector2(0));
      if (hasColor || !m.colors.empty()) m.colors.resize(first + n, Color::white());
      if (hasSkin || !m.boneWeights.empty()) m.boneWeights.resize(first + n);
      if (!fill("NORMAL", [&](const AccessorView& av) {
            for (size_t i = 0; i < n; ++i)
              m.normals[first + i] = {component(av, i, 0), component(av, i, 1), component(av, i, 2)};
          }))
        return false;
      if (!fill("TEXCOORD_0", [&](const AccessorView& av) {
            for (size_t i = 0; i < n; ++i) m.uv[first + i] = {component(av, i, 0), component(av, i, 1)};
          }))
        return false;
      if (!fill("COLOR_0", [&](const AccessorView& av) {
            for (size_t i = 0; i < n; ++i)
              m.colors[first + i] = {component(av, i, 0), component(av, i, 1), component(av, i, 2),
                                     av.components == 4 ? component(av, i, 3) : 1.0f};
          }))
        return false;
      // Joints and weights are used only as a pair. Slots beyond the stored components get joint 0
      // with weight 0, so they have no influence.
      if (hasSkin) {
        if (!fill("JOINTS_0", [&](const AccessorView& av) {
              for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < 4; ++c)
                  m.boneWeights[first + i].boneIndex[size_t(c)] = c < av.components ? int(component(av, i, c)) : 0;
            }))
          return false;
        if (!fill("WEIGHTS_0", [&](const AccessorView& av) {
              for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < 4; ++c)
                  m.boneWeights[first + i].weight[size_t(c)] = c < av.components ? component(av, i, c) : 0.0f;
            }))
          return false;
      }
    }
    std::vector<uint32_t> tris;
    uint32_t count = uint32_t(m.vertices.size()) - base;
    if (prim.indices >= 0) {
      AccessorView iv;
      if (!view(model, prim.indices, iv, error)) return false;
      // An incomplete last triangle is dropped: 8 indices give 6.
      tris.resize(iv.count - iv.count % 3);
      for (size_t i = 0; i < tris.size(); ++i) {
        uint32_t idx = indexAt(iv, i);
        // File indices count from the primitive's own first vertex, so they are checked against
        // this range before base is added. With base 100 and 20 vertices, index 5 becomes 105 and
        // index 20 is refused.
        if (idx >= count) {
          error = "an index points past the vertices";
          return false;
        }
        tris[i] = base + idx;
      }
    } else {
      // Without an index list, the vertices form triangles in stored order.
      tris.resize(count - count % 3);
      for (uint32_t i = 0; i < tris.size(); ++i) tris[i] = base + i;
    }
    m.subMeshes.push_back(std::move(tris));
  }
  if (m.subMeshes.empty()) {
    error = "the mesh has no triangle primitives";
    return false;
  }

  // Skin: joint names and inverse bind matrices of the node's skin (or the only one).
  int skinIndex = node >= 0 ? model.nodes[size_t(node)].skin : -1;
  // Covers a mesh whose node names no skin, or that has no node; with several skins there would be
  // no telling which one fits.
  if (skinIndex < 0 && model.skins.size() == 1 && !m.boneWeights.empty()) skinIndex = 0;
  if (skinIndex >= 0 && size_t(skinIndex) < model.skins.size()) {
    const auto& skin = model.skins[size_t(skinIndex)];
    // A joint that points to no node still gets an empty name, keeping boneNames and bindposes
    // parallel.
    for (int j : skin.joints)
      m.boneNames.push_back(j >= 0 && size_t(j) < model.nodes.size() ? model.nodes[size_t(j)].name : std::string());
    // Identity is the glTF meaning of absent inverse bind matrices.
    m.bindposes.assign(skin.joints.size(), Matrix4(1.0f));
    if (skin.inverseBindMatrices >= 0) {
      AccessorView bv;
      if (!view(model, skin.inverseBindMatrices, bv, error)) return false;
      if (bv.components != 16 || bv.count < skin.joints.size()) {
        error = "inverse bind matrices do not match the joints";
        return false;
      }
      // glTF and glm both store matrices by column, so component 13 goes to column 3, row 1: the y
      // translation.
      for (size_t b = 0; b < skin.joints.size(); ++b)
        for (int c = 0; c < 16; ++c) m.bindposes[b][c / 4][c % 4] = component(bv, b, c);
    }
  }
  // Has to follow the skin, as bindposes gives the bone count. With 20 bones, index 25 becomes 0;
  // without a skin only negative indices are reset.
  for (auto& w : m.boneWeights)
    for (int& i : w.boneIndex)
      if (i < 0 || (!m.bindposes.empty() && size_t(i) >= m.bindposes.size())) i = 0;

  // Runs only if no primitive had normals. In a mixed mesh the vertices without them keep the (0,
  // 1, 0) padding.
  if (m.normals.empty()) m.recalculateNormals();
  m.recalculateBounds();
  // MeshGpuSlot has no move of its own, so this assignment resets out's slot and the renderer's
  // old buffers are released rather than kept for the new data.
  out = std::move(m);
  out.markChanged();
  return true;
}

// Shared end of both loaders: passes on the parser's message or convert's reason. error may be
// null, in which case only the result tells of a failure.
bool loadWith(tinygltf::TinyGLTF& loader, tinygltf::Model& model, bool ok, std::string& err, std::string& warn,
              Mesh& out, std::string* error) {
  (void)loader;
  (void)warn;
  if (!ok) {
    if (error) *error = err.empty() ? "not a readable glTF file" : err;
    return false;
  }
  std::string why;
  if (!convert(model, out, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace

bool loadGltf(const std::string& path, Mesh& out, std::string* error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool binary = std::filesystem::path(path).extension() == ".glb";
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                   : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  return loadWith(loader, model, ok, err, warn, out, error);
}

bool loadGltfFromMemory(const uint8_t* data, size_t size, const std::string& baseDir, Mesh& out, std::string* error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  // Binary glTF starts with the four bytes "glTF"; memory has no file extension to go by. The size
  // test comes first so that shorter data is not read past its end.
  bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, unsigned(size), baseDir)
                   : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(data),
                                                unsigned(size), baseDir);
  return loadWith(loader, model, ok, err, warn, out, error);
}

namespace {

// Logs the reason and returns null on failure. A mesh without a name in the file takes the file's
// stem, "pot" for pot.glb.
std::shared_ptr<Mesh> loadMeshAsset(const std::filesystem::path& p) {
  auto mesh = std::make_shared<Mesh>();
  std::string error;
  if (!loadGltf(p.string(), *mesh, &error)) {
    Log::error("Mesh not loaded from " + p.string() + ": " + error);
    return nullptr;
  }
  if (mesh->name.empty()) mesh->name = p.stem().string();
  return mesh;
}

// The variable exists only for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool gLoader = [] {
  Resources::registerLoader<Mesh>({".glb", ".gltf"}, loadMeshAsset);
  return true;
}();

}  // namespace

// A JSON null clears the field. An unknown "builtin/" name gives null from builtinMesh and so ends
// in the same failure as a missing asset.
void FieldTraits<std::shared_ptr<Mesh>>::load(std::shared_ptr<Mesh>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.fail("expected a mesh path, got " + j.dump());
  const std::string path = j.get<std::string>();
  v = path.rfind("builtin/", 0) == 0 ? builtinMesh(path) : Resources::load<Mesh>(path);
  if (!v) ctx.fail("mesh not found: " + path);
}

}  // namespace glz
