/*
 * Exercises ray queries against a small scene of box, sphere and mesh colliders that is rebuilt
 * for each test. The fixture puts the colliders on or beside lines parallel to the z axis and
 * gives them different layers, so a test picks its target by ray origin and mask. A table covers
 * the nearest hit; the later tests cover sorted hits, a query on one collider, disabled objects,
 * mesh details and colliders built from scene data. Expected distances follow from the fixture's
 * positions and scales, so moving an object there changes numbers further down.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "support/test_world.h"

namespace glz {
namespace {

// A unit quad in the local z = 0 plane facing +z, uv 0..1.
std::shared_ptr<Mesh> quad() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Two submeshes of one triangle each, wound counter-clockwise seen from +z, which makes that
  // side the front. Hits count triangles across submeshes, so the upper left one is number 1.
  m->subMeshes = {{0, 1, 2}, {0, 2, 3}};
  return m;
}

class RaycastTest : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The flag is static and outlives a test, so each one starts from the one-sided setting.
    Physics::queriesHitBackfaces = false;
    // Made far-to-near so that the registry order is not the distance order.
    far = &box("far", {0, 0, -20}, 1);
    near = &box("near", {0, 0, -10}, 1);
    GameObject& turned = box("turned", {5, 0, -10}, 2);
    turned.transform().setLocalEulerAngles({0, 45, 0});
    turned.transform().setLocalScale({2, 1, 1});
    GameObject& ball = GameObject::create("ball");
    ball.transform().setLocalPosition({0, 5, -10});
    ball.transform().setLocalScale({1, 2, 0.5f});
    ball.setLayer(3);
    ball.addComponent<SphereCollider>().radius = 1;
    sheet = &GameObject::create("sheet");
    sheet->transform().setLocalPosition({0, -5, -10});
    sheet->transform().setLocalScale({2, 2, 1});
    sheet->setLayer(4);
    mesh = quad();
    // The collider shares the fixture's mesh, so tests can edit it afterwards. The mirror gets a
    // quad of its own and stays unaffected.
    sheet->addComponent<MeshCollider>().sharedMesh = mesh;
    GameObject& mirror = GameObject::create("mirror");
    mirror.transform().setLocalPosition({0, -15, -10});
    // A negative x scale reverses the winding in world space; the table still expects the normal
    // to be +z.
    mirror.transform().setLocalScale({-2, 2, 1});
    mirror.setLayer(4);
    mirror.addComponent<MeshCollider>().sharedMesh = quad();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early, possibly with the flag still set, so it is cleared here
    // as well.
    Physics::queriesHitBackfaces = false;
    WorldTest::TearDown();
  }

  GameObject& box(const char* name, Vector3 at, int layer) {
    GameObject& o = GameObject::create(name);
    o.transform().setLocalPosition(at);
    o.setLayer(layer);
    o.addComponent<BoxCollider>().size = {2, 2, 2};
    return o;
  }

  GameObject* far = nullptr;
  GameObject* near = nullptr;
  GameObject* sheet = nullptr;
  std::shared_ptr<Mesh> mesh;
};

TEST_F(RaycastTest, NearestHitTable) {
  const Vector3 down(0, 0, -1);
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    const char* expect;  // nullptr: no hit
    float distance;
    Vector3 normal;
  };
  const float inf = kInfiniteDistance;
  // Mask -1 has every layer bit set. Near and far are both on layer 1, so clearing that bit leaves
  // nothing on the central line. The ball's radius is 1 times its largest scale 2, hence 10 - 2 =
  // 8 through the centre and 10 - sqrt(4 - 1) when the ray passes 1 off it. For the turned box at
  // x offset 1.8, the face is met at z offset sqrt(2) - 1.8 = -0.3858, giving 10.3858.
  const Case cases[] = {
      {"front box", {0, 0, 0}, down, inf, -1, "near", 9, {0, 0, 1}},
      {"direction need not be unit", {0, 0, 0}, {0, 0, -7}, inf, -1, "near", 9, {0, 0, 1}},
      {"just short", {0, 0, 0}, down, 8.9f, -1, nullptr, 0, {}},
      {"just long enough", {0, 0, 0}, down, 9.1f, -1, "near", 9, {0, 0, 1}},
      {"layer left out", {0, 0, 0}, down, inf, ~(1 << 1), nullptr, 0, {}},
      {"only layer 1", {0, 0, 0}, down, inf, 1 << 1, "near", 9, {0, 0, 1}},
      {"starts inside the near box", {0, 0, -10}, down, inf, -1, "far", 9, {0, 0, 1}},
      {"from the side", {-10, 0, -10}, {1, 0, 0}, inf, -1, "near", 9, {-1, 0, 0}},
      {"turned box, z face", {5, 0, 0}, down, inf, -1, "turned", 10 - std::sqrt(2.0f), {0.70711f, 0, 0.70711f}},
      // Only the doubled x scale brings this ray into the turned box.
      {"turned box, scaled x", {6.8f, 0, 0}, down, inf, -1, "turned", 10.3859f, {0.70711f, 0, 0.70711f}},
      {"sphere takes the largest scale", {0, 5, 0}, down, inf, -1, "ball", 8, {0, 0, 1}},
      {"sphere grazed off-centre", {0, 6, 0}, down, inf, 1 << 3, "ball", 10 - std::sqrt(3.0f), {0, 0.5f, 0.86603f}},
      {"sphere missed", {0, 7.1f, 0}, down, inf, -1, nullptr, 0, {}},
      {"mesh front", {1, -4, 0}, down, inf, -1, "sheet", 10, {0, 0, 1}},
      {"mesh back is one-sided", {1, -4, -20}, {0, 0, 1}, inf, 1 << 4, nullptr, 0, {}},
      {"mirrored mesh still faces out", {1, -14, 0}, down, inf, -1, "mirror", 10, {0, 0, 1}},
      {"between everything", {0, 2.5f, 0}, down, inf, -1, nullptr, 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, -1, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(Ray{c.origin, c.direction}, hit, c.maxDistance, c.mask);
    EXPECT_EQ(got, c.expect != nullptr);
    // Without a hit there is no object to read, and without an expected name nothing to compare;
    // the mismatch itself is already reported above.
    if (!got || !c.expect) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3) << hit.normal.x << " " << hit.normal.y << " "
                                                            << hit.normal.z;
    // Distances are in world units along the unit direction: (0, 0, -7) still gives 9, not 9 / 7.
    Vector3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0, 1e-3);
  }
}

TEST_F(RaycastTest, AllHitsNearestFirstAndOneColliderAlone) {
  const auto& hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, -1}});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject(), near);
  EXPECT_NEAR(hits[0].distance, 9, 1e-4);
  EXPECT_EQ(hits[1].gameObject(), far);
  EXPECT_NEAR(hits[1].distance, 19, 1e-4);
  EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, -1}}, 5).empty());

  // One collider ignores what stands in front of it.
  RaycastHit hit;
  ASSERT_TRUE(far->getComponent<Collider>()->Raycast(Ray{{0, 0, 0}, {0, 0, -1}}, hit));
  EXPECT_NEAR(hit.distance, 19, 1e-4);
  EXPECT_EQ(hit.collider, far->getComponent<Collider>());
  // The far box's front face is at z = -19, so a limit of 18 ends one unit short.
  EXPECT_FALSE(far->getComponent<Collider>()->Raycast(Ray{{0, 0, 0}, {0, 0, -1}}, hit, 18));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreLeftOut) {
  Ray ray{{0, 0, 0}, {0, 0, -1}};
  RaycastHit hit;
  near->getComponent<Collider>()->setEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject(), far);
  EXPECT_FALSE(near->getComponent<Collider>()->Raycast(ray, hit));
  // Near is out through its component and far through its whole object, which leaves this line
  // empty.
  far->setActive(false);
  EXPECT_FALSE(Physics::Raycast(ray));
  near->getComponent<Collider>()->setEnabled(true);
  far->setActive(true);
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
}

TEST_F(RaycastTest, MeshHitsGiveUvTriangleAndFollowTheCurrentVertices) {
  RaycastHit hit;
  // The sheet is at y = -5 with scale 2, so local y is (-3.6 + 5) / 2 = 0.7. That is above the
  // diagonal, in triangle 1, and uv is (local + 1) / 2 = (0.75, 0.85).
  ASSERT_TRUE(Physics::Raycast(Ray{{1, -3.6f, 0}, {0, 0, -1}}, hit));  // local (0.5, 0.7)
  EXPECT_EQ(hit.triangleIndex, 1);
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, 0.85f, 1e-4);
  ASSERT_TRUE(Physics::Raycast(Ray{{1, -6, 0}, {0, 0, -1}}, hit));  // local (0.5, -0.5)
  EXPECT_EQ(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4);

  Physics::queriesHitBackfaces = true;
  ASSERT_TRUE(Physics::Raycast(Ray{{1, -4, -20}, {0, 0, 1}}, hit, kInfiniteDistance, 1 << 4));
  EXPECT_NEAR(hit.distance, 10, 1e-4);
  // A hit from behind reports the normal turned towards the ray's origin.
  EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0, 1e-4);
  Physics::queriesHitBackfaces = false;

  // The pot deforms its mesh every frame: the collider follows.
  for (Vector3& v : mesh->vertices) v.z = 2;
  // The vertices were changed in place, so the mesh has to be told. With z scale 1 the sheet now
  // lies at -10 + 2 = -8.
  mesh->markChanged();
  ASSERT_TRUE(Physics::Raycast(Ray{{1, -4, 0}, {0, 0, -1}}, hit));
  EXPECT_EQ(hit.gameObject(), sheet);
  EXPECT_NEAR(hit.distance, 8, 1e-4);
}

TEST_F(RaycastTest, BadMeshIndicesAreSkipped) {
  // Index 9 is past the four vertices. The skipped triangle keeps its number, so the intact one is
  // still 1.
  mesh->subMeshes = {{0, 1, 9}, {0, 2, 3}};
  mesh->markChanged();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray{{1, -6, 0}, {0, 0, -1}}, hit));  // the damaged triangle
  // Local (0.5, 0.5) lies on the shared diagonal, and the edge counts as part of the remaining
  // triangle.
  ASSERT_TRUE(Physics::Raycast(Ray{{1, -4, 0}, {0, 0, -1}}, hit));
  EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(RaycastTest, CollidersLoadFromSceneData) {
  build(R"({"objects": [{"name": "Button", "position": [0, 0, 50], "layer": 5,
             "components": [{"type": "BoxCollider", "center": [0, 0, 1], "size": [4, 4, 2]}]}]})");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 100}, {0, 0, -1}}, hit, kInfiniteDistance, 1 << 5));
  EXPECT_EQ(hit.gameObject()->name(), "Button");
  // The front face is at 50 + 1 + 2 / 2 = 52, and 100 - 52 = 48; ignoring the centre would give
  // 49.
  EXPECT_NEAR(hit.distance, 48, 1e-4);
}

}  // namespace
}  // namespace glz
