#pragma once
// Routines: work that spans frames, written as C++20 coroutines and resumed
// once per frame by the engine. No threads: every resume is on the main loop.
//
//   Routine Fade() {
//     while (alpha > 0) { alpha -= 0.1f; co_await nextFrame(); }
//     co_await waitSeconds(0.5f);
//     co_await OtherRoutine();   // runs the child to its end first
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/coro.h"

namespace glz {

struct RoutineEntry;

class [[nodiscard]] Routine {
public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  enum class Wait { None, NextFrame, Seconds, EndOfFrame, Until };

  struct promise_type {
    RoutineEntry* entry = nullptr;
    coro::coroutine_handle<> parent;  // the routine awaiting this one

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return bool(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What the scheduler keeps for one running routine.
struct RoutineEntry {
  Routine::Handle root;
  coro::coroutine_handle<> current;  // innermost running child
  Routine::Wait wait = Routine::Wait::None;
  double wakeTime = 0;
  std::function<bool()> until;
  int64_t suspendFrame = 0;
  bool finished = false;
};

namespace detail {
struct WaitAwaiter {
  Routine::Wait kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame.
inline detail::WaitAwaiter nextFrame() { return {Routine::Wait::NextFrame}; }
// Resume on the first frame at least this many seconds of engine time later.
inline detail::WaitAwaiter waitSeconds(float seconds) { return {Routine::Wait::Seconds, seconds}; }
// Resume after this frame has been drawn.
inline detail::WaitAwaiter endOfFrame() { return {Routine::Wait::EndOfFrame}; }
// Resume on the first frame on which the condition holds (checked once a frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {Routine::Wait::Until, 0, std::move(condition)};
}

// Awaits a flag that its owner (a request, a job) sets on the main thread when
// it is done; at once when it already is. The flag is shared, so the owner may
// go first.
struct DoneAwaiter {
  explicit DoneAwaiter(std::shared_ptr<const bool> flag)
      : done(flag), wait(waitUntil([flag = std::move(flag)] { return *flag; })) {}
  std::shared_ptr<const bool> done;
  detail::WaitAwaiter wait;
  bool await_ready() const noexcept { return *done; }
  void await_suspend(Routine::Handle h) noexcept { wait.await_suspend(h); }
  void await_resume() const noexcept {}
};

}  // namespace glz
