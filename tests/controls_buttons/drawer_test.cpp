// The fly-in drawer: opening and closing, the action's delivery to the
// workshop's menu only, the kiln's fire at the press, one drawer open at a
// time, page switches, and drawers off screen.
#include <gtest/gtest.h>

#include "button_fixture.h"
#include "controls/buttons/drawer_ports.h"
#include "controls/buttons/wlatujacy_button.h"
#include "platform/render/renderer.h"
#include "widgets/fast_gui_texture.h"

namespace glz::test {
namespace {

// These fakes are passed to no drawer; the tests just create them, and the drawer reaches them
// through the port they derive from. Each must therefore exist before the taps it is to record.
struct FakeTutorial : TutorialFlashingPort {
  void ToggleFlashing(bool on) override { flashing.push_back(on); }
  std::vector<bool> flashing;
};

struct FakePreview : OrderPreviewMovePort {
  void MoveToCenter() override { moves.push_back("centre"); }
  void MoveToSaved() override { moves.push_back("saved"); }
  std::vector<std::string> moves;
};

struct FakeSounds : ShellSoundPort {
  void PlayFireingStart() override { ++played; }
  int played = 0;
};

// The kiln is a component because the drawer is given a game object, burnControll, and finds the
// port on it.
class FakeKiln : public Component, public KilnFirePort {
public:
  void StartFire(Vector3 p) override { fires.push_back(p); }
  void SetNormalFXActive(bool on) override { normalFx.push_back(on); }
  std::vector<Vector3> fires;
  std::vector<bool> normalFx;
};

class ShellDrawer : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    menu = std::make_unique<FakeMenu>(MenuControllerKind::GameMenu, got);
    menu->camera = camera;
  }

  // The two pixels hold only while the drawer is shut. Once it is open, both areas lie 1.5 units,
  // or 30 pixels, further left, and tests must compute the new place.
  struct Drawer {
    WlatujacyButton* button;
    FastGUITextureC* quad;
    Renderer* label;
    Vector3 tab, action;  // pixels of the two touch areas while shut
  };

  // A drawer whose tab sits at `at` (world) with its action 1.5 units to the
  // right, sliding 1.5 units to the left when open.
  Drawer drawer(const std::string& name, Vector2 at, Buttons id = Buttons::Ready) {
    // The anchor carries the place on screen, so the drawer's own local position starts at 0
    // wherever it is put, and the tests can read the slide from local x.
    GameObject& root = GameObject::create(name + "Anchor");
    root.transform().setPosition(Vector3(at, 0));
    GameObject& o = GameObject::create(name, &root.transform());
    o.addComponent<MeshRenderer>();
    auto& quad = o.addComponent<FastGUITextureC>();
    quad.Zaczepienie = eZaczepienie::Center;
    quad.Pozycja = {0.75f, 0};
    quad.Wymiary = {2.6f, 1};
    quad.UpdateSize();
    GameObject& tab = control(name + "Tab", {0, 0}, {1, 1}, &o.transform());
    GameObject& action = control(name + "Action", {1.5f, 0}, {1, 1}, &o.transform());
    GameObject& label = GameObject::create(name + "Label", &o.transform());
    auto& labelRenderer = label.addComponent<MeshRenderer>();
    auto& b = o.addComponent<WlatujacyButton>();
    // The index in this list tells the areas apart: slot 0 toggles the drawer and slot 2 is the
    // action. The empty middle slot must be tolerated.
    b.colliders = {&tab, nullptr, &action};
    // The slide equals the action's offset from the tab, so an open drawer has its action exactly
    // where the tab was while shut.
    b.DlugoscWylotu = 1.5f;
    b.ButtonId = id;
    b.fg = &quad;
    b.text = &label;
    return {&b, &quad, &labelRenderer, px(at.x, at.y), px(at.x + 1.5f, at.y)};
  }

  void tap(Vector3 p) {
    frameWith({began(p)});
    frameWith({ended(p)});
  }

  std::unique_ptr<FakeMenu> menu;
};

// The toggle and the label change at the release, while position and alpha ease over the following
// frames, hence the 80 frames before they are measured. Once open, the tab is centred on pixel
// (70, 100).
TEST_F(ShellDrawer, TabOpensAndClosesTheDrawerWhichSlidesAndFades) {
  Drawer d = drawer("Fire", {0, 0});
  frames(1);  // start: rest position, label shown
  tap(d.tab);
  EXPECT_TRUE(d.button->isOpen());
  EXPECT_FALSE(d.label->enabled());
  for (int i = 0; i < 80; ++i) frames(1);
  EXPECT_NEAR(d.button->transform().localPosition().x, -1.5f, 0.02f);
  EXPECT_NEAR(d.quad->_alpha, 0.4f, 0.02f);
  EXPECT_TRUE(got.empty()) << "the tab delivers nothing";
  // Now the tab is 1.5 units to the left.
  tap(px(-1.5f, 0));
  EXPECT_FALSE(d.button->isOpen());
  EXPECT_TRUE(d.label->enabled());
  for (int i = 0; i < 80; ++i) frames(1);
  EXPECT_NEAR(d.button->transform().localPosition().x, 0, 0.02f);
  EXPECT_NEAR(d.quad->_alpha, 1, 0.02f);
}

TEST_F(ShellDrawer, ActionTapClosesTheDrawerAndReachesTheWorkshopMenuOnly) {
  // A second controller is present to show that a drawer delivers to the game menu alone, whereas
  // a plain button reaches every controller that exists.
  FakeMenu gallery(MenuControllerKind::GalleryMenu, got);
  Drawer d = drawer("Ready", {-2, 0}, Buttons::Ready);
  frames(1);
  tap(d.tab);
  for (int i = 0; i < 80; ++i) frames(1);
  // The anchor's -2, the slide of -1.5 and the action's offset of +1.5 give -2, which is pixel
  // (60, 100). The tab is then at -3.5, pixel (30, 100).
  const Vector3 action = px(-2 - 1.5f + 1.5f, 0);
  // Pressed on the action, released on the tab: a different area, ignored.
  frameWith({began(action)});
  frameWith({ended(px(-3.5f, 0))});
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(d.button->isOpen());
  tap(action);
  EXPECT_EQ(got, (std::vector<Delivery>{{MenuControllerKind::GameMenu, Buttons::Ready}}));
  EXPECT_FALSE(d.button->isOpen());
  // The value -1 means no area is pressed. It has to return after a tap, or a later release could
  // be matched against an old press.
  EXPECT_EQ(d.button->buttonClicked, -1);
}

TEST_F(ShellDrawer, FiringDrawerLightsTheKilnAtThePressBeforeTheReleaseDelivers) {
  FakeSounds sounds;
  GameObject& kilnObject = GameObject::create("Kiln");
  auto& kiln = kilnObject.addComponent<FakeKiln>();
  Drawer d = drawer("Burn", {-2, 0}, Buttons::Burn);
  d.button->burnControll = &kilnObject;
  frames(1);
  tap(d.tab);
  for (int i = 0; i < 80; ++i) frames(1);
  const Vector3 action = px(-2, 0);
  frameWith({began(action)});
  ASSERT_EQ(kiln.fires.size(), 1u);
  // The fire receives the touch position in pixels, not a world point.
  EXPECT_EQ(kiln.fires[0], action);
  EXPECT_EQ(sounds.played, 1);
  EXPECT_TRUE(got.empty()) << "not yet delivered";
  frameWith({ended(action)});
  EXPECT_EQ(got, (std::vector<Delivery>{{MenuControllerKind::GameMenu, Buttons::Burn}}));
  // Exactly one call with false is expected for the whole press and release.
  EXPECT_EQ(kiln.normalFx, (std::vector<bool>{false}));
}

TEST_F(ShellDrawer, OpeningOneDrawerClosesTheOtherInTheSameFrame) {
  FakeTutorial tutorial;
  FakePreview preview;
  Drawer a = drawer("Order", {-3, 2});
  // This flag is set on drawer a alone, so the preview moves to the centre when a opens and back
  // when a shuts, and drawer b adds no move of its own.
  a.button->OrderSend = true;
  Drawer b = drawer("Fire", {-3, -2});
  frames(1);
  tap(a.tab);
  EXPECT_TRUE(a.button->isOpen());
  EXPECT_EQ(preview.moves, (std::vector<std::string>{"centre"}));
  EXPECT_FALSE(tutorial.flashing.back()) << "no pulsing while a drawer is open";
  frameWith({began(b.tab)});
  frameWith({ended(b.tab)});
  EXPECT_TRUE(b.button->isOpen());
  EXPECT_FALSE(a.button->isOpen()) << "closed by the other's toggle";
  EXPECT_TRUE(a.label->enabled());
  EXPECT_EQ(preview.moves, (std::vector<std::string>{"centre", "saved"}));
  // Shutting a must not leave the flashing switched on, because b is open by then. Only the last
  // value recorded counts here.
  EXPECT_FALSE(tutorial.flashing.back());
  // A page switch raises the same notification: every open drawer shuts.
  MenuControllerPort::onToggle.emit();
  EXPECT_FALSE(b.button->isOpen());
  EXPECT_TRUE(tutorial.flashing.back());
}

TEST_F(ShellDrawer, DrawerOffScreenNeitherEasesNorReactsToTouches) {
  // World x 20 is pixel 500 on a screen 200 pixels wide.
  Drawer d = drawer("Away", {20, 0});
  frames(1);
  tap(d.tab);  // a pixel beyond the screen's edge whose ray meets the tab
  EXPECT_FALSE(d.button->isOpen());
  // The toggle itself is accepted off screen, but the slide stays at exactly 0. The open state is
  // kept, so the easing begins as soon as the anchor is moved to x = 2, without another tap.
  d.button->ToggleHide();
  for (int i = 0; i < 10; ++i) frames(1);
  EXPECT_EQ(d.button->slide_x, 0);
  // Brought on screen, it reacts again.
  d.button->transform().parent()->setPosition({2, 0, 0});
  frames(10);
  EXPECT_GT(d.button->slide_x, 0.5f);
}

TEST_F(ShellDrawer, ResetSnapsShutAndSlidingStartsFromTheRestPosition) {
  Drawer d = drawer("Photo", {0, 0});
  d.button->transform().setLocalPosition({0, 0.5f, 0});
  // Makes the position just set the new rest position. Later slides and resets are measured from
  // it, which is why y stays 0.5 throughout.
  d.button->RefreshAspectRatio();
  frames(1);
  EXPECT_EQ(d.button->transform().localPosition(), Vector3(0, 0.5f, 0));
  tap(px(0, 0.5f));
  for (int i = 0; i < 80; ++i) frames(1);
  const Vector3 open = d.button->transform().localPosition();
  EXPECT_NEAR(open.x, -1.5f, 0.02f);
  EXPECT_FLOAT_EQ(open.y, 0.5f) << "slides along x from where it rests";
  // No frame runs after this message, so position, slide, alpha and label must all be put back
  // within the call, without easing.
  d.button->gameObject().broadcastMessage("resetSliderPos");
  EXPECT_EQ(d.button->transform().localPosition(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(d.button->slide_x, 0);
  EXPECT_FALSE(d.button->isOpen());
  EXPECT_FLOAT_EQ(d.quad->_alpha, 1) << "opaque again";
  EXPECT_TRUE(d.label->enabled());
}

}  // namespace
}  // namespace glz::test
