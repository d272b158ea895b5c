// The plain button, the flash overlay and the press-scale button.
#include <gtest/gtest.h>

#include <memory>

#include "button_fixture.h"
#include "controls/buttons/button.h"
#include "controls/buttons/button_flash.h"
#include "controls/buttons/push_button.h"
#include "platform/core/resources.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz::test {
namespace {

using ShellButton = ButtonTest;

// Each case plays a script of touches on a fresh 2 x 2 control at the origin, which covers pixels
// 80 to 120 on both axes. The point `on` is pixel (100, 100) and `off` is (160, 160), well
// outside.
TEST_F(ShellButton, ATapNeedsThePressAndTheReleaseOnTheControl) {
  const Vector3 on = px(0, 0), off = px(3, 3);
  struct Case {
    const char* what;
    // The outer list holds frames, the inner one the touches present in that frame; an empty inner
    // list is a frame with no finger down.
    std::vector<std::vector<sTouch>> frames;
    size_t deliveries;
  } cases[] = {
      {"press and release on it", {{began(on)}, {held(on)}, {ended(on)}}, 1},
      {"both within one frame", {{began(on), ended(on)}}, 1},
      {"press on it, slide off, release", {{began(on)}, {held(off)}, {ended(off)}}, 0},
      {"press outside, slide on, release", {{began(off)}, {held(on)}, {ended(on)}}, 0},
      {"press on it, cancelled", {{began(on)}, {cancelled(on)}, {}}, 0},
      {"cancelled, then pressed elsewhere and released on it", {{began(on)}, {cancelled(on)}, {began(off)}, {ended(on)}}, 0},
      {"release without a press", {{held(on)}, {ended(on)}}, 0},
  };
  FakeMenu menu(MenuControllerKind::GameMenu, got);
  for (const Case& c : cases) {
    GameObject& o = control("Create", {0, 0});
    auto& b = o.addComponent<Button>();
    b.ButtonID = Buttons::Create;
    got.clear();
    for (const auto& f : c.frames) frameWith(f);
    EXPECT_EQ(got.size(), c.deliveries) << c.what;
    // Focus must be gone after every script, including the cancelled ones; a leftover focus would
    // let a later release count as a tap.
    EXPECT_FALSE(b.in_focus) << c.what;
    GameObject::destroy(&o);
    // A frame passes after the destroy before the next control takes the same place. An old button
    // still alive there would answer the same touches and spoil the count.
    frameWith({});
  }
}

TEST_F(ShellButton, ATapReachesEveryExistingControllerAndNoOther) {
  using K = MenuControllerKind;
  struct Case {
    std::vector<K> present;
    // The expected order follows the controller kind, not the order of creation: the last case
    // creates print shop, gallery, game and expects game, gallery, print shop.
    std::vector<K> reached;
  } cases[] = {
      {{}, {}},
      {{K::GalleryMenu}, {K::GalleryMenu}},
      {{K::GalleryMenu, K::GameMenu}, {K::GameMenu, K::GalleryMenu}},
      {{K::PrintShopMenu, K::GalleryMenu, K::GameMenu}, {K::GameMenu, K::GalleryMenu, K::PrintShopMenu}},
  };
  GameObject& o = control("Shop", {0, 0});
  o.addComponent<Button>().ButtonID = Buttons::Shop;
  for (const Case& c : cases) {
    // The controllers live for one case. Their destruction at the end of the loop body must free
    // their slots, or the next case would deliver to dead objects; the check after the loop
    // confirms this for the game menu.
    std::vector<std::unique_ptr<FakeMenu>> menus;
    for (K k : c.present) menus.push_back(std::make_unique<FakeMenu>(k, got));
    got.clear();
    frameWith({began(px(0, 0))});
    frameWith({ended(px(0, 0))});
    std::vector<Delivery> expected;
    for (K k : c.reached) expected.push_back({k, Buttons::Shop});
    EXPECT_EQ(got, expected) << c.present.size() << " controllers";
  }
  EXPECT_EQ(MenuControllerPort::get(K::GameMenu), nullptr) << "a destroyed controller leaves its slot";
}

TEST_F(ShellButton, ButtonWithoutAColliderNeverReactsAndTurnOffHidesTheControl) {
  FakeMenu menu(MenuControllerKind::GameMenu, got);
  GameObject& bare = GameObject::create("Bare");
  // The button notes whether it has a collider as it is added, so a collider has to be on the
  // object first, as control() arranges.
  EXPECT_FALSE(bare.addComponent<Button>().has_collider);
  frameWith({began(px(0, 0)), ended(px(0, 0))});
  EXPECT_TRUE(got.empty());

  GameObject& o = control("About", {0, 0});
  GameObject& caption = GameObject::create("Caption", &o.transform());
  o.addComponent<Button>();
  o.broadcastMessage("TurnOff");
  EXPECT_FALSE(o.activeSelf());
  // The caption is checked through the hierarchy because it disappears with its parent.
  EXPECT_FALSE(caption.activeInHierarchy());
}

class ShellButtonFlash : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");  // shaders by name
    GameObject& o = control("Burn", {0, 0});
    GameObject& icon = GameObject::create("Flash", &o.transform());
    auto& r = icon.addComponent<MeshRenderer>();
    auto m = std::make_shared<Material>("Unlit/Transparent");
    m->setColor(Color(1, 0.9f, 0.8f, 0));
    // The test keeps its own pointer to the material given to the renderer, so it can later tell
    // the flash's copy from the original and see that the original kept alpha 0.
    r.sharedMaterials = {m};
    shared = m;
    auto& f = o.addComponent<ButtonFlash>();
    f.FlashIcon = &icon;
    f.awake();  // the icon was linked after creation
    flash = &f;
  }
  // Reads what is drawn, which is the eased alpha times the menu's fade. The field flash->alpha is
  // the eased value before the fade.
  float shownAlpha() const { return flash->flashMaterial()->color().a; }
  void hold(int n, Vector3 at) {
    for (int i = 0; i < n; ++i) frameWith({held(at)});
  }

  ButtonFlash* flash = nullptr;
  std::shared_ptr<Material> shared;
};

// Unlike a tap, the highlight may leave and come back during one press. The finger goes from pixel
// (100, 100) to (180, 180), outside the control, and then to (110, 100), inside it, with no new
// Began.
TEST_F(ShellButtonFlash, HighlightFollowsTheFingerOnAndOffTheControl) {
  EXPECT_EQ(flash->org_color, Color(1, 0.9f, 0.8f, 0));
  EXPECT_NE(flash->flashMaterial(), shared.get()) << "the icon's own copy";
  frameWith({held(px(0, 0)), began(px(0, 0))});
  EXPECT_TRUE(flash->pushed);
  // The alpha eases towards its target, so the test gives it 60 frames and accepts 0.012 of
  // remaining distance from 0.4.
  hold(60, px(0, 0));
  EXPECT_NEAR(shownAlpha(), 0.4f, 0.012f);
  hold(60, px(4, 4));  // slid away
  EXPECT_FALSE(flash->pushed);
  EXPECT_NEAR(shownAlpha(), 0, 0.012f);
  hold(60, px(0.5f, 0));  // and back
  EXPECT_NEAR(shownAlpha(), 0.4f, 0.012f);
  frameWith({ended(px(0, 0))});
  for (int i = 0; i < 60; ++i) frameWith({});
  EXPECT_NEAR(shownAlpha(), 0, 0.012f);
  EXPECT_EQ(shared->color().a, 0) << "the shared material is untouched";
}

// The easing runs on while the overlay is hidden, and the fade is multiplied in afterwards. With
// alpha near 0.4, a fade of 0.25 shows about 0.1 and a fade of 0.5 about 0.2.
TEST_F(ShellButtonFlash, HighlightIsScaledByTheMainMenusFade) {
  FakeMenu menu(MenuControllerKind::GameMenu, got);
  menu.fade = 0;  // overlay hidden: held, but nothing shows
  frameWith({began(px(0, 0))});
  hold(60, px(0, 0));
  EXPECT_NEAR(flash->alpha, 0.4f, 0.012f);
  EXPECT_EQ(shownAlpha(), 0);
  // The overlay fades in: the highlight follows frame by frame, to the end.
  for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
    menu.fade = f;
    // One frame per step proves that the current fade is applied directly; a shown alpha with
    // easing of its own would lag behind the product.
    hold(1, px(0, 0));
    EXPECT_NEAR(shownAlpha(), f * flash->alpha, 1e-3f) << f;
  }
  hold(30, px(0, 0));
  EXPECT_NEAR(shownAlpha(), 0.4f, 0.012f);
}

TEST_F(ShellButtonFlash, DisablingDropsTheHighlightAtOnceAndColoursCanBeSwapped) {
  frameWith({began(px(0, 0))});
  hold(60, px(0, 0));
  ASSERT_GT(shownAlpha(), 0.3f);
  // The new colour carries alpha 1, yet the shown alpha has to stay near 0.4: a colour swap
  // replaces red, green and blue and leaves the highlight's strength to the easing.
  flash->gameObject().broadcastMessage("setColor", Color(1, 0, 0, 1));
  EXPECT_EQ(flash->flashMaterial()->color().r, 1);
  EXPECT_EQ(flash->flashMaterial()->color().g, 0);
  EXPECT_NEAR(shownAlpha(), 0.4f, 0.012f) << "alpha of the colour is ignored";
  flash->gameObject().broadcastMessage("restoreColor");
  EXPECT_FLOAT_EQ(flash->flashMaterial()->color().g, 0.9f);
  // No frame runs between this call and the checks, so disabling itself must clear the shown
  // alpha, the eased value and its target. A target left at 0.4 would bring the highlight back on
  // enabling.
  flash->setEnabled(false);
  EXPECT_EQ(shownAlpha(), 0);
  EXPECT_EQ(flash->alpha, 0);
  EXPECT_EQ(flash->target_alpha, 0);
}

class ShellPushButton : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    Input::reset();
    // The push button is driven through Input's pointers rather than the Input3 touch list. The
    // connection ties Input to this world, so TearDown drops it before the world is taken down.
    hook = Input::attach(*world);
    GameObject& o = control("Print", {0, 0});
    o.transform().setLocalScale({2, 2, 2});
    push = &o.addComponent<PushButton>();
  }
  void TearDown() override {
    hook.reset();
    Input::reset();
    ButtonTest::TearDown();
  }
  // The object starts at scale 2, so the division gives the factor relative to its own size: 1.8
  // reads as 0.9. A button that set an absolute scale would fail here.
  float scale() const { return push->transform().localScale().x / 2; }
  Connection<> hook;
  PushButton* push = nullptr;
};

// The timer runs from 0 (full size) to 1 (scale 0.9). After the release it stays at exactly 1 for
// five frames, drops in the sixth, and ten more frames bring it to exactly 0, so it must stop at
// both ends.
TEST_F(ShellPushButton, ShrinksWhileHeldAndKeepsThePressedLookFiveFrames) {
  Input::pointerDown(0, {100, 100});
  frames(1);
  EXPECT_TRUE(push->in_focus);
  frames(6);  // ten steps of a tenth of a second per second: pressed through after 6 frames
  EXPECT_TRUE(push->pushed);
  EXPECT_FLOAT_EQ(push->timer, 1);
  EXPECT_NEAR(scale(), 0.9f, 1e-5f);
  Input::pointerUp(0, {100, 100});
  frames(5);
  EXPECT_FLOAT_EQ(push->timer, 1) << "held look for 5 frames";
  frames(1);
  EXPECT_LT(push->timer, 1);
  frames(10);
  EXPECT_EQ(push->timer, 0);
  EXPECT_FALSE(push->pushed);
  EXPECT_NEAR(scale(), 1, 1e-5f);
}

TEST_F(ShellPushButton, PressBesideItOrWhileThePrintShopBlocksDoesNothing) {
  // The control is 2 units wide at scale 2, so it covers pixels 60 to 140 and (190, 190) is beside
  // it. The frame before the move lets the press register there.
  Input::pointerDown(0, {190, 190});
  frames(1);
  Input::pointerMove(0, {100, 100});
  frames(10);
  EXPECT_EQ(push->timer, 0) << "the press began elsewhere";
  Input::pointerUp(0, {100, 100});
  frames(1);

  FakeMenu shop(MenuControllerKind::PrintShopMenu, got);
  shop.camera = camera;
  shop.blocked = true;
  Input::pointerDown(0, {100, 100});
  frames(10);
  EXPECT_FALSE(push->in_focus);
  EXPECT_EQ(push->timer, 0);
  // The finger is still down when the block is lifted. Since focus is taken at the moment of the
  // press, the button must not pick up a press it missed.
  shop.blocked = false;
  frames(10);
  EXPECT_EQ(push->timer, 0) << "the press went down while blocked";
}

}  // namespace
}  // namespace glz::test
