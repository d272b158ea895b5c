#pragma once
// Work that would stall a frame (encoding a picture, packing a print package,
// reading a scene's files) runs on a worker thread; what it made comes back on
// the main thread, in the first frame that sees it finished.
//
//   auto job = Jobs::run([record] { return buildPackage(record); },   // a worker thread
//                        [this](Package p) { send(std::move(p)); });   // the main thread
//   co_await *job;   // in a routine: resumes in the frame the completion ran
//
// The completion never runs on a worker, and never after the job was cancelled
// or the facility shut down. A job whose work throws completes with error()
// set and its completion is not called. With no job in flight a frame costs
// one atomic load.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace glz {

class World;
struct JobRunner;

class Job {
public:
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  virtual ~Job() = default;

  // True once the job has ended on the main thread: completed, failed or cancelled.
  bool isDone() const { return *done_; }
  bool succeeded() const { return isDone() && error_.empty() && !cancelled_; }
  // Empty on success: the exception's message when the work threw.
  const std::string& error() const { return error_; }
  bool cancelled() const { return cancelled_; }

  // The completion will not run (the work, when it already started, still
  // finishes on its worker and its result is dropped). Main thread only.
  void cancel();

  using Awaiter = DoneAwaiter;
  Awaiter operator co_await() const;

protected:
  Job() = default;

private:
  friend class Jobs;
  friend struct JobRunner;
  virtual void work() = 0;      // worker thread
  virtual void complete() = 0;  // main thread, on success only

  std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
  std::string error_;  // written by the worker before finished_, read on the main thread after
  bool cancelled_ = false;
  std::atomic<bool> finished_{false};
};

class Jobs {
public:
  // Queues `work` (returning a value or void) for a worker; `done` receives
  // the value on the main thread. Work must not touch game objects: it gets
  // what it needs by value and hands back a value.
  template <class Work, class Done>
  static std::shared_ptr<Job> run(Work work, Done done);
  template <class Work>
  static std::shared_ptr<Job> run(Work work) {
    return run(std::move(work), [](auto&&...) {});
  }

  // Completes the finished jobs, in the order they were queued. Main thread.
  static void poll();
  // Polls at the start of every frame of `world` while the connection lives
  // (the program's jobs backend does this; tests attach their own world).
  static Connection<> attach(World& world);
  // Blocks until every queued job has finished its work, then completes them:
  // for command-line tools and tests that have no frames to wait in.
  static void finishAll();
  // Waits for running work, drops what is queued and every completion, and
  // stops the workers. The next run() starts them again.
  static void shutdown();

  static size_t pending();  // queued, running or awaiting completion
  // Workers started on first use: one per core beyond the main thread's,
  // at least one and at most four.
  static int workerCount();

private:
  static void submit(std::shared_ptr<Job> job);
};

namespace detail {

template <class Result, class Work, class Done>
class TypedJob final : public Job {
public:
  TypedJob(Work work, Done done) : work_(std::move(work)), done_(std::move(done)) {}

private:
  void work() override {
    if constexpr (std::is_void_v<Result>) {
      work_();
    } else {
      result_.emplace(work_());
    }
  }
  void complete() override {
    if constexpr (std::is_void_v<Result>) {
      done_();
    } else {
      done_(std::move(*result_));
    }
  }

  Work work_;
  Done done_;
  std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result_{};
};

}  // namespace detail

template <class Work, class Done>
std::shared_ptr<Job> Jobs::run(Work work, Done done) {
  using Result = std::invoke_result_t<Work&>;
  auto job = std::make_shared<detail::TypedJob<Result, Work, Done>>(std::move(work), std::move(done));
  submit(job);
  return job;
}

// `co_await job` on the shared handle.
inline Job::Awaiter operator co_await(const std::shared_ptr<Job>& job) { return job->operator co_await(); }

}  // namespace glz
