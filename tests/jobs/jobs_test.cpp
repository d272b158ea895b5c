/*
 * Runs work on other threads through Jobs and checks when, where and whether the results come
 * back. Jobs::run takes the work and an optional completion; the completion runs on the main
 * thread, either from the poll attached to the world's frames or inside finishAll. Jobs is shared
 * static state, so the fixture shuts it down after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/jobs/jobs.h"
#include "support/test_world.h"

namespace glz::test {

// Records the frame in which its routine goes on after the job; -1 means it is still waiting.
class JobWaiter : public Component {
  GLZ_COMPONENT(JobWaiter)
public:
  int64_t resumedFrame = -1;
  // Taking the pointer by value keeps the job alive in the coroutine for as long as it is
  // suspended.
  Routine await(std::shared_ptr<Job> job) {
    co_await job;
    resumedFrame = Time::frameCount();
  }
};

// Registration lets a test build the component from JSON by its type name.
GLZ_REGISTER(JobWaiter, Component) {}

namespace {

class Jobs_ : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    poll = Jobs::attach(*world);
  }
  void TearDown() override {
    poll.reset();
    Jobs::shutdown();
    WorldTest::TearDown();
  }
  // Frames until no job is in flight (bounded so a lost job fails the test).
  void framesUntilIdle() {
    for (int i = 0; i < 2000 && Jobs::pending() > 0; ++i) {
      frames(1);
      // Frames alone could use up all 2000 rounds before a worker gets to run; the pause gives it
      // real time.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Jobs::pending(), 0u);
  }
  Connection<> poll;
};

TEST_F(Jobs_, ResultsComeBackOnTheMainThreadInQueueOrder) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> completed;
  std::vector<std::shared_ptr<Job>> jobs;
  for (int i = 0; i < 8; ++i) {
    jobs.push_back(Jobs::run(
        [i, mainThread] {
          // Later jobs finish first: the order must still be the queue's.
          std::this_thread::sleep_for(std::chrono::milliseconds(8 - i));
          EXPECT_NE(std::this_thread::get_id(), mainThread);
          return i * 10;
        },
        [&, mainThread](int value) {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          completed.push_back(value);
        }));
  }
  EXPECT_TRUE(completed.empty());  // nothing completes outside a frame
  framesUntilIdle();
  EXPECT_EQ(completed, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70}));
  for (auto& job : jobs) EXPECT_TRUE(job->succeeded());
}

TEST_F(Jobs_, FailedAndCancelledJobsNeverRunTheirCompletion) {
  bool thrownCompleted = false, cancelledCompleted = false;
  auto thrown = Jobs::run([]() -> int { throw std::runtime_error("disk full"); },
                          [&](int) { thrownCompleted = true; });
  auto cancelled = Jobs::run([] { return 1; }, [&](int) { cancelledCompleted = true; });
  // No frame has run since the job was queued, so its completion cannot have been called yet, even
  // if the worker has already finished.
  cancelled->cancel();
  framesUntilIdle();
  EXPECT_FALSE(thrownCompleted);
  EXPECT_TRUE(thrown->isDone());
  // The exception does not escape the worker: its text is kept on the job and also logged.
  EXPECT_EQ(thrown->error(), "disk full");
  EXPECT_TRUE(log->contains("job failed: disk full"));
  EXPECT_FALSE(cancelledCompleted);
  EXPECT_TRUE(cancelled->isDone());
  EXPECT_TRUE(cancelled->cancelled());
}

TEST_F(Jobs_, ARoutineResumesInTheFrameTheJobCompleted) {
  auto* waiter = build(R"({"objects":[{"name":"w","components":[{"type":"JobWaiter"}]}]})")[0]
                     ->getComponent<JobWaiter>();
  std::atomic<bool> release{false};
  auto job = Jobs::run([&] {
    while (!release) std::this_thread::yield();
  });
  waiter->startRoutine("await", waiter->await(job));
  frames(3);
  // This must not leave the test early: the job spins until release is set and refers to that
  // local variable.
  EXPECT_EQ(waiter->resumedFrame, -1);
  release = true;
  framesUntilIdle();
  frames(1);
  EXPECT_GE(waiter->resumedFrame, 0);
}

// The first completion queues a second job while finishAll is running, so finishAll must go on
// until that one has completed too: stage goes from 0 to 1 to 2 without a frame.
TEST_F(Jobs_, FinishAllCompletesChainsAndShutdownDropsWhatIsLeft) {
  int stage = 0;
  Jobs::run([] { return 1; },
            [&](int v) {
              stage = v;
              Jobs::run([] { return 2; }, [&](int w) { stage = w; });
            });
  Jobs::finishAll();
  EXPECT_EQ(stage, 2);

  bool late = false;
  auto dropped = Jobs::run([] { return 3; }, [&](int) { late = true; });
  Jobs::shutdown();
  // These frames would deliver a completion that had outlived the shutdown.
  frames(2);
  EXPECT_FALSE(late);
  EXPECT_TRUE(dropped->cancelled());
  // The facility starts again on the next job.
  Jobs::run([] { return 4; }, [&](int v) { stage = v; });
  Jobs::finishAll();
  EXPECT_EQ(stage, 4);
}

}  // namespace
}  // namespace glz::test
