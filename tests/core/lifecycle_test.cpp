/*
 * Checks the exact order in which the engine calls component hooks. Probe components append their
 * label and the hook's name to one shared journal, the tests step the world with frames(n), and
 * take() hands over what was recorded since the journal was last emptied. Waking and enabling an
 * active object happen at once, while start, the updates and destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include "probes.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class Lifecycle : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Probe::journal().clear();
  }
  // The journal is returned by reference, so plain auto matters: it makes a copy that survives the
  // clear.
  std::vector<std::string> take() {
    auto j = Probe::journal();
    Probe::journal().clear();
    return j;
  }
  using V = std::vector<std::string>;
};

TEST_F(Lifecycle, HooksRunInOrderAcrossCreationFramesDisableAndDestroy) {
  GameObject& o = GameObject::create("a");
  o.addComponent<Probe>().Label = "a";
  // Awake and onEnable run at once, under the default label.
  EXPECT_EQ(take(), (V{"probe.awake", "probe.onEnable"}));

  frames(1);
  EXPECT_EQ(take(), (V{"a.start", "a.update", "a.lateUpdate"}));
  frames(1);
  EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate"}));

  o.setActive(false);
  frames(1);
  EXPECT_EQ(take(), (V{"a.onDisable"}));
  o.setActive(true);
  frames(1);
  // No second start: it runs once in a component's life, however often the object is switched off
  // and on.
  EXPECT_EQ(take(), (V{"a.onEnable", "a.update", "a.lateUpdate"}));

  GameObject::destroy(&o);
  EXPECT_EQ(world->objectCount(), 1u) << "destruction waits for the end of the frame";
  frames(1);
  // An object marked for destruction still gets its updates in that last frame, and is disabled
  // before it is destroyed.
  EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(Lifecycle, AComponentAskedToGoTwiceInAFrameIsDestroyedOnce) {
  GameObject& o = GameObject::create("a");
  Probe& p = o.addComponent<Probe>();
  p.Label = "a";
  frames(1);
  take();
  // Both requests come before the frame ends, while p is still alive; after frames(1) the
  // reference must not be used.
  o.destroyComponent(&p);
  o.destroyComponent(&p);
  frames(1);
  EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndChildrenFollowParent) {
  GameObject& parent = GameObject::create("p");
  // The parent is switched off before the child exists, so the child is inactive from birth
  // although its own flag was never touched, and its awake is held back.
  parent.setActive(false);
  GameObject& child = GameObject::create("c", &parent.transform());
  child.addComponent<Probe>().Label = "c";
  frames(2);
  EXPECT_EQ(take(), V{});
  parent.setActive(true);
  // Read without running a frame: activation wakes the child immediately, and only start waits for
  // the next frame.
  EXPECT_EQ(take(), (V{"c.awake", "c.onEnable"}));
  frames(1);
  EXPECT_EQ(take(), (V{"c.start", "c.update", "c.lateUpdate"}));

  // Destroying the parent takes the child with it.
  GameObject::destroy(&parent);
  frames(1);
  take();
  EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(Lifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
  GameObject& o = GameObject::create("o");
  Probe& p = o.addComponent<Probe>();
  p.Label = "p";
  p.setEnabled(false);
  // Drops whatever adding and disabling the component recorded, so that the next check sees only
  // the two disabled frames.
  take();
  frames(2);
  EXPECT_EQ(take(), V{});
  p.setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (V{"p.onEnable", "p.start", "p.update", "p.lateUpdate"}));
}

TEST_F(Lifecycle, SecondManagerLogsTheDesignedLineAndTakesOver) {
  GameObject& o = GameObject::create("m");
  Boss& first = o.addComponent<Boss>();
  EXPECT_EQ(Boss::instance, &first);
  EXPECT_FALSE(log->contains(kSecondManagerLine));
  Boss& second = o.addComponent<Boss>();
  EXPECT_EQ(Boss::instance, &second);
  // The literal pins the exact wording, double spaces included, and the count shows that only the
  // second Boss logs it.
  EXPECT_EQ(log->count("Error:  Already an instance of a manager.  Should only be one"), 1);
  GameObject::destroy(&o);
  frames(1);
  EXPECT_EQ(Boss::instance, nullptr);
}

}  // namespace
}  // namespace glz::test
