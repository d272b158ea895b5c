// The generated quad, the sprite sheet's clip timing and cells, and the
// texture shifter's steps and wraps.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "support/game_assets.h"
#include "support/test_world.h"
#include "toolkit/qnt_mesh_quad.h"
#include "toolkit/qnt_note.h"
#include "toolkit/qnt_sprite_animations.h"
#include "toolkit/qnt_universal_shifter.h"

namespace glz::test {
namespace {

// Runs the toolkit's quad, sprite sheet and texture shifter in one-object scenes and reads the
// outcome from the mesh, the material and the components' public fields. The sheet and shifter
// tests get their scenes from helpers that paste a JSON fragment into a fixed object and return
// raw pointers into it. Those pointers do not own anything and hold only while the object lives.
// Frame lengths are passed explicitly where timing matters, chosen so that every expected cell or
// offset can be worked out by hand.
class Toolkit : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    useGameAssets();  // the shaders
  }
};

TEST_F(Toolkit, QuadSitsOnItsAnchorFacingItsAxis) {
  auto objs = build(R"({"objects": [{"name": "Sign", "components": [
      {"type": "MeshFilter"},
      {"type": "QNT_MeshQuad", "_Axis": 5, "_Anchor": 6, "_QuadSize": [2, 1], "_UVs": [0.5, 0.25, 0.5, 0.25],
       "_AssignVertexColors": true, "_VertexColor": [1, 0, 0, 1]},
      {"type": "QNT_Note", "_Text": "the anchor is the sign's foot", "_Type": 1}]}]})");
  frames(1);
  auto* filter = objs[0]->getComponent<MeshFilter>();
  ASSERT_TRUE(filter->sharedMesh);
  const Mesh& m = *filter->sharedMesh;
  EXPECT_EQ(m.name, "QNT_QuadMesh");
  // With this axis and anchor the 2 x 1 quad spans x 0 to 2 and y 0 to 1, so its lower left corner
  // is the origin.
  EXPECT_EQ(m.vertices[0], Vector3(0, 1, 0));  // top left
  EXPECT_EQ(m.vertices[3], Vector3(2, 0, 0));  // bottom right
  // _UVs works as a corner (0.5, 0.25) and a size (0.5, 0.25): the top edge is at v 0.25 + 0.25 =
  // 0.5 and the right edge at u 0.5 + 0.5 = 1.
  EXPECT_EQ(m.uv[0], Vector2(0.5f, 0.5f));
  EXPECT_EQ(m.uv[3], Vector2(1.0f, 0.25f));
  // The triangles share the edge between vertices 1 and 2 and cross it in opposite directions, so
  // both face the same side.
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
  ASSERT_EQ(m.colors.size(), 4u);
  EXPECT_EQ(m.colors[2], Color(1, 0, 0, 1));
  EXPECT_NEAR(std::abs(m.normals[0].z), 1.0f, 1e-5f);

  // Each axis gives a quad perpendicular to it, centred on the origin.
  auto& quad = *objs[0]->getComponent<QNT_MeshQuad>();
  quad._Anchor = EMeshAnchor::CENTER;
  // Indexed by the axis value: each direction appears twice, for the two facings along it. The dot
  // product's absolute value below accepts either facing.
  const Vector3 axes[] = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
  for (int a = 0; a < 6; ++a) {
    quad._Axis = EWorldAxes(a);
    // The new axis and anchor reach the mesh through this call, as no frame runs inside the loop.
    // A flat quad has no extent along its axis, and its normal is parallel to it.
    quad.GenerateQuad();
    const Bounds& b = quad.m_Mesh->bounds;
    EXPECT_NEAR(glm::dot(b.size, axes[a]), 0.0f, 1e-6f) << a;
    EXPECT_NEAR(glm::length(b.center), 0.0f, 1e-6f) << a;
    EXPECT_NEAR(std::abs(glm::dot(quad.m_Mesh->normals[0], axes[a])), 1.0f, 1e-5f) << a;
  }
}

// A sprite sheet on a 4 × 2 atlas whose clips the test gives.
struct Sheet {
  GameObject* obj;
  QNT_SpriteAnimations* anim;
  Material* material;
};

// clips must be a complete JSON array, since it is pasted into the scene text. end selects what
// happens after the last clip: the default 2 starts again from clip 0, while SheetEndActions
// covers 0 and 1.
Sheet sheet(WorldTest&, const std::string& clips, int end = 2) {
  auto objs = buildObjectsFromJson(R"({"objects": [{"name": "Flames", "components": [
      {"type": "MeshFilter", "mesh": "builtin/quad"},
      {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent"}]},
      {"type": "QNT_SpriteAnimations", "_FramesX": 4, "_FramesY": 2, "_EndAnimAction": )" +
                      std::to_string(end) + R"(, "_Clips": )" + clips + "}]}]}",
                                   "inline.json");
  auto* renderer = objs[0]->getComponent<MeshRenderer>();
  return {objs[0], objs[0]->getComponent<QNT_SpriteAnimations>(), renderer->material(0).get()};
}

TEST_F(Toolkit, SpriteCellsAreAtlasOffsets) {
  Sheet s = sheet(*this, R"([{"_Frames": [5]}])");
  frames(1);
  // One cell of the 4 x 2 atlas: 1/4 wide and 1/2 high.
  EXPECT_EQ(s.material->mainTextureScale(), Vector2(0.25f, 0.5f));
  // Cells count along a row first: 5 is column 5 % 4 = 1 and row 5 / 4 = 1, giving (1 x 0.25, 1 x
  // 0.5).
  EXPECT_EQ(s.anim->CellOffset(5), Vector2(0.25f, 0.5f));
  EXPECT_EQ(s.anim->CellOffset(0), Vector2(0, 0));
  EXPECT_EQ(s.anim->CellOffset(7), Vector2(0.75f, 0.5f));
}

// Two loops do not show the clip twice in full. Reaching cell 2 counts as the first loop and
// passing on to cell 0 as the second, so the next step already enters clip 1.
TEST_F(Toolkit, ClipLoopsCountTheLastFrameAndItsPassing) {
  // Clip 0: cells 0, 1, 2 twice; clip 1: cell 6 once. 0.1 s per frame,
  // stepped at 0.125 s so that every frame changes one cell.
  Sheet s = sheet(*this, R"([{"_Frames": [0, 1, 2], "_MinLoops": 2, "_MaxLoops": 2, "_FrameTime": 0.1},
                             {"_Frames": [6, 7], "_MinLoops": 1, "_MaxLoops": 1, "_FrameTime": 0.1}])");
  frames(1, 0.125f);  // start; the first cell is not drawn yet
  std::vector<int> cells, clipsSeen;
  for (int i = 0; i < 7; ++i) {
    frames(1, 0.125f);
    cells.push_back(s.anim->_CurrentFrame);
    clipsSeen.push_back(s.anim->_ClipIndex);
  }
  // 1, 2, 0 in clip 0; then clip 1 from its first cell (6, 7: one loop ends
  // on reaching 7), and around to clip 0 again.
  EXPECT_EQ(cells, (std::vector<int>{1, 2, 0, 6, 7, 0, 1}));
  EXPECT_EQ(clipsSeen, (std::vector<int>{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(s.material->mainTextureOffset(), s.anim->CellOffset(1));
}

TEST_F(Toolkit, RepeatCountsComeFromTheSeededSource) {
  auto draws = [&](uint64_t seed) {
    // Seeding has to come before the sheet is built and started, because its first repeat count is
    // drawn then.
    Random::seed(seed);
    Sheet s = sheet(*this, R"([{"_Frames": [0, 1], "_MinLoops": 1, "_MaxLoops": 50}])");
    std::vector<int> loops;
    frames(1, 0.125f);
    loops.push_back(s.anim->_Clips[0]._Loops);
    // Run until the clip starts over a few times, noting each new count.
    for (int i = 0; i < 400 && loops.size() < 4; ++i) {
      // _ClipLoop falling from a non-zero value to 0 marks the clip starting over, which is when a
      // new count has been drawn. The 400 frame cap ends the search if that never happens, and the
      // size check after the runs then fails.
      const int before = s.anim->_ClipLoop;
      frames(1, 0.125f);
      if (s.anim->_ClipLoop == 0 && before != 0) loops.push_back(s.anim->_Clips[0]._Loops);
    }
    // Removes this sheet before the next run seeds the source, so it cannot take numbers from that
    // run's sequence.
    GameObject::destroy(s.obj);
    frames(1);
    return loops;
  };
  const auto a = draws(7), b = draws(7), c = draws(8);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The upper bound is exclusive here: 1 can be drawn, 50 cannot. Equal bounds still work, as the
  // clip with 2 and 2 loops shows.
  for (int n : a) EXPECT_TRUE(n >= 1 && n < 50) << n;
}

TEST_F(Toolkit, SheetEndActions) {
  // DISABLE keeps the last clip's last cell on screen.
  Sheet d = sheet(*this, R"([{"_Frames": [0, 1]}, {"_Frames": [4, 5]}])", 1);
  // 1.5 seconds, enough to play both clips to their end and then show that the end state holds.
  frames(12, 0.125f);
  EXPECT_FALSE(d.anim->enabled());
  EXPECT_EQ(d.anim->_ClipIndex, 1);
  EXPECT_EQ(d.anim->_CurrentFrame, 5);
  EXPECT_EQ(d.material->mainTextureOffset(), d.anim->CellOffset(5));
  // NOTHING goes back to the first cell and stops playing.
  Sheet n = sheet(*this, R"([{"_Frames": [0, 1]}, {"_Frames": [4, 5]}])", 0);
  frames(12, 0.125f);
  EXPECT_FALSE(n.anim->_Autoplay);
  EXPECT_EQ(n.anim->_ClipIndex, 0);
  EXPECT_EQ(n.anim->_CurrentFrame, 0);
  // No frames: a warning, nothing plays.
  Sheet e = sheet(*this, R"([{"_Frames": []}])");
  frames(3, 0.125f);
  EXPECT_TRUE(log->contains("Uzupelnij klatki animacji!"));
  // The scale is still the whole texture, so the sheet gave up before applying its cell size.
  EXPECT_EQ(e.material->mainTextureScale(), Vector2(1, 1));
}

struct Shifted {
  GameObject* obj;
  QNT_UniversalShifter* shifter;
  Material* material;
};

// shifts is pasted in as a JSON array, one entry per shift that the component carries out.
Shifted shifted(WorldTest&, const std::string& shifts) {
  auto objs = buildObjectsFromJson(R"({"objects": [{"name": "Clouds", "components": [
      {"type": "MeshFilter", "mesh": "builtin/quad"},
      {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent"}]},
      {"type": "QNT_UniversalShifter", "_Shifts": )" + shifts + "}]}]}",
                                   "inline.json");
  return {objs[0], objs[0]->getComponent<QNT_UniversalShifter>(),
          objs[0]->getComponent<MeshRenderer>()->material(0).get()};
}

TEST_F(Toolkit, ContinuousShiftMovesBySpeedTimesFrameAndWrapsKeepingItsSign) {
  Shifted f = shifted(*this, R"([{"_ShiftSpeed": [0.5, 0]}])");
  // Unlike the sheet, the shifter already moves in its first frame: 0.5 x 0.25 = 0.125.
  frames(1, 0.25f);
  EXPECT_NEAR(f.material->mainTextureOffset().x, 0.125f, 1e-6f);
  // Eight steps of 0.125 add up to 1.0 without rounding, so the test can tell reaching 1 from
  // passing it.
  frames(7, 0.25f);  // 1.0: not past it yet
  EXPECT_NEAR(f.material->mainTextureOffset().x, 1.0f, 1e-5f);
  frames(1, 0.25f);  // 1.125 wraps to 0.125
  EXPECT_NEAR(f.material->mainTextureOffset().x, 0.125f, 1e-5f);

  Shifted b = shifted(*this, R"([{"_ShiftSpeed": [0, -0.5], "_TextureChannel": "_MainTex"}])");
  // Nine steps of -0.125 make -1.125, which wraps to -0.125 and not to 0.875.
  frames(9, 0.25f);
  EXPECT_NEAR(b.material->mainTextureOffset().y, -0.125f, 1e-5f);
}

TEST_F(Toolkit, SingleShiftsMoveOnceThenTheShifterStops) {
  // A single shift moves by its whole speed, not by speed times frame time. The second entry's
  // _Shift of 1 moves the mesh's UVs, where the first moves the material's offset.
  Shifted s = shifted(*this, R"([{"_ShiftSpeed": [0.25, 0], "_SingleShift": true},
                                 {"_Shift": 1, "_ShiftSpeed": [0, 0.5], "_SingleShift": true}])");
  // Read before any frame runs, as the start value for the 0.5 expected at the end.
  const float v0 = s.obj->getComponent<MeshFilter>()->mesh()->uv[0].y;
  frames(1);
  EXPECT_TRUE(s.shifter->enabled());
  frames(1);
  EXPECT_FALSE(s.shifter->enabled());
  // Two further frames would add to both values if the stopped shifter still ran.
  frames(2);
  EXPECT_FLOAT_EQ(s.material->mainTextureOffset().x, 0.25f);
  EXPECT_FLOAT_EQ(s.obj->getComponent<MeshFilter>()->mesh()->uv[0].y, v0 + 0.5f);
}

}  // namespace
}  // namespace glz::test
