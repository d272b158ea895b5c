// glTF meshes as the asset generator writes them (built here with tinygltf's
// writer), built-in shapes, and materials shared or owned by renderers.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

// The same switches as the implementation in glz_mesh.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/core/engine.h"
#include "platform/mesh/gltf.h"
#include "platform/mesh/primitives.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// Builds a small binary glTF in memory and checks what the loader makes of it, then checks how
// renderers and scene files handle meshes and materials. addData appends each array to the model's
// one buffer and returns an accessor index, which skinnedQuadGlb stores in the primitives and the
// skin. The resulting bytes feed three tests: a full load, a damaged load, and a skinned renderer
// that looks up its bones. The material tests cover sharing against copying, defaults taken from
// the shader, and materials written inline in JSON. Tests that create objects open a World first,
// and those that read shader defaults add the assets root.
int addData(tinygltf::Model& m, const void* data, size_t bytes, int type, int comp, size_t count) {
  // Buffer 0 has to exist before the first call; nothing here creates it.
  auto& buf = m.buffers[0].data;
  while (buf.size() % 4) buf.push_back(0);
  // Taken after the padding, so each array starts at a multiple of 4, as glTF needs for floats.
  // The first index list ends at byte 166, for example, so the second one starts at 168.
  size_t at = buf.size();
  buf.resize(at + bytes);
  // The resize may have moved the storage, so the pointer is fetched again here and not kept from
  // before.
  std::memcpy(buf.data() + at, data, bytes);
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = at;
  v.byteLength = bytes;
  m.bufferViews.push_back(v);
  tinygltf::Accessor a;
  a.bufferView = int(m.bufferViews.size() - 1);
  a.type = type;
  a.componentType = comp;
  a.count = count;
  m.accessors.push_back(a);
  // Each call adds one view and one accessor, so the new accessor is the last in its list.
  return int(m.accessors.size() - 1);
}

// Two triangles sharing four skinned vertices, in two primitives, with two joints.
std::vector<uint8_t> skinnedQuadGlb() {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.buffers.emplace_back();
  float pos[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
  // Four joint indices per vertex, into skin.joints and not into the node list. Vertices 0 and 1
  // follow joint 0, vertices 2 and 3 name joint 1 first.
  uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // Each row of four adds up to 1. Vertex 2 is the blended one, half on joint 1 and half on joint
  // 0.
  float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
  uint16_t a[] = {0, 1, 2}, b[] = {0, 2, 3};
  float ibm[32] = {};
  // Two identity matrices in a row: steps of 5 hit elements 0, 5, 10 and 15, the diagonal of a 4 x
  // 4.
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) ibm[j * 16 + i * 5] = 1;
  // glTF stores matrices by column, so element 13 is column 3, row 1: the y translation.
  ibm[16 + 13] = -1;  // joint 1 sits 1 up: its inverse bind moves down
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.attributes["POSITION"] = addData(m, pos, sizeof pos, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 4);
  p.attributes["TEXCOORD_0"] = addData(m, uv, sizeof uv, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, 4);
  p.attributes["JOINTS_0"] =
      addData(m, joints, sizeof joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 4);
  p.attributes["WEIGHTS_0"] = addData(m, weights, sizeof weights, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 4);
  tinygltf::Mesh mesh;
  mesh.name = "quad";
  // push_back copies p, so only the indices change between the two primitives. Both keep the same
  // attribute accessors, and that is what lets the loader recognise shared vertices.
  p.indices = addData(m, a, sizeof a, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 3);
  mesh.primitives.push_back(p);
  p.indices = addData(m, b, sizeof b, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 3);
  mesh.primitives.push_back(p);
  // Free-form data on the mesh, expected back as JSON text in Mesh::extras.
  mesh.extras = tinygltf::Value(tinygltf::Value::Object{{"seams", tinygltf::Value(3)}});
  m.meshes.push_back(mesh);
  tinygltf::Node root, j0, j1;
  root.mesh = 0;
  root.skin = 0;
  root.children = {1, 2};
  j0.name = "Bone0";
  j1.name = "Bone1";
  j1.translation = {0, 1, 0};
  // The order fixes the node numbers: root is 0, the joints are 1 and 2. root.children,
  // skin.joints and scene.nodes refer to these numbers.
  m.nodes = {root, j0, j1};
  tinygltf::Skin skin;
  skin.joints = {1, 2};
  skin.inverseBindMatrices = addData(m, ibm, sizeof ibm, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, 2);
  m.skins.push_back(skin);
  tinygltf::Scene scene;
  scene.nodes = {0};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  // The last two arguments choose no pretty printing and the binary GLB container.
  writer.WriteGltfSceneToStream(&m, out, false, true);
  std::string s = out.str();
  return {s.begin(), s.end()};
}

TEST(RenderMeshes, GltfGivesVerticesSubMeshesAndSkin) {
  auto glb = skinnedQuadGlb();
  Mesh mesh;
  std::string error;
  ASSERT_TRUE(loadGltfFromMemory(glb.data(), glb.size(), "", mesh, &error)) << error;
  EXPECT_EQ(mesh.name, "quad");
  ASSERT_EQ(mesh.vertexCount(), 4u) << "primitives that share vertices share them here too";
  ASSERT_EQ(mesh.subMeshes.size(), 2u);
  // The indices come through unshifted because no vertices were added for the second primitive.
  // Appending its own copy of the four vertices would have turned them into 4, 6, 7.
  EXPECT_EQ(mesh.subMeshes[1], (std::vector<uint32_t>{0, 2, 3}));
  EXPECT_EQ(mesh.uv[2], Vector2(1, 1)) << "texture coordinates as stored";
  ASSERT_EQ(mesh.normals.size(), 4u) << "normals are made when the file has none";
  // The quad lies in the z = 0 plane and winds counter-clockwise, so the computed normal points
  // along +z.
  EXPECT_NEAR(mesh.normals[0].z, 1, 1e-5f);
  ASSERT_EQ(mesh.boneWeights.size(), 4u);
  EXPECT_EQ(mesh.boneWeights[2].boneIndex[0], 1);
  EXPECT_FLOAT_EQ(mesh.boneWeights[2].weight[0], 0.5f);
  EXPECT_EQ(mesh.boneNames, (std::vector<std::string>{"Bone0", "Bone1"}));
  ASSERT_EQ(mesh.bindposes.size(), 2u);
  // Read as column 3, row 1, the same element that was written at 16 + 13.
  EXPECT_FLOAT_EQ(mesh.bindposes[1][3][1], -1.0f);
  EXPECT_NEAR(mesh.bounds.max().y, 1, 1e-6f);
  EXPECT_NE(mesh.extras.find("\"seams\":3"), std::string::npos);
}

TEST(RenderMeshes, DamagedGltfIsRefusedWithAReason) {
  auto glb = skinnedQuadGlb();
  // The binary chunk comes last in a GLB, so the cut removes 40 bytes of array data while the
  // header still states the full length.
  std::vector<uint8_t> cut(glb.begin(), glb.begin() + long(glb.size() - 40));
  Mesh mesh;
  std::string error;
  EXPECT_FALSE(loadGltfFromMemory(cut.data(), cut.size(), "", mesh, &error));
  EXPECT_FALSE(error.empty());
  // A failed load must not leave a half-filled mesh behind.
  EXPECT_EQ(mesh.vertexCount(), 0u);
  // Well-formed JSON with an empty mesh list, so there is nothing to load. Only the result is
  // checked, since error still holds the text of the first failure.
  std::string junk = "{\"asset\": {\"version\": \"2.0\"}, \"meshes\": []}";
  EXPECT_FALSE(loadGltfFromMemory(reinterpret_cast<const uint8_t*>(junk.data()), junk.size(), "", mesh, &error));
}

TEST(RenderMeshes, SkinnedRendererFindsItsBonesByName) {
  World world;
  TempDir dir;
  auto glb = skinnedQuadGlb();
  auto mesh = std::make_shared<Mesh>();
  ASSERT_TRUE(loadGltfFromMemory(glb.data(), glb.size(), "", *mesh));
  GameObject& pot = GameObject::create("Pot");
  // Created in the opposite order to the mesh's bone names, so matching by child order would fail
  // the checks below.
  GameObject::create("Bone1", &pot.transform());
  GameObject::create("Bone0", &pot.transform());
  auto& skin = pot.addComponent<SkinnedMeshRenderer>();
  skin.sharedMesh = mesh;
  EXPECT_TRUE(skin.findBonesByName());
  // The order must be that of boneNames, because the vertex weights refer to bones by their index
  // in that list.
  ASSERT_EQ(skin.bones.size(), 2u);
  EXPECT_EQ(skin.bones[0]->gameObject().name(), "Bone0");
  EXPECT_EQ(skin.bones[1]->gameObject().name(), "Bone1");
}

TEST(RenderMeshes, CopiedMeshesUploadOnTheirOwn) {
  auto a = makeQuad();
  a->gpu.data = nullptr;
  Mesh b = *a;
  EXPECT_EQ(b.gpu.data, nullptr);
  EXPECT_EQ(b.vertices, a->vertices);
}

TEST(RenderMaterials, RendererMaterialIsItsOwnCopyMadeOnce) {
  World world;
  auto shared = std::make_shared<Material>("Unlit/Transparent");
  shared->setColor({1, 0, 0, 1});
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B");
  auto& ra = a.addComponent<MeshRenderer>();
  auto& rb = b.addComponent<MeshRenderer>();
  ra.setSharedMaterial(shared);
  rb.setSharedMaterial(shared);
  // The first call to material() makes the copy and puts it in the renderer's slot. Later calls
  // return the same object, so changes made through it stay with this renderer.
  auto own = ra.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra.material(), own) << "made once";
  own->setColor({0, 1, 0, 0.5f});
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(rb.sharedMaterial()->color(), Color(1, 0, 0, 1));
  EXPECT_TRUE(ra.isMaterialInstance(0));
  EXPECT_FALSE(rb.isMaterialInstance(0));
  // A new shared material replaces the copy; the next access copies that one.
  ra.setSharedMaterial(shared);
  EXPECT_FALSE(ra.isMaterialInstance(0));
  // Red and not green: the new copy is taken from the shared material, not from the earlier copy,
  // which the test changed to green.
  EXPECT_EQ(ra.material()->color(), Color(1, 0, 0, 1));
}

TEST(RenderMaterials, ShaderDefaultsQueuesAndTextureTiling) {
  Resources::addRoot(GLZ_SOURCE_DIR "/assets");
  Material pot("Bumped Specular");
  // The queue comes from the shader until setRenderQueue gives the material its own.
  EXPECT_EQ(pot.renderQueue(), 2000);
  EXPECT_NEAR(pot.getFloat("_Shininess"), 0.078f, 1e-6f) << "defaults come from the shader";
  EXPECT_NEAR(pot.getColor("_SpecColor").r, 0.5f, 1e-6f);
  Material ui("Unlit/Transparent");
  EXPECT_EQ(ui.renderQueue(), 3000);
  ui.setRenderQueue(3005);
  EXPECT_EQ(ui.renderQueue(), 3005);
  // A negative scale is legal and must be stored with its sign.
  ui.setTextureScale("_MainTex", {1, -0.5f});
  ui.setTextureOffset("_MainTex", {0, 0.5f});
  EXPECT_EQ(ui.getTextureScale("_MainTex"), Vector2(1, -0.5f));
  EXPECT_EQ(ui.getTextureOffset("_MainTex"), Vector2(0, 0.5f));
  // Copying has to carry over the tiling and the queue set by hand, not fall back to the shader's
  // 3000.
  Material copy(ui);
  EXPECT_EQ(copy.getTextureOffset("_MainTex"), Vector2(0, 0.5f));
  EXPECT_EQ(copy.renderQueue(), 3005);
}

TEST(RenderMaterials, SceneFilesDescribeMaterialsInline) {
  World world;
  Resources::addRoot(GLZ_SOURCE_DIR "/assets");
  auto roots = buildObjectsFromJson(R"({"objects": [{"name": "Q", "components": [
      {"type": "MeshFilter", "mesh": "builtin/quad"},
      {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent", "queue": 3100,
         "colors": {"_Color": "#FF000080"},
         "textures": {"_MainTex": {"path": "builtin/white", "scale": [2, 1], "offset": [0.5, 0]}}}]}]}]})",
                                    "inline.json");
  auto* r = roots[0]->getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  auto m = r->sharedMaterial();
  ASSERT_NE(m, nullptr);
  // The queue in the JSON wins over the 3000 that this shader gives by itself.
  EXPECT_EQ(m->renderQueue(), 3100);
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(m->color().a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(m->mainTextureScale(), Vector2(2, 1));
  EXPECT_NE(roots[0]->getComponent<MeshFilter>()->sharedMesh, nullptr);
  // An unknown shader name stops the whole build with an exception, so a misspelt scene file does
  // not load with a substitute.
  EXPECT_THROW(buildObjectsFromJson(R"({"objects": [{"components": [
      {"type": "MeshRenderer", "materials": [{"shader": "No Such Shader"}]}]}]})",
                                    "bad.json"),
               SceneError);
}

}  // namespace
}  // namespace glz::test
