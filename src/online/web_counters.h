#pragma once
// The portal's public counters: _Add(id) asks the portal to add one to
// counter `id`. The path carries the counter key, a secret shared with the
// portal (setting "counters.key"), so the address is never written to the
// log in full.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class WebCounters : public Component, public Manager<WebCounters> {
  GLZ_COMPONENT(WebCounters)
public:
  static constexpr const char* kRaisePath = "/counters/raise/counter/";

  // Raises counter `id` by one; the answer (or the failure) goes to the log.
  void Add(int id);
  Routine _Add(int id);

  // The last answer: the counter's new value, or -1 after a failure.
  int lastValue() const { return last_; }

private:
  int last_ = -1;
  int routines_ = 0;
};

}  // namespace glz
