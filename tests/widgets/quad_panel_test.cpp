// The fadeable quad and the nine-slice panel: where each anchor puts the
// block, how texture regions are flipped into v-up coordinates, the alpha
// threshold of fades, and the panel's vertex grid.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "support/test_world.h"
#include "widgets/bordered_gui.h"
#include "widgets/fast_gui_texture.h"

namespace glz::test {
namespace {

using WidgetsQuad = WorldTest;

// Checks what two GUI components write into their meshes: vertex positions, texture coordinates,
// colours, normals and triangle indices. Most tests build a component on a fresh GameObject, set
// its public fields, call one update method and read back newVertices or the mesh. The anchor
// tests share one table of cases and one checker, which compare the bounding box of the vertices
// with the requested position and size. Fields keep their values between updates, and the anchor
// and fade tests build on that from one step to the next.
Bounds boxOf(const std::vector<Vector3>& v) {
  Bounds b;
  // Growing from the first vertex keeps the origin out of the box when the block lies away from
  // it. The vector must not be empty.
  b.setMinMax(v[0], v[0]);
  for (const Vector3& p : v) b.encapsulate(p);
  return b;
}

struct AnchorCase {
  eZaczepienie anchor;
  Vector2 corner;  // which corner of the block sits at Pozycja: 0 = min, 1 = max, 0.5 = middle
};

const AnchorCase kAnchors[] = {
    {eZaczepienie::LewyGorny, {0, 1}},  {eZaczepienie::PrawyGorny, {1, 1}}, {eZaczepienie::LewyDolny, {0, 0}},
    {eZaczepienie::PrawyDolny, {1, 0}}, {eZaczepienie::Center, {0.5f, 0.5f}},
};

void expectAnchored(const Bounds& b, const AnchorCase& c, Vector2 pos, Vector2 size) {
  // Walks from the minimum corner by the corner fraction of the size. For corner (1, 0), position
  // (1, 2) and size (4, 3) the box must span x from -3 to 1 and y from 2 to 5.
  const Vector3 at = b.min() + b.size * Vector3(c.corner, 0);
  EXPECT_NEAR(at.x, pos.x, 1e-5f) << int(c.anchor);
  EXPECT_NEAR(at.y, pos.y, 1e-5f) << int(c.anchor);
  EXPECT_NEAR(b.size.x, size.x, 1e-5f);
  EXPECT_NEAR(b.size.y, size.y, 1e-5f);
}

TEST_F(WidgetsQuad, EachAnchorPutsItsCornerAtThePosition) {
  auto& quad = GameObject::create("Quad").addComponent<FastGUITextureC>();
  const Vector2 pos{1, 2}, size{4, 3};
  for (const AnchorCase& c : kAnchors) {
    quad.Zaczepienie = c.anchor;
    quad.Pozycja = pos;
    quad.Wymiary = size;
    quad.UpdateSize();
    expectAnchored(boxOf(quad.newVertices), c, pos, size);
    expectAnchored(quad.mesh->bounds, c, pos, size);
  }
  // Vertex 0 is the top-left corner, going clockwise; triangles (0, 1, 3), (1, 2, 3).
  quad.Zaczepienie = eZaczepienie::LewyGorny;
  // Position and size still hold the loop's values, so the block spans x from 1 to 5 and y from 2
  // down to -1.
  quad.UpdateSize();
  EXPECT_EQ(quad.newVertices[0], Vector3(1, 2, 0));
  EXPECT_EQ(quad.newVertices[2], Vector3(5, -1, 0));
  EXPECT_EQ(quad.mesh->triangles(), (std::vector<uint32_t>{0, 1, 3, 1, 2, 3}));
}

TEST_F(WidgetsQuad, TextureRegionIsMeasuredFromTheTopLeftAndFlipped) {
  auto& quad = GameObject::create("Quad").addComponent<FastGUITextureC>();
  quad.UvStart = {0.25f, 0.1f};
  quad.UvEnd = {0.5f, 0.3f};
  quad.UpdateUVs();
  const std::vector<Vector2> expected = {{0.25f, 0.9f}, {0.5f, 0.9f}, {0.5f, 0.7f}, {0.25f, 0.7f}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(quad.mesh->uv[i].x, expected[i].x, 1e-6f) << i;
    EXPECT_NEAR(quad.mesh->uv[i].y, expected[i].y, 1e-6f) << i;
  }
}

TEST_F(WidgetsQuad, FadesIgnoreChangesWithinOneHundredth) {
  auto& quad = GameObject::create("Quad").addComponent<FastGUITextureC>();
  ASSERT_FLOAT_EQ(quad._alpha, 1);  // built opaque
  struct Step {
    float value, expectedAlpha;
  } steps[] = {{0.995f, 1}, {0.5f, 0.5f}, {0.505f, 0.5f}, {0.489f, 0.489f}, {0, 0}};
  for (const Step& s : steps) {
    const uint64_t before = quad.mesh->version();
    quad.UpdateColors(s.value);
    EXPECT_FLOAT_EQ(quad._alpha, s.expectedAlpha) << s.value;
    EXPECT_EQ(quad.mesh->version() != before, s.value == s.expectedAlpha) << "mesh touched only on a change";
    for (const Color& c : quad.mesh->colors) EXPECT_EQ(c, Color(1, 1, 1, s.expectedAlpha));
  }
}

TEST_F(WidgetsQuad, SharedMeshOfTheFilterIsLeftAlone) {
  GameObject& o = GameObject::create("Quad");
  auto shared = std::make_shared<Mesh>();
  shared->vertices = {{9, 9, 9}};
  // The filter gets its mesh before the quad component is added, so the test sees whether the
  // component writes into a mesh it finds there.
  o.addComponent<MeshFilter>().sharedMesh = shared;
  auto& quad = o.addComponent<FastGUITextureC>();
  EXPECT_NE(quad.mesh, shared);
  EXPECT_EQ(shared->vertices.size(), 1u);
  EXPECT_EQ(quad.mesh->vertexCount(), 4u);
}

TEST_F(WidgetsQuad, PanelIsAFourByFourGridHangingFromItsTop) {
  auto& panel = GameObject::create("Panel").addComponent<BorderedGUI>();
  panel.Wymiary = {4, 2};
  panel.BorderWidth = {0.5f, 0.25f};
  panel.UvStart = {0.1f, 0.2f};
  panel.UvWidth = {0.6f, 0.5f};
  panel.BorderWidthUV = {0.1f, 0.05f};
  panel.Pozycja = {10, 20};
  panel.Build();
  const Mesh& m = *panel.mesh;
  ASSERT_EQ(m.vertexCount(), 16u);
  ASSERT_EQ(m.normals.size(), 16u);
  ASSERT_EQ(m.triangles().size(), 54u);
  // The outer lines are the panel's edges and the inner ones lie a border inside: 10 + 0.5 and 14
  // - 0.5 across, 20 - 0.25 and 18 + 0.25 down.
  const float xs[] = {10, 10.5f, 13.5f, 14}, ys[] = {20, 19.75f, 18.25f, 18};
  const float us[] = {0.1f, 0.2f, 0.6f, 0.7f}, vs[] = {0.8f, 0.75f, 0.35f, 0.3f};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const size_t i = size_t(row * 4 + col);
      EXPECT_NEAR(m.vertices[i].x, xs[col], 1e-5f) << i;
      EXPECT_NEAR(m.vertices[i].y, ys[row], 1e-5f) << i;
      EXPECT_NEAR(m.uv[i].x, us[col], 1e-5f) << i;
      EXPECT_NEAR(m.uv[i].y, vs[row], 1e-5f) << i;  // the picture's top row is the panel's top
      EXPECT_EQ(m.colors[i], Color::white());
      EXPECT_EQ(m.normals[i], Vector3(0));
    }
  // The first quad of each row, then the three of the middle row.
  const std::vector<uint32_t>& t = m.triangles();
  EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + 6), (std::vector<uint32_t>{0, 5, 1, 0, 4, 5}));
  // Indices come six to a cell and three cells to a row, so the middle row begins at index 18.
  EXPECT_EQ(std::vector<uint32_t>(t.begin() + 18, t.begin() + 24), (std::vector<uint32_t>{4, 9, 5, 4, 8, 9}));
  EXPECT_EQ(std::vector<uint32_t>(t.end() - 6, t.end()), (std::vector<uint32_t>{10, 15, 11, 10, 14, 15}));
}

TEST_F(WidgetsQuad, PanelAnchorsMatchTheQuads) {
  auto& panel = GameObject::create("Panel").addComponent<BorderedGUI>();
  const Vector2 pos{-1, 3}, size{5, 2};
  for (const AnchorCase& c : kAnchors) {
    panel.Zaczepienie = c.anchor;
    panel.Pozycja = pos;
    panel.Wymiary = size;
    panel.UpdateSize();
    expectAnchored(boxOf(panel.newVertices), c, pos, size);
  }
}

TEST_F(WidgetsQuad, BorderWiderThanHalfThePanelDoesNotFoldTheGrid) {
  auto& panel = GameObject::create("Panel").addComponent<BorderedGUI>();
  // Two borders need 1.6 by 0.6 on a panel of 1 by 0.4. Grid lines may coincide but must not
  // change order.
  panel.Wymiary = {1, 0.4f};
  panel.BorderWidth = {0.8f, 0.3f};
  panel.UpdateSize();
  for (int row = 0; row < 4; ++row)
    for (int col = 1; col < 4; ++col) {
      EXPECT_LE(panel.newVertices[size_t(row * 4 + col - 1)].x, panel.newVertices[size_t(row * 4 + col)].x);
      EXPECT_GE(panel.newVertices[size_t((col - 1) * 4 + row)].y, panel.newVertices[size_t(col * 4 + row)].y);
    }
}

}  // namespace
}  // namespace glz::test
