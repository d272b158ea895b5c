// The wheel under the finger, the print shop's ruler, the shadow control and
// the indicator triangle.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/achievement_port.h"
#include "picker/workshop.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/text/text_mesh.h"
#include "pot/linijka.h"
#include "pot/potter_wheel.h"
#include "pot/power_triangle.h"
#include "pot/shadow_control.h"
#include "pot/skinned_mesh.h"
#include "pot/wheel_control.h"

namespace glz::test {
namespace {

struct Achievements : AchievementPort {
  std::vector<std::string> submitted;
  void SubmitAchievement(std::string_view id) override { submitted.emplace_back(id); }
};

// Tests on the real scene, after the menu has been played through to the modelling page. The wheel
// is read through its instance, and touches go in as screen points computed from world points.
class Wheel : public Workshop {
protected:
  void SetUp() override {
    Workshop::SetUp();
    enterShaping();
  }
  PotterWheel& wheel() { return *PotterWheel::instance; }
  float headYaw() { return wheel().ElementObracany->transform().eulerAngles().y; }
  // Degrees the head turns in one frame, -180..180.
  float turnOfOneFrame() {
    const float before = headYaw();
    frames(1, kDt);
    // The yaw wraps at 360, so the plain difference can jump by a full turn. From 350 to 10
    // degrees: 10 - 350 + 540 = 200, less 180 gives 20. From 10 to 350 it gives -20.
    return std::fmod(headYaw() - before + 540.0f, 360.0f) - 180.0f;
  }
  // A quick swipe to the right across the front of the wheel head.
  void swipeRight() {
    const Vector2 a = screenOf({-1.5f, 0, 2.2f}), b = screenOf({1.5f, 0, 2.2f});
    Input::pointerDown(0, a);
    frames(1, kDt);
    for (int k = 1; k <= 5; ++k) {
      // Five equal steps with a frame after each, so the wheel sees a moving finger and not one
      // jump; at k = 5 the finger is exactly at b.
      Input::pointerMove(0, a + (b - a) * (float(k) / 5));
      frames(1, kDt);
    }
    Input::pointerUp(0, b);
    frames(2, kDt);
  }
};

TEST_F(Wheel, UntouchedItSettlesAtTheTargetTimes35DegreesASecond) {
  for (ToolMode mode : {ToolMode::Gniecenie, ToolMode::Malowanie, ToolMode::None}) {
    picker->ActivateMode(mode);
    // 200 frames, time for the speed to settle after the change of mode.
    run(4);
    EXPECT_EQ(wheel().Mnoznik, 1.0f);
    // At a target of 1 this is 35 * 0.02 = 0.7 degrees a frame.
    EXPECT_NEAR(turnOfOneFrame(), wheel().PredkoscObrotuTarget * 35 * kDt, 0.01f);
  }
  EXPECT_EQ(wheel().PredkoscObrotuTarget, 1.0f);
}

TEST_F(Wheel, ThreeQuickSwipesBackwardEarnTheTwistOnceAndAFingerOnThePotIsNotASwipe) {
  // It must exist before the first swipe, since the award is read from what it has collected.
  Achievements achievements;
  picker->ActivateMode(ToolMode::None);
  // A swipe takes 1 + 5 + 2 = 8 frames, so the three are over in 24, well within the wheel's twist
  // window.
  for (int k = 0; k < 3; ++k) swipeRight();
  EXPECT_EQ(achievements.submitted, std::vector<std::string>{"KVX_S04"});
  EXPECT_EQ(wheel().TwistCounter, 0);

  // Dragging across the pot is shaping, not swiping: the cover in front of
  // the wheel takes the touch.
  picker->ActivateMode(ToolMode::Gniecenie);
  const Vector2 a = screenOf({0.5f, 1.0f, 0}), b = screenOf({1.9f, 1.0f, 0});
  Input::pointerDown(0, a);
  for (int k = 1; k <= 5; ++k) {
    Input::pointerMove(0, a + (b - a) * (float(k) / 5));
    frames(1, kDt);
    // Checked after each step, because a multiplier that left 1 for a moment could be back at 1 by
    // the end of the drag.
    EXPECT_EQ(wheel().Mnoznik, 1.0f);
  }
  Input::pointerUp(0, b);
  frames(1, kDt);
}

TEST_F(Wheel, TheRulerShowsThePrintedHeightInCentimetresAndInches) {
  struct Case {
    float v;
    const char* label;
  };
  // Both numbers are rounded to the nearest whole one, the inches from the unrounded centimetres:
  // 10 / 2.54 = 3.94 shows as 4, 1 / 2.54 = 0.39 as 0, and 5.5 cm goes up to 6.
  const Case cases[] = {{8.25f, "8 cm / 3 \""}, {1.0f, "1 cm / 0 \""}, {10.0f, "10 cm / 4 \""}, {5.5f, "6 cm / 2 \""},
                        {15.0f, "15 cm / 6 \""}};
  for (const Case& c : cases) EXPECT_EQ(Linijka::Label(c.v), c.label) << c.v;

  GameObject& root = GameObject::create("Ruler");
  GameObject& cien = GameObject::create("Cien", &root.transform());
  cien.addComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>();
  auto backdrop = std::make_shared<Material>("Unlit/Transparent");
  // The alpha of 0.6 is what the fade must end at, not 1; it is checked after the animation.
  backdrop->setColor("_Color", {1, 1, 1, 0.6f});
  cien.addComponent<MeshRenderer>().sharedMaterials = {backdrop};
  GameObject& lineH = GameObject::create("LineH", &root.transform());
  auto& lh = lineH.addComponent<LineRenderer>();
  lh.useWorldSpace = false;
  // Point 0 stays at the foot and point 1 is the end that the ruler moves.
  lh.positions = {{0, 0, 0}, {0, 1, 0}};
  lh.sharedMaterials = {std::make_shared<Material>("Particles/Alpha Blended")};
  GameObject& plate = GameObject::create("Tabliczka", &root.transform());
  GameObject& label = GameObject::create("Text", &plate.transform());
  auto& ruler = root.addComponent<Linijka>();
  ruler.Cien = &cien;
  ruler.LineH = &lh;
  ruler.Tabliczka = &plate;
  ruler.Text = &label.addComponent<TextMesh>();
  frames(1, kDt);
  EXPECT_FALSE(lh.enabled()) << "hidden until shown";

  // The expected height is worked out from the top of the bounds, so they have to be current
  // before it is read.
  SkinnedMesh::instance->CalcPerfectBounds();
  const float top = SkinnedMesh::instance->bounds.max().y;
  ruler.sendMessage("Show", 0.5f);
  EXPECT_EQ(ruler.Text->text, "6 cm / 2 \"");
  EXPECT_TRUE(lh.enabled());
  EXPECT_EQ(lh.getPosition(1), Vector3(0, 0, 0)) << "the line starts from the bottom";
  ruler.ChangeHeight(1.5f);
  EXPECT_EQ(ruler.Text->text, "8 cm / 3 \"");
  run(3);
  // The height settles at the pot's top less 0.13, times the value last given: a top of 2.13 and a
  // value of 1.5 would make 3.
  EXPECT_NEAR(ruler.height, (top - 0.13f) * 1.5f, 0.02f);
  EXPECT_NEAR(lh.getPosition(1).y, ruler.height, 1e-6f);
  EXPECT_NEAR(plate.transform().localPosition().y, ruler.height, 1e-6f);
  EXPECT_NEAR(cien.getComponent<Renderer>()->material(0)->color().a, 0.6f, 0.01f) << "faded in to its own alpha";

  ruler.Show(0.5f);
  EXPECT_EQ(ruler.height, 0.0f) << "Show always starts the lines again from 0";
}

TEST_F(Wheel, TheShadowControlKeepsThePictureCentred) {
  GameObject& o = GameObject::create("shadow");
  o.addComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>();
  o.addComponent<MeshRenderer>().sharedMaterials = {std::make_shared<Material>("Unlit/Transparent")};
  auto& shadow = o.addComponent<ShadowControl>();
  shadow.ShadowNachylenie = 1.5f;
  shadow.ShadowOffset = 1.0f;
  struct Case {
    float scale, t;
  };
  // With the slope 1.5 and offset 1 set above, the expected tilings follow 4 / (1.5 * scale + 1):
  // scale 2 gives 4 / 4 = 1, scale 1 gives 4 / 2.5 = 1.6, scale 4 gives 4 / 7.
  for (const Case& c : {Case{2.0f, 1.0f}, Case{1.0f, 1.6f}, Case{4.0f, 4.0f / 7.0f}}) {
    shadow.SetScale(c.scale);
    auto m = o.getComponent<Renderer>()->material(0);
    EXPECT_NEAR(m->mainTextureScale().x, c.t, 1e-6f) << c.scale;
    // Half the surplus goes to either side. At a tiling of 1.6 the offset is -0.3, so the texture
    // coordinate runs from -0.3 to 1.3 and its middle stays at 0.5.
    EXPECT_NEAR(m->mainTextureOffset().x, -(c.t - 1) * 0.5f, 1e-6f) << c.scale;
  }
}

TEST_F(Wheel, TheIndicatorTriangleBuildsItsCornersFromTheSceneValues) {
  GameObject& o = GameObject::create("triangle");
  auto& tri = o.addComponent<PowerTriangle>();
  // The corners lie at 90, 210 and 330 degrees, at radii of Wielkosc times A, B and C: 2, 1 and 4.
  // The first is therefore (0, 2).
  tri.Obrot = 90;
  tri.ZmiennaA = 1;
  tri.ZmiennaB = 0.5f;
  tri.ZmiennaC = 2;
  tri.Wielkosc = 2;
  tri.Build();
  const auto& v = o.getComponent<MeshFilter>()->sharedMesh->vertices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].x, 0, 1e-5f);
  EXPECT_NEAR(v[0].y, 2, 1e-5f);
  EXPECT_NEAR(v[1].x, std::cos(210 * 3.14159265f / 180) * 1, 1e-5f);
  EXPECT_NEAR(v[2].y, std::sin(330 * 3.14159265f / 180) * 4, 1e-5f);
  // The corners are numbered anticlockwise, so the order 0, 2, 1 winds the face clockwise.
  EXPECT_EQ(o.getComponent<MeshFilter>()->sharedMesh->subMeshes[0], (std::vector<uint32_t>{0, 2, 1}));
  tri.UpdateColors(0.25f);
  EXPECT_EQ(o.getComponent<MeshFilter>()->sharedMesh->colors[2], Color(0, 0, 0, 0.25f));
}

}  // namespace
}  // namespace glz::test
