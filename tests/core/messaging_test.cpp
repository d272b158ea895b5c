/*
 * Checks the ways code reaches a method indirectly: messages by name through the object tree,
 * delayed calls by name, and signals with connected listeners. The message and invoke tests read
 * the result from a Probe's Count or from the journal, and step frames of a fixed length so that
 * due times can be worked out by hand. Signals and random numbers need no world and run without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "probes.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class Messaging : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Probe::journal().clear();
  }
};

TEST_F(Messaging, BroadcastReachesActiveChildrenAndNeedsNoReceiver) {
  GameObject& root = GameObject::create("root");  // no receiver on the root
  GameObject& a = GameObject::create("a", &root.transform());
  GameObject& b = GameObject::create("b", &a.transform());
  GameObject& hidden = GameObject::create("hidden", &root.transform());
  auto& pa = a.addComponent<Probe>();
  auto& pb = b.addComponent<Probe>();
  auto& ph = hidden.addComponent<Probe>();
  hidden.setActive(false);

  root.broadcastMessage("SetCount", 7);
  EXPECT_EQ(pa.Count, 7);
  EXPECT_EQ(pb.Count, 7);
  EXPECT_EQ(ph.Count, 0) << "inactive objects receive nothing";

  root.broadcastMessage("NoSuchMethod");  // silently ignored
  a.sendMessage("SetCount", 2.6f);        // numbers convert
  // The float 2.6 is cut to 2 when it is converted for the int parameter, not rounded to 3.
  EXPECT_EQ(pa.Count, 2);
  EXPECT_EQ(pb.Count, 7) << "sendMessage stays on the object";
  EXPECT_FALSE(pa.callMethod("Nope"));
}

TEST_F(Messaging, InvokeAndInvokeRepeatingFollowTheFixedClock) {
  GameObject& o = GameObject::create("o");
  auto& p = o.addComponent<Probe>();
  p.invoke("SetCount", 0.25f);  // SetCount(int) called without argument: 0
  // Set after the invoke is scheduled, so that the delayed call's 0 is visible as a change from 5.
  p.Count = 5;
  frames(2, 0.1f);              // t = 0.2
  EXPECT_EQ(p.Count, 5);
  frames(1, 0.1f);              // t = 0.3 >= 0.25
  EXPECT_EQ(p.Count, 0);

  p.invokeRepeating("Tick", 0.5f, 1.0f);
  EXPECT_TRUE(p.isInvoking("Tick"));
  // Scheduling happens at t = 0.3, so the calls fall due at 0.8, 1.8 and 2.8. The clock stops at
  // 3.3, before the fourth at 3.8.
  frames(30, 0.1f);             // 3 s: ticks at +0.5, +1.5, +2.5
  EXPECT_EQ(p.Count, 3);
  p.cancelInvoke("Tick");
  // These 2 s run to t = 5.3 and would have brought the calls due at 3.8 and 4.8.
  frames(20, 0.1f);
  EXPECT_EQ(p.Count, 3);
  EXPECT_FALSE(p.isInvoking("Tick"));

  p.invoke("Missing", 0.1f);
  // The unknown name is reported by invoke itself, since no frame has passed yet.
  EXPECT_TRUE(log->contains("couldn't be called"));
}

TEST_F(Messaging, InvokesOfADestroyedComponentNeverFire) {
  GameObject& o = GameObject::create("o");
  auto& p = o.addComponent<Probe>();
  p.invoke("Ping", 0.05f);
  GameObject::destroy(&o);
  // The frame must be shorter than the 0.05 s delay, because a destroyed object stays alive until
  // the frame ends.
  frames(1, 0.01f);  // gone at the end of this frame, before the call is due
  frames(5, 0.1f);
  for (auto& line : Probe::journal()) EXPECT_NE(line, "probe.Ping");
}

TEST(Signals, ListenersMayDisconnectWhileRaisedAndJoinForTheNextCall) {
  Signal<int> changed;
  std::vector<std::string> seen;
  int second = 0;
  int first = changed.connect([&](int v) {
    seen.push_back("first " + std::to_string(v));
    changed.disconnect(second);  // the later listener is skipped this time
    // A listener added during a call isn't run by that call. So changed(1) records just "first 1",
    // and after first is disconnected changed(2) finds only this one and records "late 2".
    changed.connect([&](int w) { seen.push_back("late " + std::to_string(w)); });
  });
  second = changed.connect([&](int v) { seen.push_back("second " + std::to_string(v)); });
  changed(1);
  changed.disconnect(first);
  changed(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "late 2"}));

  {
    // The connection lasts as long as this object, so leaving the block takes the count from 2
    // back to 1.
    Connection<int> scoped(changed, [&](int) { seen.push_back("scoped"); });
    EXPECT_EQ(changed.size(), 2u);
  }
  EXPECT_EQ(changed.size(), 1u);
}

TEST(RandomNumbers, RangesAndSeeds) {
  Random::seed(42);
  bool lowSeen = false, highSeen = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the upper end of an integer range is excluded";
    float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    // Unlike the integer range, the float range is allowed to return its upper end.
    ASSERT_LE(f, 3.0f);
    lowSeen |= v == 0;
    highSeen |= v == 2;
  }
  EXPECT_TRUE(lowSeen && highSeen);
  // Equal ends give that value, even though the upper end is normally excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::seed(7);
  uint32_t a = Random::next();
  Random::seed(7);
  EXPECT_EQ(Random::next(), a);
}

}  // namespace
}  // namespace glz::test
