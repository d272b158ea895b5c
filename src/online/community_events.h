#pragma once
// The two results of a community upload. The workshop menu listens to both
// and shows the result page; the result page listens while it is enabled.
#include "platform/core/signal.h"

namespace glz::community {

inline Signal<> onComunitySendSuccess;
inline Signal<> onComunitySendError;

}  // namespace glz::community
