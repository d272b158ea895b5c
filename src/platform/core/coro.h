#pragma once
// One place that knows where the coroutine library lives: the desktop
// toolchain has <coroutine>, the web toolchain's older libc++ only the
// experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace glz::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace glz::coro
#else
#include <experimental/coroutine>
namespace glz::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace glz::coro
#endif
