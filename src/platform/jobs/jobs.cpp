#include "platform/jobs/jobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace glz {
namespace {

// Jobs wait in `queued` for a worker, then in `order` (the queue order) for
// the main thread; `inFlight` lets a frame with nothing to do skip the lock.
struct Pool {
  std::mutex mutex;
  std::condition_variable wake;      // a job was queued, or the pool stops
  std::condition_variable finished;  // a worker finished a job
  std::deque<std::shared_ptr<Job>> queued;
  std::deque<std::shared_ptr<Job>> order;
  std::vector<std::thread> workers;
  int running = 0;
  bool stopping = false;
  std::atomic<size_t> inFlight{0};

  // A program that never called Jobs::shutdown (a tool, a benchmark) still
  // stops its workers at exit.
  ~Pool() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& w : workers) w.join();
  }
};

Pool& pool() {
  static Pool p;
  return p;
}

int coresForWorkers() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(int(cores) - 1, 1, 4);
}

}  // namespace

void Job::cancel() { cancelled_ = true; }

Job::Awaiter Job::operator co_await() const { return Awaiter(done_); }

// Friend access for the worker loop, which lives outside the class.
struct JobRunner {
  static void work(Job& job) {
    try {
      job.work();
    } catch (const std::exception& e) {
      job.error_ = e.what()[0] ? e.what() : "job failed";
    } catch (...) {
      job.error_ = "job failed";
    }
    job.finished_.store(true, std::memory_order_release);
  }
  // A cancelled job is not worth running any more.
  static void runUnlessCancelled(Job& job) {
    if (job.cancelled_) job.finished_.store(true, std::memory_order_release);
    else work(job);
  }
};

namespace {

void workerLoop() {
  Pool& p = pool();
  std::unique_lock lock(p.mutex);
  for (;;) {
    p.wake.wait(lock, [&] { return p.stopping || !p.queued.empty(); });
    if (p.stopping) return;
    std::shared_ptr<Job> job = std::move(p.queued.front());
    p.queued.pop_front();
    ++p.running;
    lock.unlock();
    JobRunner::work(*job);
    job.reset();
    lock.lock();
    --p.running;
    p.finished.notify_all();
  }
}

}  // namespace

void Jobs::submit(std::shared_ptr<Job> job) {
  Pool& p = pool();
  {
    std::lock_guard lock(p.mutex);
#ifndef __EMSCRIPTEN__
    if (p.workers.empty()) {
      p.stopping = false;
      const int count = coresForWorkers();
      for (int i = 0; i < count; ++i) p.workers.emplace_back(workerLoop);
    }
#endif
    p.queued.push_back(job);
    p.order.push_back(std::move(job));
    p.inFlight.fetch_add(1, std::memory_order_relaxed);
  }
  p.wake.notify_one();
}

#ifdef __EMSCRIPTEN__
// The page has no worker threads: queued work runs on the main thread at the
// start of a frame, at least one job and then more while 8 ms last, and
// completes in that frame as a worker's would in a later one.
static void runQueuedHere(bool all) {
  Pool& p = pool();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
  while (!p.queued.empty()) {
    std::shared_ptr<Job> job = std::move(p.queued.front());
    p.queued.pop_front();
    JobRunner::runUnlessCancelled(*job);
    if (!all && std::chrono::steady_clock::now() >= until) break;
  }
}
#endif

void Jobs::poll() {
  Pool& p = pool();
  if (p.inFlight.load(std::memory_order_relaxed) == 0) return;
#ifdef __EMSCRIPTEN__
  runQueuedHere(false);
#endif
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(p.mutex);
      if (p.order.empty() || !p.order.front()->finished_.load(std::memory_order_acquire)) return;
      job = std::move(p.order.front());
      p.order.pop_front();
      p.inFlight.fetch_sub(1, std::memory_order_relaxed);
    }
    // Outside the lock: a completion may queue the next job.
    if (!job->cancelled_) {
      if (job->error_.empty()) {
        try {
          job->complete();
        } catch (const std::exception& e) {
          job->error_ = e.what();
        }
      }
      if (!job->error_.empty()) Log::error("job failed: " + job->error_);
    }
    *job->done_ = true;
  }
}

Connection<> Jobs::attach(World& world) { return Connection<>(world.onFrameBegin, [] { Jobs::poll(); }); }

void Jobs::finishAll() {
  Pool& p = pool();
#ifdef __EMSCRIPTEN__
  runQueuedHere(true);
#endif
  for (;;) {
    {
      std::unique_lock lock(p.mutex);
      p.finished.wait(lock, [&] { return p.queued.empty() && p.running == 0; });
    }
    poll();
    std::lock_guard lock(p.mutex);
    if (p.order.empty()) return;
  }
}

void Jobs::shutdown() {
  Pool& p = pool();
  std::vector<std::thread> workers;
  std::deque<std::shared_ptr<Job>> dropped;
  {
    std::lock_guard lock(p.mutex);
    p.stopping = true;
    workers.swap(p.workers);
    p.queued.clear();
    dropped.swap(p.order);
    p.inFlight.store(0, std::memory_order_relaxed);
  }
  p.wake.notify_all();
  for (std::thread& w : workers) w.join();
  // Work that had started has finished by now; nothing of it completes.
  for (auto& job : dropped) {
    job->cancelled_ = true;
    *job->done_ = true;
  }
}

size_t Jobs::pending() { return pool().inFlight.load(std::memory_order_relaxed); }

int Jobs::workerCount() { return coresForWorkers(); }

}  // namespace glz
