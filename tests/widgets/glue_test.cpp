// Screen anchoring: placement inside the reference box, aspect-keeping
// scale, cascading through parents, and the camera size the master picks
// from the screen's inches.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/test_world.h"
#include "widgets/fast_gui_texture.h"
#include "widgets/icon_glue.h"
#include "widgets/icon_glue_x.h"
#include "widgets/loading_icon.h"

namespace glz::test {
namespace {

// A 400 x 300 screen seen by an orthographic camera of size 3: the world
// box of the screen is x -4..4, y -3..3.
class WidgetsGlue : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The 4:3 ratio matters: a half height of 3 gives a half width of 4, and the expected
    // positions below are built on these numbers.
    Screen::setSize(400, 300);
    Screen::setDpi(96);
    GameObject& c = GameObject::create("GUICamera");
    c.transform().setPosition({0, 0, 10});
    camera = &c.addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3;
  }
  void TearDown() override {
    // The screen size and density are global and outlive the world, so they are put back for the
    // tests that follow.
    Screen::setSize(720, 1280);
    Screen::setDpi(96);
    WorldTest::TearDown();
  }

  // An element without a renderer: its box is VirtualBounds.
  IconGlue& virtualElement(const std::string& name, Vector2 size, Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent);
    auto& g = o.addComponent<IconGlue>();
    g.VirtualBounds.size = Vector3(size, 0);
    g.ManualInit();
    return g;
  }

  // Borrowed from the GUICamera object, so it is valid only as long as the world of the current
  // test.
  Camera* camera = nullptr;
};

// Compares x and y only; depth plays no part in the placement checks.
void expectBox(const Bounds& b, Vector2 centre, Vector2 size, const std::string& what) {
  EXPECT_NEAR(b.center.x, centre.x, 1e-4f) << what;
  EXPECT_NEAR(b.center.y, centre.y, 1e-4f) << what;
  EXPECT_NEAR(b.size.x, size.x, 1e-4f) << what;
  EXPECT_NEAR(b.size.y, size.y, 1e-4f) << what;
}

// A 1 x 1 element in the 8 x 6 box has 7 x 5 units of travel, so its centre is at x = -3.5 + 7 *
// ParentDelta.x and y = 2.5 - 5 * ParentDelta.y. A ParentDelta.x of 1.5 gives 7. LocalDelta then
// adds multiples of the element's own size.
TEST_F(WidgetsGlue, ParentDeltaRunsFromTheTopLeftToTheBottomRightInsideTheScreen) {
  IconGlue& g = virtualElement("Icon", {1, 1});
  struct Case {
    Vector2 parentDelta, localDelta, centre;
  } cases[] = {
      {{0, 0}, {0, 0}, {-3.5f, 2.5f}},       // top-left corner
      {{1, 1}, {0, 0}, {3.5f, -2.5f}},       // bottom-right corner
      {{0.5f, 0.5f}, {0, 0}, {0, 0}},        // centre
      {{1, 0}, {0, 0}, {3.5f, 2.5f}},        // top-right
      {{0, 0}, {0.5f, -1}, {-3.0f, 1.5f}},   // nudged in units of its own size
      {{1.5f, 0.5f}, {0, 0}, {7.0f, 0}},     // not clamped: beyond the edge
  };
  // One element goes through all the cases, so a placement may not depend on where the previous
  // one left it.
  for (const Case& c : cases) {
    g.ParentDelta = c.parentDelta;
    g.LocalDelta = c.localDelta;
    g.UpdateLepy(*camera);
    expectBox(g.getBounds(), c.centre, {1, 1}, "delta");
  }
}

TEST_F(WidgetsGlue, QuadAnchoredAtItsCornerIsPlacedByItsBoxNotItsPivot) {
  GameObject& o = GameObject::create("Quad");
  o.addComponent<MeshRenderer>();
  auto& quad = o.addComponent<FastGUITextureC>();
  quad.Wymiary = {2, 1};  // hangs down and right from the object's origin
  quad.UpdateSize();
  auto& g = o.addComponent<IconGlue>();
  g.ManualInit();
  g.ParentDelta = {0, 0};
  g.UpdateLepy(*camera);
  // The pivot is the quad's top-left corner, so the object itself ends at (-4, 3) while the centre
  // of its box is at (-3, 2.5).
  expectBox(g.getBounds(), {-3, 2.5f}, {2, 1}, "top-left");
  EXPECT_NEAR(o.transform().position().x, -4, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 3, 1e-4f);
}

TEST_F(WidgetsGlue, ScalingToTheReferenceBoxKeepsTheAspectWhenBothAxesScale) {
  // Reference 8 x 6; element 2 x 1; half of each side: fx = 2, fy = 3.
  struct Case {
    // The factors are 8 * 0.5 / 2 = 2 and 6 * 0.5 / 1 = 3. With both axes on, the smaller one is
    // used for both, giving 4 x 2; with only y on, 3 gives 6 x 3.
    bool x, y;
    Vector2 size;
  } cases[] = {{true, true, {4, 2}}, {true, false, {4, 2}}, {false, true, {6, 3}}, {false, false, {2, 1}}};
  for (const Case& c : cases) {
    // A new element for each case starts from scale 1, so no case inherits the previous one's
    // scale.
    IconGlue& g = virtualElement("Scaled", {2, 1});
    g.ScaleX = c.x;
    g.ScaleY = c.y;
    g.ParentDelta = {0.5f, 0.5f};
    g.UpdateLepy(*camera);
    expectBox(g.getBounds(), {0, 0}, c.size, "scale x " + std::to_string(c.x) + " y " + std::to_string(c.y));
    EXPECT_NEAR(g.transform().localScale().x / g.transform().localScale().y, 1, 1e-5f) << "uniform";
    g.UpdateLepy(*camera);  // every frame: the same result, no creeping
    expectBox(g.getBounds(), {0, 0}, c.size, "again");
  }
}

// The scale factor is the reference size divided by the element's own size. A size of zero has to
// be left out of that division, or scale and position would stop being finite.
TEST_F(WidgetsGlue, ElementWithoutAMeasuredSizeKeepsItsScale) {
  IconGlue& g = virtualElement("Empty", {0, 0});
  g.ScaleX = g.ScaleY = true;
  g.UpdateLepy(*camera);
  const Vector3 s = g.transform().localScale();
  EXPECT_EQ(s, Vector3(1));
  EXPECT_TRUE(std::isfinite(g.transform().position().x));
}

TEST_F(WidgetsGlue, ChildrenSitInTheirParentsBoxAndCascadeThroughInactiveParents) {
  IconGlue& group = virtualElement("Group", {4, 2});
  group.ParentDelta = {1, 1};  // bottom-right: box x 0..4, y -3..-1
  IconGlue& middle = virtualElement("Middle", {1, 1});
  // Parent is the layout link and is separate from the transform hierarchy: none of these three
  // objects is a transform child of another.
  middle.Parent = &group;
  middle.ParentDelta = {0, 0};
  IconGlue& leaf = virtualElement("Leaf", {0.5f, 0.5f});
  leaf.Parent = &middle;
  leaf.ParentDelta = {1, 0};

  leaf.UpdateLepy(*camera);  // updates its parents first
  expectBox(group.getBounds(), {2, -2}, {4, 2}, "group");
  expectBox(middle.getBounds(), {0.5f, -1.5f}, {1, 1}, "middle in the group's top-left");
  expectBox(leaf.getBounds(), {0.75f, -1.25f}, {0.5f, 0.5f}, "leaf in the middle's top-right");

  // Switched off, a cascading middle reports the group's box to the leaf.
  middle.UseCascade = true;
  middle.gameObject().setActive(false);
  // Checked before the next UpdateLepy, so getBounds() itself must look at the active state and
  // pass the question on to the group.
  expectBox(middle.getBounds(), {2, -2}, {4, 2}, "inactive middle");
  leaf.UpdateLepy(*camera);
  // The group's box ends at x = 4 and y = -1; half of the leaf's 0.5 inwards gives (3.75, -1.25).
  expectBox(leaf.getBounds(), {3.75f, -1.25f}, {0.5f, 0.5f}, "leaf in the group's top-right");
  // Without cascading it keeps its own box.
  middle.UseCascade = false;
  expectBox(middle.getBounds(), {0.5f, -1.5f}, {1, 1}, "inactive, not cascading");
}

TEST_F(WidgetsGlue, ScaledGroupReportsTheSizeItsChildrenHave) {
  IconGlue& group = virtualElement("Group", {2, 1});
  // The factors are 2 and 3 as for any 2 x 1 element on this screen, so the group doubles and
  // fills x -4..0, y 1..3. The child is placed against this box, not the 2 x 1 one.
  group.ScaleX = group.ScaleY = true;  // to 4 x 2
  group.ParentDelta = {0, 0};
  IconGlue& child = virtualElement("Child", {1, 1});
  child.Parent = &group;
  child.ParentDelta = {1, 1};
  child.UpdateLepy(*camera);
  expectBox(group.getBounds(), {-2, 2}, {4, 2}, "group");
  expectBox(child.getBounds(), {-0.5f, 1.5f}, {1, 1}, "bottom-right of the grown group");
}

TEST_F(WidgetsGlue, ParentLoopIsCutWithOneWarning) {
  IconGlue& a = virtualElement("A", {1, 1});
  IconGlue& b = virtualElement("B", {1, 1});
  a.Parent = &b;
  b.Parent = &a;
  // An update goes to the parents first, so A and B would call each other without end if the loop
  // were not cut. The second update checks that the warning is not repeated.
  a.UpdateLepy(*camera);
  a.UpdateLepy(*camera);
  EXPECT_EQ(log->count("its Parent chain comes back to it"), 1);
  EXPECT_TRUE(std::isfinite(a.transform().position().x));
}

TEST(WidgetsScreenInches, CameraSizeFollowsThePortraitScreensInches) {
  // The size calculation needs no world or camera, only the master's fields and its arguments.
  IconGlueMaster master;
  const float diag1080 = std::sqrt(1080.0f * 1080 + 1920.0f * 1920);
  // In portrait, 5 inches or less takes 0.8 off the size and 8 or more takes off nothing, with a
  // straight line between: 6.5 inches is halfway, so 0.4 comes off. The density in each row is the
  // diagonal in pixels divided by the wanted inches.
  struct Case {
    int w, h;
    float dpi, expected;
    const char* what;
  } cases[] = {
      {1080, 1920, diag1080 / 4.5f, 3.17f - 0.8f, "4.5-inch phone"},
      {1080, 1920, diag1080 / 6.5f, 3.17f - 0.4f, "6.5-inch phone"},
      {1080, 1920, diag1080 / 5.0f, 3.17f - 0.8f, "5 inches"},
      {1080, 1920, diag1080 / 8.0f, 3.17f, "8-inch tablet"},
      {1920, 1080, diag1080 / 4.5f, 3.17f, "landscape: LandscapeSize"},
      {540, 960, 96, 3.17f, "desktop window, 11.5 inches"},
      {540, 960, 0, 3.17f, "no density: measured with 5 dpi"},
  };
  for (const Case& c : cases) EXPECT_NEAR(master.OrthographicSizeFor(c.w, c.h, c.dpi), c.expected, 1e-4f) << c.what;
  EXPECT_NEAR(ScreenDiagonalInches(300, 400, 2), 100, 1e-4f);  // a density below 5 counts as 5
  master.LandscapeSize = 4;
  master.PortraitSize = 5;
  // In landscape the size is used as it stands, whatever the density.
  EXPECT_FLOAT_EQ(master.OrthographicSizeFor(800, 600, 400), 4);
  // A 600 x 800 screen has a diagonal of 1000 pixels, here 6.5 inches, so the portrait size 5
  // loses 0.4.
  EXPECT_NEAR(master.OrthographicSizeFor(600, 800, 1000 / 6.5f), 4.6f, 1e-4f);
}

TEST_F(WidgetsGlue, MasterSizesTheCameraAndPlacesEveryElementBelowIt) {
  GameObject& page = GameObject::create("Page");
  auto& master = page.addComponent<IconGlueMaster>();
  master.GUICamera = camera;
  // Being a transform child of the page is what puts an element under the master. Its Parent link
  // is unset, so it is still placed against the whole screen.
  IconGlue& corner = virtualElement("Corner", {1, 1}, &page.transform());
  corner.ParentDelta = {1, 0};
  IconGlue& hidden = virtualElement("Hidden", {1, 1}, &page.transform());
  hidden.ParentDelta = {0, 1};
  hidden.gameObject().setActive(false);

  Screen::setSize(300, 400);  // portrait, 96 dpi: 5.2 inches
  master.SetUpdateMe(true);
  frames(1);
  // The diagonal is 500 / 96 = 5.21 inches, just above the 5-inch limit, so nearly the full 0.8
  // comes off and the size is about 2.43.
  const float size = 3.17f - 0.8f * (1 - (500.0f / 96 - 5) / 3);
  EXPECT_NEAR(camera->orthographicSize, size, 1e-4f);
  // Half the width is the camera size times the aspect ratio, 300 / 400.
  const float halfW = size * 0.75f;
  expectBox(corner.getBounds(), {halfW - 0.5f, size - 0.5f}, {1, 1}, "top-right");
  expectBox(hidden.getBounds(), {-halfW + 0.5f, -size + 0.5f}, {1, 1}, "inactive ones are placed too");
  EXPECT_EQ(master.updated_width, 300);
  EXPECT_EQ(master.updated_height, 400);

  // Switched off, the layout stays where it was.
  master.SetUpdateMe(false);
  Screen::setSize(400, 300);
  frames(1);
  // The recorded size still being the old one shows that the frame skipped the layout altogether.
  EXPECT_EQ(master.updated_width, 300);
  expectBox(corner.getBounds(), {halfW - 0.5f, size - 0.5f}, {1, 1}, "frozen");
}

TEST_F(WidgetsGlue, EdgeSnapTouchesTheChosenEdgesThenAddsTheOffset) {
  GameObject& o = GameObject::create("Badge");
  o.addComponent<MeshRenderer>();
  auto& quad = o.addComponent<FastGUITextureC>();
  quad.Zaczepienie = eZaczepienie::Center;
  quad.Wymiary = {1, 0.5f};
  quad.UpdateSize();
  auto& snap = o.addComponent<IconGlueX>();
  // The snap happens on the first frame only, so camera, edges and offset must all be set before
  // it.
  snap.GUICamera = camera;
  snap.Vertical = eLepyVertical::Gora;
  snap.Horizontal = eLepyHorizontal::Prawo;
  snap.Offset = {-0.1f, 0, 0};
  frames(1);  // once, at start
  // The quad is centred on its pivot, so touching the right edge puts x at 4 - 0.5 and touching
  // the top puts y at 3 - 0.25. The offset is added after that.
  EXPECT_NEAR(o.transform().position().x, 3.5f - 0.1f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 2.75f, 1e-4f);
  frames(1);
  EXPECT_NEAR(o.transform().position().x, 3.4f, 1e-4f) << "not again";
}

TEST_F(WidgetsGlue, LoadingIconTurnsAndPulses) {
  GameObject& o = GameObject::create("Spinner");
  // Set before the component is added, because the pulse multiplies this starting scale instead of
  // replacing it.
  o.transform().setLocalScale({2, 2, 2});
  auto& icon = o.addComponent<LoadingIcon>();
  icon.startRotation = 30;  // read at creation
  // Called by hand so that the angle starts from the 30 set just above.
  icon.awake();
  icon.angularSpeed = -90;
  icon.scaleAnimSpeed = 1;
  icon.scaleAnim = AnimationCurve::linear(0, 0.5f, 1, 1);
  // Ten steps of 0.1 make one second: the angle goes from 30 to -60 and the timer reaches 1.
  frames(10, 0.1f);
  EXPECT_NEAR(icon.angle, 30 - 90, 1e-3f);
  EXPECT_NEAR(icon.animTimer, 1, 1e-4f);
  // The curve runs from 0.5 to 1, so at 0.9 it gives 0.95. Each frame samples it before moving the
  // timer on, which is why the last step is not yet visible.
  EXPECT_NEAR(o.transform().localScale().x, 2 * 0.95f, 1e-3f);  // the curve at 0.9, the last frame's timer
}

}  // namespace
}  // namespace glz::test
