// The spline path: positions at relative distances on known paths, the
// tangents of a two-node path, the ribbon's counts and texture areas, and
// the rider's pace, wrap and facing.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "support/test_world.h"
#include "toolkit/qnt_rns.h"
#include "toolkit/qnt_rns_rider.h"

namespace glz::test {
namespace {

using Spline = WorldTest;

// A path object at `origin` with one child per node.
QNT_RNS& path(std::initializer_list<Vector3> nodes, Vector3 origin = {0, 0, 0}, int smooth = 0) {
  GameObject& obj = GameObject::create("Path");
  obj.transform().setPosition(origin);
  for (const Vector3& n : nodes) {
    GameObject& child = GameObject::create("Node", &obj.transform());
    child.transform().setPosition(n);
  }
  auto& rns = obj.addComponent<QNT_RNS>();
  rns._SmoothIterations = smooth;
  rns.Init();
  return rns;
}

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Spline, StraightEvenPathIsWalkedByDistanceAndClampsAtItsEnds) {
  for (int smooth : {0, 3}) {
    QNT_RNS& rns = path({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {0, 0, 0}, smooth);
    EXPECT_FLOAT_EQ(rns.MaxDistance(), 4);
    expectNear(rns.GetPosition(0), {0, 0, 0});
    expectNear(rns.GetPosition(1), {4, 0, 0});
    expectNear(rns.GetPosition(-0.5f), {0, 0, 0});
    expectNear(rns.GetPosition(1.5f), {4, 0, 0});
    expectNear(rns.GetPosition(0.5f), {2, 0, 0});
    // On a straight, evenly spaced path the tangents are equal and the
    // cubic is the straight line at even speed.
    for (float t : {0.1f, 0.25f, 0.6f, 0.75f, 0.9f}) expectNear(rns.GetPosition(t), {4 * t, 0, 0}, 1e-3f);
  }
}

TEST_F(Spline, CurvedPathPassesThroughEveryNodeAtItsChordShare) {
  QNT_RNS& rns = path({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {0, 2, 4}}, {0, 0, 0}, 2);
  const float total = 3 + 4 + std::sqrt(13.0f);
  EXPECT_NEAR(rns.MaxDistance(), total, 1e-5f);
  expectNear(rns.GetPosition(3 / total), {3, 0, 0});
  expectNear(rns.GetPosition(7 / total), {3, 0, 4});
  // Between nodes the curve leaves the chord (it is rounded), but stays near.
  const Vector3 mid = rns.GetPosition(5 / total);
  EXPECT_GT(glm::length(mid - Vector3(3, 0, 2)), 1e-3f);
  EXPECT_LT(glm::length(mid - Vector3(3, 0, 2)), 1.0f);
}

TEST_F(Spline, TwoNodesTakeTheirTangentsFromTheEndRulesAlone) {
  QNT_RNS& rns = path({{1, 0, 0}, {1, 0, 4}});
  ASSERT_EQ(rns.nodeCount, 2);
  // Start: (3 u - 0) / 2; end: (3 u - start) / 2, with u the unit chord.
  expectNear(rns.m_Nodes[0].velocity, {0, 0, 1.5f});
  expectNear(rns.m_Nodes[1].velocity, {0, 0, 0.75f});
  const Vector3 half = rns.GetPosition(0.5f);
  expectNear(half, rns.GetPositionOnCubic(rns.m_Nodes[0], 0.5f));
  expectNear(half, rns.GetPositionOnCubic({1, 0, 0}, {1, 0, 4}, {0, 0, 6}, {0, 0, 3}, 0.5f));
  // h00 + h01 = 1 at 0.5, plus (h10 v0 + h11 v1) L = (0.125 × 1.5 − 0.125 × 0.75) × 4.
  expectNear(half, {1, 0, 2.375f});
}

TEST_F(Spline, DegeneratePathsGiveNodesNotNumbersThatAreNot) {
  QNT_RNS& single = path({{5, 1, 0}});
  expectNear(single.GetPosition(0.5f), {5, 1, 0});
  QNT_RNS& none = path({}, {7, 0, 0});
  expectNear(none.GetPosition(0.5f), {7, 0, 0});
  EXPECT_EQ(none.Generate(0, 0.1f, 0.1f, {0, 0, 1, 1}, {0, 0, 1, 1}), nullptr);
  // Two children at one place: the path stays finite.
  QNT_RNS& twin = path({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, {0, 0, 0}, 2);
  for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
    const Vector3 p = twin.GetPosition(t);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t;
  }
}

TEST_F(Spline, RibbonHasFourVerticesAndTwoTrianglesPerSegment) {
  QNT_RNS& rns = path({{0, 0, 0}, {0, 0, 1.05f}}, {1, 0, 0});
  rns._TextureMapping = ERNSMapping::SECTIONS;
  const Vector4 line{0, 0, 0.5f, 1}, dot{0.5f, 0, 0.5f, 1};
  auto mesh = rns.Generate(3, 0.2f, 0.1f, line, dot);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, "RNS Mesh");
  EXPECT_EQ(mesh->vertices.size(), 40u);
  EXPECT_EQ(mesh->uv.size(), 40u);
  ASSERT_EQ(mesh->subMeshes.size(), 1u);
  EXPECT_EQ(mesh->triangles().size(), 60u);
  for (int g = 0; g < 10; ++g) {
    const bool marked = g % 3 == 0;
    EXPECT_FLOAT_EQ(mesh->uv[size_t(g) * 4].x, marked ? 0.5f : 0.0f) << g;
    EXPECT_FLOAT_EQ(mesh->uv[size_t(g) * 4 + 3].x, marked ? 1.0f : 0.5f) << g;
  }
  const std::vector<uint32_t> first{0, 3, 1, 2, 3, 0};
  EXPECT_EQ(std::vector<uint32_t>(mesh->triangles().begin(), mesh->triangles().begin() + 6), first);
  // In the path object's space, 0.2 wide across the path (along x here), and
  // every segment starts where the previous one ended.
  expectNear(mesh->vertices[0], {-1.1f, 0, 0});
  expectNear(mesh->vertices[1], {-0.9f, 0, 0});
  for (size_t g = 1; g < 10; ++g) {
    EXPECT_EQ(mesh->vertices[g * 4], mesh->vertices[g * 4 - 2]);
    EXPECT_EQ(mesh->vertices[g * 4 + 1], mesh->vertices[g * 4 - 1]);
  }
  expectNear((mesh->vertices[38] + mesh->vertices[39]) * 0.5f, {-1, 0, 1.05f}, 1e-3f);

  rns._TextureMapping = ERNSMapping::CONTINUOUS;
  mesh = rns.Generate(3, 0.2f, 0.1f, line, dot);
  EXPECT_FLOAT_EQ(mesh->uv[4 * 4 + 2].y, 0.5f);
  EXPECT_FLOAT_EQ(mesh->uv[39].y, 1.0f);
}

TEST_F(Spline, GenerateMeshNeedsAMeshFilter) {
  QNT_RNS& rns = path({{0, 0, 0}, {0, 0, 1}});
  rns.GenerateMesh();
  EXPECT_TRUE(log->contains("Add MeshFilter component"));
  auto& filter = rns.gameObject().addComponent<MeshFilter>();
  rns.GenerateMesh();
  ASSERT_TRUE(filter.sharedMesh);
  EXPECT_EQ(filter.sharedMesh->vertices.size(), 40u);
}

TEST_F(Spline, RiderFollowsItsCurveWrapsPastTwoAndFacesItsTravel) {
  QNT_RNS& rns = path({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
  GameObject& bird = GameObject::create("Bird");
  auto& rider = bird.addComponent<QNT_RNSRider>();
  rider._Spline = &rns;
  rider._LookAlongPath = true;
  rider._PositionCurve = AnimationCurve::linear(0, 0, 1, 1);
  rider.Play();
  frames(1, 0.25f);
  EXPECT_NEAR(rider.m_fCurrentRelativePosition, 0.25f, 1e-6f);
  expectNear(bird.transform().position(), {1, 0, 0}, 1e-3f);
  frames(1, 0.25f);
  expectNear(bird.transform().position(), {2, 0, 0}, 1e-3f);
  expectNear(bird.transform().forward(), {1, 0, 0}, 1e-4f);  // forward (-Z) turned along +x

  // The curve shapes the pace: this one eases in, so a quarter of the time
  // covers less than a quarter of the way.
  rider._PositionCurve = AnimationCurve::fromEase(Ease::QuadIn);
  rider.m_fCurrentRelativePosition = 0;
  frames(1, 0.25f);
  EXPECT_LT(bird.transform().position().x, 1.0f);

  rider._PositionCurve = {};
  rider.m_fCurrentRelativePosition = 0.25f;
  for (int i = 0; i < 7; ++i) frames(1, 0.25f);  // 0.25 + 1.75
  EXPECT_NEAR(rider.m_fCurrentRelativePosition, 2.0f, 1e-5f);
  frames(1, 0.0625f);
  EXPECT_NEAR(rider.m_fCurrentRelativePosition, 0.0625f, 1e-5f);

  rider.Pause();
  frames(3, 0.25f);
  EXPECT_NEAR(rider.m_fCurrentRelativePosition, 0.0625f, 1e-5f);
  rider.Play();
  frames(1, 0.25f);
  EXPECT_NEAR(rider.m_fCurrentRelativePosition, 0.3125f, 1e-5f);
  rider.Stop();
  EXPECT_FALSE(rider.enabled());
  rider.Play();
  EXPECT_EQ(rider.m_EState, ERNSRiderState::PLAYING);
  EXPECT_EQ(rider.m_fCurrentRelativePosition, 0.0f);
}

TEST_F(Spline, RiderWithoutAPathSaysSo) {
  GameObject::create("Lost Leaf").addComponent<QNT_RNSRider>();
  frames(1);
  EXPECT_TRUE(log->contains("Nie przypisano Ĺ›cieĹĽki RNS do obiektu Lost Leaf"));
}

}  // namespace
}  // namespace glz::test
