/*
 * Passes control between nested routines and records what the scheduler has to wait for. An
 * awaited child shares its parent's RoutineEntry and returns control to the parent when it ends;
 * the end of the root marks the entry finished. An exception is logged and ends the routine that
 * threw it, after which an awaiting parent carries on.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace glz {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    // Hand control straight back to the awaiting routine, in this same frame.
    if (p.entry) p.entry->current = p.parent;
    return p.parent;
  }
  if (p.entry) p.entry->finished = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::error("Routine failed");
  }
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.parent = awaiting;
  child.entry = awaiting.promise().entry;
  // The next resume must reach the innermost routine, not the parent suspended on it.
  if (child.entry) child.entry->current = handle_;
  return handle_;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  e->wait = kind;
  e->wakeTime = double(Time::time()) + seconds;
  e->suspendFrame = Time::frameCount();
  e->until = std::move(until);
}

}  // namespace glz
