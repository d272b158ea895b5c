/*
 * Poses the bones of small generated pots and checks the vertices, normals and bounds that
 * SkinnedMesh computes from them. The fixture rigs a mesh and attaches it; a test then moves
 * bones, calls Init() and Freeze(), and reads the result at once. Running frames instead lets the
 * background pass and the blending of normals work step by step, so several tests depend on exact
 * frame counts. The seam list is tested both through the component and, at the end, by calling
 * computeSzew on plain lists of points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "decoration/materialy_ornament.h"
#include "pot/skinned_mesh.h"
#include "pot_fixtures.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off.
void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class SkinnedMeshTest : public WorldTest {
protected:
  // A started SkinnedMesh on a lathe pot rigged with seven bones.
  SkinnedMesh& make(std::shared_ptr<Mesh> m, float spacing = 0.45f) {
    // makeRig writes the bind poses into the mesh, so it runs before the mesh is handed over. The
    // component is started while it has no mesh or bones yet; Init() is left to the test, which
    // can pose the bones or set Szew first.
    asset = std::move(m);
    rig = makeRig(*asset, 7, spacing);
    pot = &rig.root->addComponent<SkinnedMesh>();
    frames(1);  // start
    pot->sharedMesh = asset;
    pot->bones = rig.bones;
    return *pot;
  }
  // Eleven rings 0.27 apart span 2.7, the same as the six gaps of 0.45 between seven bones. Each
  // ring has 21 vertices, which is where the 21 in later indices comes from.
  SkinnedMesh& makeLathePot() { return make(makeLathe(20, 11, 0, 0.27f, 1, 7)); }

  std::shared_ptr<Mesh> asset;
  Rig rig;
  SkinnedMesh* pot = nullptr;
};

TEST_F(SkinnedMeshTest, BonesAtTheirBindPosesReproduceTheRestShape) {
  SkinnedMesh& sm = makeLathePot();
  sm.Init();
  sm.Freeze();
  frames(3);
  ASSERT_EQ(sm.output_mesh->vertices.size(), asset->vertices.size());
  for (size_t v = 0; v < asset->vertices.size(); ++v) expectNear(sm.output_mesh->vertices[v], asset->vertices[v]);
  EXPECT_NE(sm.output_mesh, asset) << "the asset itself is never written";
  EXPECT_TRUE(sm.output_mesh->dynamic);
}

// One pose of a single bone and its expected effect. `factor` is no plain scale: x and z multiply,
// y is added.
struct BoneCase {
  const char* what;
  Vector3 scale;
  Vector3 offset;  // added to the bone's rest position
  Vector3 factor;  // expected (x, z) factors and y lift: (fx, dy, fz)
};

class SingleBone : public SkinnedMeshTest, public ::testing::WithParamInterface<BoneCase> {};

TEST_P(SingleBone, VertexFollowsItsOneBone) {
  const BoneCase& c = GetParam();
  // One ring weighted fully to bone 3.
  auto m = makeLathe(8, 2, 1.0f, 0.2f, 0.5f, 7);
  // With the whole weight on one bone nothing is mixed in from its neighbours, so the expected
  // position follows from that bone alone.
  for (auto& w : m->boneWeights) {
    w.boneIndex = {3, 0, 0, 0};
    w.weight = {1, 0, 0, 0};
  }
  SkinnedMesh& sm = make(m);
  Transform& bone = *rig.bones[3];
  bone.setLocalScale(c.scale);
  bone.setLocalPosition(bone.localPosition() + c.offset);
  sm.Init();
  sm.Freeze();
  for (size_t v = 0; v < asset->vertices.size(); ++v) {
    const Vector3& p = asset->vertices[v];
    // In the first case the vertex (0.5, 1, 0) must land on (1, 1.1, 0): x doubled by the scale, y
    // raised by the offset. The last case moves the bone sideways and expects every vertex to stay
    // where it was.
    expectNear(sm.output_mesh->vertices[v], {p.x * c.factor.x, p.y + c.factor.y, p.z * c.factor.z});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleBone,
                         ::testing::Values(BoneCase{"wider in x, lifted", {2, 1, 1}, {0, 0.1f, 0}, {2, 0.1f, 1}},
                                           BoneCase{"narrower in z", {1, 1, 0.5f}, {0, 0, 0}, {1, 0, 0.5f}},
                                           BoneCase{"horizontal move has no effect", {1, 1, 1}, {0.4f, 0, -0.3f},
                                                    {1, 0, 1}}));

TEST_F(SkinnedMeshTest, MovementUpToTheThresholdChangesNothingWhileBlendingCountsDown) {
  SkinnedMesh& sm = makeLathePot();
  sm.Init();
  sm.Freeze();
  // Lets blending left from the start run out, so that the timer read below belongs to the next
  // move alone.
  frames(40);
  rig.bones[2]->setLocalScale({1.5f, 1, 1.5f});
  // The new target takes five frames for this mesh: one to see the move, three batches and one to
  // finish. The sixth is the first sure to blend toward it. The timer is set and counted down in
  // the same frame, hence six less.
  frames(6);  // the background pass has delivered new normals and blending runs
  EXPECT_EQ(sm.normal_adjust_timer, SkinnedMesh::kBlendFrames - 6);
  const auto before = sm.output_mesh->vertices;
  const auto normalsBefore = sm.normals;
  const auto version = sm.output_mesh->version();

  // 0.0009 in total, split over two bones.
  rig.bones[4]->setLocalPosition(rig.bones[4]->localPosition() + Vector3(0, 0.0005f, 0));
  rig.bones[5]->setLocalScale({1.0004f, 1, 1});
  frames(1);
  EXPECT_EQ(sm.output_mesh->vertices, before);
  EXPECT_EQ(sm.normal_adjust_timer, SkinnedMesh::kBlendFrames - 7);
  EXPECT_NE(sm.normals, normalsBefore) << "normals still blend toward the target";
  EXPECT_GT(sm.output_mesh->version(), version) << "the blended normals are shown";

  // A move of 0.01 is over the threshold: the vertices change and the countdown starts again,
  // showing one less than kBlendFrames after a single frame.
  rig.bones[4]->setLocalPosition(rig.bones[4]->localPosition() + Vector3(0, 0.01f, 0));
  frames(1);
  EXPECT_NE(sm.output_mesh->vertices, before);
  EXPECT_EQ(sm.normal_adjust_timer, SkinnedMesh::kBlendFrames - 1);
}

// Without the first_time case the pot would appear with old normals and blend to the right ones.
// The index 5 * 21 + 5 is ring 5, vertex 5 of 20 segments, a quarter turn; there an ellipse's
// normal lies along the axis whatever its two radii.
TEST_F(SkinnedMeshTest, FirstFreezeAfterInitShowsFinalNormalsAtOnce) {
  SkinnedMesh& sm = makeLathePot();
  for (auto* b : rig.bones) b->setLocalScale({1.3f, 1, 0.8f});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    sm.Init();  // a second Init starts over, also for bones that did not move
    EXPECT_TRUE(sm.first_time);
    sm.Freeze();
    EXPECT_FALSE(sm.first_time);
    EXPECT_EQ(sm.normal_adjust_timer, 0) << "no blending";
    EXPECT_EQ(sm.normals, sm.normals_target);
    EXPECT_EQ(sm.output_mesh->normals, sm.normals);
    // The wall of an ellipse 1.3 x 0.8: a quarter turn round, the normal is +z.
    expectNear(glm::normalize(sm.normals[5 * 21 + 5]), {0, 0, 1});
    const auto shown = sm.normals;
    frames(2);
    EXPECT_EQ(sm.normals, shown);
  }
}

TEST_F(SkinnedMeshTest, NormalsAreMeansOfUnitFaceNormals) {
  // A roof: two triangles folded 90 degrees along the edge 1-2, and vertex 4
  // that no triangle uses.
  auto m = std::make_shared<Mesh>();
  m->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {5, 5, 5}};
  m->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}};
  m->boneWeights.assign(5, BoneWeight{});
  m->name = "roof";
  // The winding sets the normals: (0, 2, 1) faces up, (0, 1, 0), and (1, 2, 3) faces (-1, 0, 0).
  // Vertices 1 and 2 belong to both, so their mean is (-0.5, 0.5, 0), shorter than a unit vector.
  m->subMeshes = {{0, 2, 1, 1, 2, 3}};
  SkinnedMesh& sm = make(m);
  sm.Init();
  EXPECT_TRUE(log->contains("SkinnedMesh: 1 vertices of roof are in no triangle; they keep their rest normals"));
  sm.Freeze();
  expectNear(sm.normals[0], {0, 1, 0});
  expectNear(sm.normals[3], {-1, 0, 0});
  expectNear(sm.normals[1], {-0.5f, 0.5f, 0});  // the mean is not normalised again
  expectNear(sm.normals[4], {0, 0, 1});         // in no triangle: the rest normal
}

TEST_F(SkinnedMeshTest, CollapsedTriangleAddsNothing) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
  m->boneWeights.assign(4, BoneWeight{});
  m->subMeshes = {{0, 2, 1, 0, 1, 3}};  // the second lies on one line
  SkinnedMesh& sm = make(m);
  sm.Init();
  sm.Freeze();
  // The collapsed triangle has no direction but still counts in the mean: (0, 1, 0) plus zero,
  // divided by two, gives 0.5. Vertex 3 is in that triangle only and must get zero, not a NaN from
  // normalising a zero vector.
  expectNear(sm.normals[0], {0, 0.5f, 0});
  expectNear(sm.normals[3], {0, 0, 0});
}

TEST_F(SkinnedMeshTest, SeamGroupsEndIdenticalAndAnOpenGroupIsLeftAsComputed) {
  SkinnedMesh& sm = makeLathePot();
  rig.bones[3]->setLocalScale({1.6f, 1, 1.2f});
  sm.Init();
  sm.Freeze();
  // Normals computed with no seam list, the baseline for the averages below. In Szew each group is
  // a run of vertex indices closed by -1.
  const auto plain = sm.normals;

  // Ring k starts at 21k; vertex 21k + 20 repeats its position.
  sm.Szew = {20, 0, -1, 41, 21, -1, 62, 42};  // the last group is not closed
  sm.Init();
  sm.Freeze();
  EXPECT_EQ(sm.normals[0], sm.normals[20]);
  EXPECT_EQ(sm.normals[21], sm.normals[41]);
  expectNear(sm.normals[0], (plain[0] + plain[20]) * 0.5f);
  EXPECT_EQ(sm.normals[42], plain[42]);
  EXPECT_EQ(sm.normals[62], plain[62]);

  // The seam list of the asset itself closes every ring; the background pass
  // averages the same way.
  sm.Szew = computeSzew(asset->vertices);
  sm.Init();
  sm.Freeze();
  // Enough frames for a background pass and the blending to finish, so both the target and the
  // shown normals can be compared.
  frames(40);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(sm.normals_target[size_t(21 * k)], sm.normals_target[size_t(21 * k + 20)]) << k;
    EXPECT_EQ(sm.normals[size_t(21 * k)], sm.normals[size_t(21 * k + 20)]) << k;
  }
}

TEST_F(SkinnedMeshTest, BoundsStartAtTheOriginAndOnlyGrow) {
  SkinnedMesh& sm = make(makeLathe(12, 4, 0.5f, 0.5f, 1, 7));
  sm.Init();
  sm.Freeze();
  sm.CalcPerfectBounds();
  // The rings run from y = 0.5 to 2.0, so a minimum of 0 can only come from the origin being
  // included.
  EXPECT_FLOAT_EQ(sm.bounds.min().y, 0);
  EXPECT_NEAR(sm.bounds.max().y, 2.0f, 1e-5f);
  EXPECT_NEAR(sm.bounds.max().x, 1.0f, 1e-5f);
  EXPECT_EQ(sm.normals, sm.normals_target) << "normals are computed at once too";

  const Bounds before = sm.bounds;
  auto small = makeLathe(12, 2, 0.6f, 0.2f, 0.3f, 7);
  // makeRig wrote bind poses into the first mesh only. The bones are the same, so the second mesh
  // needs a copy. It lies wholly inside the old bounds, which neither Init() nor the recalculation
  // may shrink.
  small->bindposes = asset->bindposes;
  sm.sharedMesh = small;
  sm.Init();
  sm.Freeze();
  sm.CalcPerfectBounds();
  EXPECT_EQ(sm.bounds.min(), before.min());
  EXPECT_EQ(sm.bounds.max(), before.max());
}

TEST_F(SkinnedMeshTest, BackgroundPassTakes150TrianglesPerFrame) {
  SkinnedMesh& sm = makeLathePot();  // 400 triangles: three batches
  // 20 segments by 10 gaps between rings, two triangles each, make 400: batches of 150, 150 and
  // 100.
  ASSERT_EQ(sm.sharedMesh->triangles().size() / 3, 400u);
  sm.Init();
  sm.Freeze();
  // Brings blending to its end first, so that any later change of the target comes from the bone
  // moved below.
  frames(40);
  ASSERT_EQ(sm.normal_adjust_timer, 0);
  const auto old = sm.normals_target;

  rig.bones[3]->setLocalScale({1.8f, 1, 1.8f});
  frames(1);  // the move is seen; the pass clears its sums
  frames(3);  // one batch per frame
  EXPECT_EQ(sm.normals_target, old);
  frames(1);  // all done: the new target
  EXPECT_NE(sm.normals_target, old);
  const auto baked = sm.normals_target;

  // Blending moves the shown normals a tenth of the way each frame.
  const auto shown = sm.normals;
  frames(1);
  for (size_t v = 0; v < shown.size(); ++v) EXPECT_EQ(sm.normals[v], glm::mix(shown[v], baked[v], 0.1f)) << v;

  // The comparison is exact, so the way triangles are split into batches may not alter the sums.
  sm.InstantBakeNormals();
  EXPECT_EQ(baked, sm.normals_target) << "the pass computes what the instant bake does";
}

TEST_F(SkinnedMeshTest, BadAssetsAreLoggedAndKeptInBounds) {
  auto m = makeLathe(6, 3, 0, 0.5f, 1, 7);
  m->boneWeights[0].boneIndex = {9, 0, 0, 0};  // past the seven bones
  m->subMeshes[0].insert(m->subMeshes[0].end(), {0, 1, 99});
  SkinnedMesh& sm = make(m);
  // Vertices 0 and 6 are the seam of the first ring of six segments. The index 1000 is skipped
  // without losing the rest of its group, which the equality of normals 0 and 6 checks below.
  sm.Szew = {0, 6, 1000, -1};
  sm.Init();
  EXPECT_TRUE(log->contains("SkinnedMesh: lathe has 1 weights on bones it does not have (7 bones); ignored"));
  EXPECT_TRUE(log->contains("SkinnedMesh: lathe has 1 triangles past its vertices; left out"));
  EXPECT_TRUE(log->contains("SkinnedMesh: the seam list of lathe names 1 vertices it does not have; skipped"));
  sm.Freeze();
  frames(30);
  EXPECT_EQ(sm.normals[0], sm.normals[6]);
  for (auto& n : sm.normals) EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));

  // Losing the mesh after a good Init() must clear `initialized`, and the frames that follow must
  // cope with having nothing to skin.
  sm.sharedMesh = nullptr;
  sm.Init();
  EXPECT_TRUE(log->contains("SkinnedMesh: Init without a pot shape asset on the renderer"));
  EXPECT_FALSE(sm.initialized);
  frames(2);
}

struct SzewCase {
  const char* what;
  std::vector<Vector3> positions;
  std::vector<int> szew;
};

class FindSzewCases : public ::testing::TestWithParam<SzewCase> {};

TEST_P(FindSzewCases, GroupsAsDesigned) {
  const SzewCase& c = GetParam();
  EXPECT_EQ(computeSzew(c.positions), c.szew);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindSzewCases,
    ::testing::Values(
        SzewCase{"lone points make no group", {{0, 0, 0}, {1, 0, 0}}, {}},
        SzewCase{"three at one point: the later ones, then the first",
                 {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}, {0.004f, 0, 0}, {9, 9, 9}},
                 {2, 3, 0, -1}},
        SzewCase{"a chain: the middle one joins both ends",
                 {{0, 0, 0}, {0.006f, 0, 0}, {0.012f, 0, 0}},
                 {1, 0, -1, 1, 2, -1}},
        SzewCase{"across a grid cell edge", {{0.0099f, 1, 1}, {0.0101f, 1, 1}}, {1, 0, -1}},
        SzewCase{"just apart", {{0, 0, 0}, {0, 0.0101f, 0}}, {}}));

}  // namespace
}  // namespace glz::test
