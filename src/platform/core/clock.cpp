/*
 * Keeps the engine clock in one shared state that the frame loop advances through beginFrame and
 * the getters read. Game time is the sum of scaled frame steps, while realtimeSinceStartup
 * measures the steady clock directly and ignores the scale.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

namespace glz {
namespace {

struct ClockState {
  double time = 0;
  float dt = 0;
  double levelLoad = 0;
  int64_t frames = 0;
  float scale = 1;
  bool pinned = false;
  bool realClock = false;
  CalendarDate pinnedDate;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState& clock() {
  static ClockState s;
  return s;
}

}  // namespace

float Time::time() { return float(clock().time); }
float Time::deltaTime() { return clock().dt; }
float Time::timeSinceLevelLoad() { return float(clock().time - clock().levelLoad); }
float Time::realtimeSinceStartup() {
  auto d = std::chrono::steady_clock::now() - clock().start;
  return std::chrono::duration<float>(d).count();
}
bool Time::realClock() { return clock().realClock; }
void Time::setRealClock(bool on) { clock().realClock = on; }
int64_t Time::frameCount() { return clock().frames; }
float Time::timeScale() { return clock().scale; }
// A negative scale becomes 0, which freezes game time; it can't run backwards.
void Time::setTimeScale(float scale) { clock().scale = scale < 0 ? 0 : scale; }

CalendarDate Time::today() {
  if (clock().pinned) return clock().pinnedDate;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Time::pinToday(const CalendarDate* date) {
  clock().pinned = date != nullptr;
  if (date) clock().pinnedDate = *date;
}

void Time::reset() {
  ClockState& c = clock();
  c.time = 0;
  c.dt = 0;
  c.levelLoad = 0;
  c.frames = 0;
  c.scale = 1;
}

void Time::beginFrame(float dt) {
  ClockState& c = clock();
  // At scale 0.5 a 0.02 s frame advances time by 0.01 s.
  c.dt = dt * c.scale;
  c.time += c.dt;
  ++c.frames;
}

void Time::markLevelLoad() { clock().levelLoad = clock().time; }

}  // namespace glz
