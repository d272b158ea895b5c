// Checks the generated assets in <build>/assets: the pot shapes as the
// deformable pot mesh needs them, the static meshes, textures and the
// generator's determinism.
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>
#include <tiny_gltf.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
// Every test except the generator run reads files already present in the build tree, so the assets
// must have been generated before this binary starts.
const fs::path kAssets = fs::path(GLZ_BINARY_DIR) / "assets";

// The manifest's asset list (held by value: it outlives range-for loops over it).
nlohmann::json manifestAssets() {
  std::ifstream in(kAssets / "assets_manifest.json");
  // With exceptions turned off, a missing or malformed manifest parses to a discarded value, which
  // is not an object. Callers then get an empty array and their loops run zero times, so a test
  // that depends on the list must also check that it is not empty.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() && j.contains("assets") ? j["assets"] : nlohmann::json::array();
}

// Paths come back in manifest order, relative to kAssets. Each entry must have both "kind" and
// "path", because the const lookup does not create a missing key.
std::vector<std::string> assetsOfKind(const std::string& kind) {
  std::vector<std::string> out;
  const auto assets = manifestAssets();
  for (const auto& a : assets)
    if (a["kind"] == kind) out.push_back(a["path"]);
  return out;
}

// Stands in for TinyGLTF's image decoder. Returning true lets a model with embedded images load
// without decoding them; returning false would make the whole load fail.
bool noImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

tinygltf::Model loadGlb(const fs::path& path) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(noImages, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  // A failed load is recorded but still returns a model. If that model has no meshes, the .at(0)
  // in readMesh throws, and gtest ends that test as failed.
  EXPECT_TRUE(loader.LoadBinaryFromFile(&model, &err, &warn, path.string())) << path << ": " << err;
  return model;
}

// Reads an accessor as floats (integers converted), `comps` values per element.
std::vector<float> readAccessor(const tinygltf::Model& m, int index, int& comps) {
  const auto& a = m.accessors.at(size_t(index));
  const auto& view = m.bufferViews.at(size_t(a.bufferView));
  const auto& buf = m.buffers.at(size_t(view.buffer));
  comps = tinygltf::GetNumComponentsInType(a.type);
  const int csize = tinygltf::GetComponentSizeInBytes(a.componentType);
  // A byteStride of 0 means the elements are tightly packed, so the step is the element's own
  // size: three floats give 3 * 4 = 12 bytes. Interleaved data carries its own larger stride.
  const size_t stride = view.byteStride ? view.byteStride : size_t(comps * csize);
  std::vector<float> out;
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = buf.data.data() + view.byteOffset + a.byteOffset + i * stride;
    for (int c = 0; c < comps; ++c) {
      const unsigned char* q = p + c * csize;
      // Integers come back as their raw values, without applying the accessor's normalized flag: a
      // byte 255 becomes 255.0, not 1.0. That suits joint numbers and indices. A float holds whole
      // numbers exactly up to 16777216, which bounds the indices that survive the trip.
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: out.push_back(*reinterpret_cast<const float*>(q)); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*q); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: out.push_back(*reinterpret_cast<const std::uint16_t*>(q)); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: out.push_back(float(*reinterpret_cast<const std::uint32_t*>(q))); break;
        default: ADD_FAILURE() << "unexpected component type";
      }
    }
  }
  return out;
}

// The vertex arrays run in parallel: entry v of each describes vertex v. An attribute missing from
// the file leaves its array empty, so compare sizes with pos before indexing nrm, uv, joints or
// weights.
struct Mesh {
  std::vector<glm::vec3> pos, nrm;
  std::vector<glm::vec2> uv;
  std::vector<std::array<int, 4>> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::vector<std::uint32_t>> prims;  // triangle indices per primitive
};

// Takes the vertex data from the first primitive only and the indices from each one. This holds
// because every primitive is expected to name the same accessors; otherwise the later index lists
// would point into the wrong vertices.
Mesh readMesh(const tinygltf::Model& model) {
  Mesh out;
  const auto& prims = model.meshes.at(0).primitives;
  const auto& attr = prims.at(0).attributes;
  int n = 0;
  auto vec = [&](const char* name) {
    auto it = attr.find(name);
    return it == attr.end() ? std::vector<float>{} : readAccessor(model, it->second, n);
  };
  const auto p = vec("POSITION");
  for (size_t i = 0; i + 2 < p.size(); i += 3) out.pos.emplace_back(p[i], p[i + 1], p[i + 2]);
  const auto nn = vec("NORMAL");
  for (size_t i = 0; i + 2 < nn.size(); i += 3) out.nrm.emplace_back(nn[i], nn[i + 1], nn[i + 2]);
  const auto t = vec("TEXCOORD_0");
  for (size_t i = 0; i + 1 < t.size(); i += 2) out.uv.emplace_back(t[i], t[i + 1]);
  const auto j = vec("JOINTS_0");
  for (size_t i = 0; i + 3 < j.size(); i += 4) out.joints.push_back({int(j[i]), int(j[i + 1]), int(j[i + 2]), int(j[i + 3])});
  const auto w = vec("WEIGHTS_0");
  for (size_t i = 0; i + 3 < w.size(); i += 4) out.weights.emplace_back(w[i], w[i + 1], w[i + 2], w[i + 3]);
  for (const auto& prim : prims) {
    EXPECT_EQ(prim.mode, TINYGLTF_MODE_TRIANGLES);
    EXPECT_EQ(prim.attributes, attr) << "primitives share one vertex list";
    // An unindexed primitive has indices set to -1, which becomes a huge size_t and makes the
    // .at() in readAccessor throw.
    const auto idx = readAccessor(model, prim.indices, n);
    out.prims.emplace_back(idx.begin(), idx.end());
  }
  return out;
}

glm::mat4 nodeMatrix(const tinygltf::Node& node) {
  // glTF gives a node either a full matrix or separate parts, so a matrix settles it. Both glTF
  // and glm store columns first, so the numbers copy over without a transpose.
  if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
  glm::mat4 m(1.f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(float(node.translation[0]), float(node.translation[1]), float(node.translation[2])));
  EXPECT_TRUE(node.rotation.empty() && node.scale.empty()) << node.name << ": control points are only translated";
  return m;
}

// Global transform of every node (scene roots have the identity as parent).
std::vector<glm::mat4> globalTransforms(const tinygltf::Model& model) {
  // Sized up front, so the references passed down the walk stay valid. A node that the first scene
  // does not reach keeps the identity.
  std::vector<glm::mat4> g(model.nodes.size(), glm::mat4(1.f));
  // A std::function, because the lambda has to call itself by name. The parent's transform is
  // stored before its children are visited, since each child multiplies onto it.
  std::function<void(int, const glm::mat4&)> walk = [&](int n, const glm::mat4& parent) {
    g[size_t(n)] = parent * nodeMatrix(model.nodes[size_t(n)]);
    for (int c : model.nodes[size_t(n)].children) walk(c, g[size_t(n)]);
  };
  for (int root : model.scenes.at(0).nodes) walk(root, glm::mat4(1.f));
  return g;
}

// The list of pots is read once, before the suite's first test, and shared by the tests. An empty
// list would let the per-pot loops pass without checking anything; the manifest test is what
// demands that pots 1000 to 1005 are there.
class AssetgenPots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const auto& path : assetsOfKind("skinned_mesh")) pots_.push_back(path);
  }
  static std::vector<std::string> pots_;
};
std::vector<std::string> AssetgenPots::pots_;

TEST_F(AssetgenPots, ManifestListsThePlainPotAndTheVariants) {
  std::set<std::string> have(pots_.begin(), pots_.end());
  for (int id = 1000; id <= 1005; ++id)
    EXPECT_TRUE(have.count("meshes/pots/pot_" + std::to_string(id) + ".glb")) << id;
  const auto assets = manifestAssets();
  ASSERT_FALSE(assets.empty());
  for (const auto& a : assets) {
    const fs::path file = kAssets / a["path"].get<std::string>();
    ASSERT_TRUE(fs::exists(file)) << file;
    // Comparing the size with the manifest's byte count catches a file that was cut short or left
    // over from a run with different output.
    EXPECT_EQ(fs::file_size(file), a["bytes"].get<std::uint64_t>()) << file;
  }
}

// Welds vertices by exact position, then counts each triangle edge in its walking direction. On a
// closed, consistently wound surface every edge a to b occurs once and is matched by one b to a
// from the neighbouring triangle.
TEST_F(AssetgenPots, SurfaceIsClosedAndConsistentlyOriented) {
  for (const auto& path : pots_) {
    SCOPED_TRACE(path);
    const Mesh m = readMesh(loadGlb(kAssets / path));
    // Vertices at one position (texture seams, the logo's rim) are one point of the surface.
    std::map<std::array<float, 3>, int> weld;
    std::vector<int> id;
    // emplace keeps an existing entry, so a repeated position gets the number of its first
    // occurrence: positions A, B, A give ids 0, 1, 0.
    for (const auto& p : m.pos) id.push_back(weld.emplace(std::array<float, 3>{p.x, p.y, p.z}, int(weld.size())).first->second);
    std::map<std::pair<int, int>, int> directed;
    std::vector<bool> used(m.pos.size(), false);
    for (const auto& prim : m.prims) {
      ASSERT_EQ(prim.size() % 3, 0u);
      for (size_t t = 0; t < prim.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
          ASSERT_LT(prim[t + size_t(k)], m.pos.size());
          used[prim[t + size_t(k)]] = true;
          // Triangle 0, 1, 2 adds the edges 0 to 1, 1 to 2 and 2 to 0; the modulo closes the loop.
          // The ids are the welded ones, otherwise each texture seam would look like a hole.
          ++directed[{id[prim[t + size_t(k)]], id[prim[t + size_t((k + 1) % 3)]]}];
        }
      }
    }
    int bad = 0;
    for (const auto& [e, count] : directed) {
      auto back = directed.find({e.second, e.first});
      // Each undirected edge: two triangles, walking it in opposite directions.
      if (count != 1 || back == directed.end() || back->second != 1) ++bad;
    }
    EXPECT_EQ(bad, 0) << "edges not shared by exactly two opposite triangles";
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "vertices outside every triangle";

    // Outward: the enclosed volume (divergence theorem) is positive.
    double volume = 0;
    // Each triangle adds the signed volume of its tetrahedron with the origin, a · (b × c) / 6;
    // the corners (1,0,0), (0,1,0), (0,0,1) give 1/6. A pot turned wholly inside out passes the
    // edge check above but sums to a negative volume here.
    for (const auto& prim : m.prims)
      for (size_t t = 0; t < prim.size(); t += 3)
        volume += glm::dot(glm::dvec3(m.pos[prim[t]]), glm::cross(glm::dvec3(m.pos[prim[t + 1]]), glm::dvec3(m.pos[prim[t + 2]]))) / 6;
    EXPECT_GT(volume, 0.0);
  }
}

TEST_F(AssetgenPots, SkinHasSevenStackedControlPointsAndNormalisedWeights) {
  for (const auto& path : pots_) {
    SCOPED_TRACE(path);
    const auto model = loadGlb(kAssets / path);
    const Mesh m = readMesh(model);
    ASSERT_EQ(model.skins.size(), 1u);
    const auto& skin = model.skins[0];
    ASSERT_EQ(skin.joints.size(), 7u);
    int n = 0;
    const auto ibm = readAccessor(model, skin.inverseBindMatrices, n);
    ASSERT_EQ(n, 16);
    // Seven 4 x 4 matrices, 112 floats; the loop below takes joint j's from offset j * 16.
    ASSERT_EQ(ibm.size(), 7u * 16);
    const auto global = globalTransforms(model);
    std::vector<glm::mat4> joint(7);
    for (size_t j = 0; j < 7; ++j) {
      // Column 3 of the matrix is the translation, so g[3][1] is the joint's height. Joint 1's
      // height serves as the spacing: if it is 0.25, joint 3 must sit at 0.75.
      const glm::mat4 g = global[size_t(skin.joints[j])];
      // Base first, evenly spaced up the axis.
      EXPECT_FLOAT_EQ(g[3][0], 0.f);
      EXPECT_FLOAT_EQ(g[3][2], 0.f);
      EXPECT_NEAR(g[3][1], j * global[size_t(skin.joints[1])][3][1], 1e-5);
      joint[j] = g * glm::make_mat4(&ibm[j * 16]);
    }
    // Without this, seven joints all at height 0 would pass the even spacing check.
    EXPECT_GT(global[size_t(skin.joints[1])][3][1], 0.f);

    ASSERT_EQ(m.weights.size(), m.pos.size());
    ASSERT_EQ(m.joints.size(), m.pos.size());
    for (size_t v = 0; v < m.pos.size(); ++v) {
      const glm::vec4 w = m.weights[v];
      ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.f, 1e-5f) << "vertex " << v;
      glm::vec4 skinned(0.f);
      for (int k = 0; k < 4; ++k) {
        ASSERT_GE(w[k], 0.f);
        ASSERT_GE(m.joints[v][size_t(k)], 0);
        ASSERT_LT(m.joints[v][size_t(k)], 7);
        skinned += w[k] * (joint[size_t(m.joints[v][size_t(k)])] * glm::vec4(m.pos[v], 1.f));
      }
      // Bones at their bind pose give back the rest shape.
      ASSERT_NEAR(glm::distance(glm::vec3(skinned), m.pos[v]), 0.f, 1e-5f) << "vertex " << v;
    }
  }
}

// The game moves a vertex by its bones' x/z scale and vertical offset only.
glm::vec3 deform(const Mesh& m, size_t v, const double (&sx)[7], const double (&dy)[7]) {
  // The weights sum to 1, so all sx at 1 and all dy at 0 give back the rest shape. A vertex split
  // evenly between bones with sx 2 and 1 has its x and z multiplied by 1.5. The height never
  // depends on sx.
  double s = 0, y = 0;
  for (int k = 0; k < 4; ++k) {
    s += m.weights[v][k] * sx[m.joints[v][size_t(k)]];
    y += m.weights[v][k] * dy[m.joints[v][size_t(k)]];
  }
  return {float(m.pos[v].x * s), float(m.pos[v].y + y), float(m.pos[v].z * s)};
}

TEST_F(AssetgenPots, HeightControlStretchesTheBodyEvenlyAndBaseAndRimFollowTheirBones) {
  for (const char* name : {"meshes/pots/pot_1000.glb", "meshes/pots/pot_1005.glb"}) {
    SCOPED_TRACE(name);
    const auto model = loadGlb(kAssets / name);
    const Mesh m = readMesh(model);
    const float spacing = globalTransforms(model)[size_t(model.skins[0].joints[1])][3][1];
    // Doubling the bone spacing (control point i raised by i * spacing).
    double sx[7], dy[7];
    for (int i = 0; i < 7; ++i) {
      sx[i] = 1;
      // Bone i goes from i * spacing to twice that. A vertex weighted half and half on bones 2 and
      // 3 rises by 2.5 * spacing, so its height doubles only if it rested at 2.5 * spacing. The
      // check thus demands weights that blend linearly with height.
      dy[i] = i * spacing;
    }
    for (size_t v = 0; v < m.pos.size(); ++v) ASSERT_NEAR(deform(m, v, sx, dy).y, 2 * m.pos[v].y, 1e-4) << v;
    // Widening only the base bone moves the base underside, not the rim.
    for (int i = 0; i < 7; ++i) {
      sx[i] = i == 0 ? 2 : 1;
      dy[i] = 0;
    }
    for (size_t v = 0; v < m.pos.size(); ++v) {
      const glm::vec3 q = deform(m, v, sx, dy);
      // Doubling x exactly requires the underside to hang on bone 0 alone. Checking x is enough,
      // as deform scales x and z by the same factor.
      if (m.pos[v].y == 0.f) {
        EXPECT_NEAR(q.x, 2 * m.pos[v].x, 1e-5);
      }
      // Above control point 5 a vertex may carry no weight from the base bone.
      if (m.pos[v].y > 5 * spacing) {
        EXPECT_NEAR(q.x, m.pos[v].x, 1e-5);
      }
    }
  }
}

TEST_F(AssetgenPots, ColourBandsRunUpTheHeightAndTheLogoSitsUnderTheBase) {
  for (const auto& path : pots_) {
    SCOPED_TRACE(path);
    const auto model = loadGlb(kAssets / path);
    const Mesh m = readMesh(model);
    ASSERT_EQ(m.prims.size(), 2u) << "pot surface and logo area";
    ASSERT_FALSE(m.prims[1].empty());
    // The rim is at the top control point.
    const float rim = globalTransforms(model)[size_t(model.skins.at(0).joints.at(6))][3][1];
    std::set<std::uint32_t> logo(m.prims[1].begin(), m.prims[1].end());
    for (auto v : m.prims[0]) {
      // A vertex has one texture coordinate. The pot surface uses v as height while the logo area
      // has a layout of its own, so a shared vertex could not serve both.
      ASSERT_FALSE(logo.count(v)) << "vertex shared by the pot surface and the logo";
      // Texture v is the height: base row 0, rim row 63.
      ASSERT_NEAR(m.uv[v].y, std::clamp(m.pos[v].y / rim, 0.f, 1.f), 1e-5) << v;
      ASSERT_GE(m.uv[v].x, 0.f);
      ASSERT_LE(m.uv[v].x, 1.f);
    }
    for (auto v : logo) {
      EXPECT_EQ(m.pos[v].y, 0.f);
      EXPECT_LT(m.nrm[v].y, -0.99f);
      EXPECT_TRUE(m.uv[v].x >= 0 && m.uv[v].x <= 1 && m.uv[v].y >= 0 && m.uv[v].y <= 1);
    }
  }
}

TEST_F(AssetgenPots, OnlyCoincidentVerticesFallIntoOneSeamGroup) {
  // The seam search groups vertices closer than 0.01; only exact duplicates may meet it.
  for (const auto& path : pots_) {
    SCOPED_TRACE(path);
    const Mesh m = readMesh(loadGlb(kAssets / path));
    // Sorts vertices into cubes of side 0.01, so that near pairs are found without comparing every
    // vertex with every other. floor, unlike a plain cast, sends -0.005 to cell -1 instead of 0.
    std::map<std::array<long, 3>, std::vector<size_t>> cells;
    for (size_t i = 0; i < m.pos.size(); ++i)
      cells[{long(std::floor(m.pos[i].x / 0.01f)), long(std::floor(m.pos[i].y / 0.01f)), long(std::floor(m.pos[i].z / 0.01f))}]
          .push_back(i);
    size_t duplicates = 0;
    for (const auto& [c, members] : cells) {
      // Two close points can lie on either side of a cell border, as 0.0099 and 0.0101 do, so the
      // neighbouring cells are searched as well as the cell itself.
      for (long dx = -1; dx <= 1; ++dx)
        for (long dy = -1; dy <= 1; ++dy)
          for (long dz = -1; dz <= 1; ++dz) {
            auto it = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
            if (it == cells.end()) continue;
            for (size_t a : members)
              for (size_t b : it->second) {
                // Each pair turns up from both of its ends; requiring a < b keeps one of them and
                // drops a vertex paired with itself.
                if (a >= b || glm::distance(m.pos[a], m.pos[b]) >= 0.01f) continue;
                ASSERT_EQ(m.pos[a], m.pos[b]) << a << " and " << b;
                ++duplicates;
              }
          }
    }
    EXPECT_GT(duplicates, 0u) << "the texture seam duplicates vertices";
  }
}

TEST(AssetgenMeshes, LoadWithNormalsAndTextureCoordinates) {
  const std::set<std::string> expected = {"meshes/wheel_head.glb", "meshes/wheel_body.glb", "meshes/room.glb",
                                          "meshes/shadow_disc.glb"};
  std::set<std::string> have;
  for (const auto& path : assetsOfKind("mesh")) {
    SCOPED_TRACE(path);
    have.insert(path);
    const auto model = loadGlb(kAssets / path);
    const Mesh m = readMesh(model);
    ASSERT_FALSE(m.pos.empty());
    ASSERT_EQ(m.nrm.size(), m.pos.size());
    ASSERT_EQ(m.uv.size(), m.pos.size());
    for (const auto& n : m.nrm) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
    for (const auto& prim : m.prims)
      for (auto i : prim) ASSERT_LT(i, m.pos.size());
  }
  // Further meshes may be listed; only these four must be.
  for (const auto& e : expected) EXPECT_TRUE(have.count(e)) << e;
}

struct Rgba {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
};

// Returns an empty 0 x 0 image on any failure, so callers notice through the size checks and must
// make them before indexing px.
Rgba readPng(const fs::path& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_file(&img, path.string().c_str())) return out;
  // Set between the two read calls, this makes libpng convert whatever the file holds to four
  // 8-bit channels. The buffer size and the * 4 + 3 alpha lookups in the shadow test rest on it.
  img.format = PNG_FORMAT_RGBA;
  out.w = int(img.width);
  out.h = int(img.height);
  out.px.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) out = {};
  return out;
}

TEST(AssetgenTextures, DecodeAtTheirListedSizesAndTheShadowFadesOutAtTheBorder) {
  const auto assets = manifestAssets();
  for (const auto& a : assets) {
    if (a["kind"] != "texture") continue;
    SCOPED_TRACE(a["path"].get<std::string>());
    const Rgba img = readPng(kAssets / a["path"].get<std::string>());
    EXPECT_EQ(img.w, a["info"]["width"].get<int>());
    EXPECT_EQ(img.h, a["info"]["height"].get<int>());
  }
  const Rgba s = readPng(kAssets / "textures/shadow.png");
  ASSERT_GT(s.w, 0);
  int border_max = 0;
  // One loop covers all four borders: y * w + i walks the top and bottom rows, and the swapped i *
  // w + y walks the left and right columns. The swap relies on the image being square. With w = 4,
  // i = 1 and y = 3, the alpha bytes read are 55 and 31.
  for (int i = 0; i < s.w; ++i)
    for (int y : {0, s.h - 1}) border_max = std::max({border_max, int(s.px[size_t((y * s.w + i) * 4 + 3)]),
                                                      int(s.px[size_t((i * s.w + y) * 4 + 3)])});
  EXPECT_EQ(border_max, 0) << "clamped sampling must leave no shadow outside the quad";
  EXPECT_GT(s.px[size_t(((s.h / 2) * s.w + s.w / 2) * 4 + 3)], 128);
}

// Runs the generator again into a temporary folder and compares each listed asset byte for byte
// with the one in the build tree.
TEST(AssetgenGenerator, WritesTheSameBytesOnEveryRun) {
  glz::test::TempDir dir;
  const std::string cmd = std::string("\"") + GLZ_ASSETGEN + "\" --quiet --out \"" + dir.path().string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  size_t compared = 0;
  const auto assets = manifestAssets();
  for (const auto& a : assets) {
    const std::string rel = a["path"];
    auto slurp = [](const fs::path& p) {
      // Binary mode keeps line-ending translation out of the comparison. A file that cannot be
      // opened reads as an empty string, so an asset the second run did not write differs from its
      // non-empty counterpart.
      std::ifstream in(p, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(slurp(kAssets / rel), slurp(dir.path() / rel)) << rel;
    ++compared;
  }
  // Keeps the test from passing on an empty or unreadable manifest, where nothing would have been
  // compared.
  EXPECT_GT(compared, 10u);
}

}  // namespace
