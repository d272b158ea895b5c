/*
 * Checks on which frame a coroutine resumes after each kind of wait, and what ends it early.
 * Routines are started on a Probe, which owns them by name, and they leave their trace in the
 * shared list or in counters held by the test. Starting a routine runs it at once up to its first
 * wait, so the counts include one step before any frame.
 */
#include <gtest/gtest.h>

#include "probes.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class Routines : public WorldTest {
protected:
  std::vector<std::string> seen;

  Routine child() {
    seen.push_back("child begins f" + std::to_string(Time::frameCount()));
    co_await nextFrame();
    seen.push_back("child ends f" + std::to_string(Time::frameCount()));
  }

  Routine script() {
    seen.push_back("begin f" + std::to_string(Time::frameCount()));
    co_await nextFrame();
    seen.push_back("next f" + std::to_string(Time::frameCount()));
    // Under 0.1 s frames this wait begins in frame 2 at t = 0.2 and is due at 0.45. Frame 4 is at
    // 0.4, so it resumes in frame 5 at 0.5.
    co_await waitSeconds(0.25f);
    seen.push_back("waited f" + std::to_string(Time::frameCount()));
    // The child begins in the frame that awaits it, and the parent goes on in the same frame the
    // child ends.
    co_await child();
    seen.push_back("after child f" + std::to_string(Time::frameCount()));
    co_await endOfFrame();
    seen.push_back("end of frame f" + std::to_string(Time::frameCount()));
  }

  // The routine keeps a reference to the counter, so the caller's variable must outlive it.
  Routine forever(int& ticks) {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }
};

TEST_F(Routines, WaitsResumeOnTheRightFramesUnderAFixedClock) {
  auto& p = GameObject::create("o").addComponent<Probe>();
  frames(1, 0.1f);  // frame 1
  p.startRoutine("script", script());
  EXPECT_EQ(seen, std::vector<std::string>{"begin f1"}) << "the first part runs at once";
  frames(6, 0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin f1", "next f2", "waited f5", "child begins f5",
                                            "child ends f6", "after child f6", "end of frame f6"}));
  EXPECT_FALSE(p.isRoutineRunning("script"));
}

TEST_F(Routines, StopByNameAndDeactivationEndRoutines) {
  GameObject& o = GameObject::create("o");
  auto& p = o.addComponent<Probe>();
  int a = 0, b = 0;
  p.startRoutine("a", forever(a));
  p.startRoutine("b", forever(b));
  frames(3);
  // One step at the start plus one for each of the three frames.
  EXPECT_EQ(a, 4);
  p.stopRoutine("a");
  frames(3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
  EXPECT_TRUE(p.isRoutineRunning("b"));
  o.setActive(false);
  frames(2);
  EXPECT_EQ(b, 7);
  // Deactivation ends the routine for good: activating the object again doesn't resume it, so it
  // is started afresh below.
  EXPECT_FALSE(p.isRoutineRunning("b"));
  o.setActive(true);
  p.startRoutine("b", forever(b));
  EXPECT_EQ(b, 8);
  GameObject::destroy(&o);
  frames(3);
  EXPECT_EQ(b, 9) << "one last resume in the frame of the destroy, none after";
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
  auto& p = GameObject::create("o").addComponent<Probe>();
  bool done = false;
  int checks = 0;
  // The captures live in the lambda object and not in the coroutine, so r has to stay alive until
  // the routine has finished.
  auto r = [&]() -> Routine {
    co_await waitUntil([&] {
      ++checks;
      return done;
    });
    seen.push_back("done");
  };
  p.startRoutine("wait", r());
  frames(3);
  // Three frames make three checks; one more at the start would have made four.
  EXPECT_EQ(checks, 3);
  done = true;
  frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace glz::test
