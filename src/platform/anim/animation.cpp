/*
 * Plays animation clips on game objects, driven once per onAnimate signal of the current world.
 * Enabled components join one shared hook, which hands each of them the frame's delta time.
 * Animation keeps one state per clip name and lets play() run one state at a time; a frame moves
 * the playing state's time, samples the clip onto the transform and then sends the events that
 * were passed. Events can call back into play, stop or disable, so fresh_ and generation_ record
 * what changed during a frame.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace glz {
namespace {

// Everything that animates, joined to the current world's onAnimate while
// the list is not empty (the world's destruction disables them all first).
struct AnimateHook {
  // May hold null entries while a run is in progress: leave() blanks an entry instead of erasing
  // it, so the indexes of the running loop stay right.
  std::vector<Animated*> members;
  World* world = nullptr;
  int connection = 0;
  // A depth count rather than a flag, so a nested run does not compact the list under the outer
  // one.
  int emitting = 0;
  bool dirty = false;

  AnimateHook() { members.reserve(256); }

  void run() {
    ++emitting;
    float dt = Time::deltaTime();
    // Fixed before the loop, so a member that joins during the run is first animated in the next
    // one. Indexing also survives the list growing.
    size_t n = members.size();
    for (size_t i = 0; i < n; ++i)
      if (members[i]) members[i]->animate(dt);
    if (--emitting == 0 && dirty) {
      members.erase(std::remove(members.begin(), members.end(), nullptr), members.end());
      dirty = false;
    }
    disconnectIfEmpty();
  }

  void join(Animated* a) {
    if (std::find(members.begin(), members.end(), a) != members.end()) return;
    members.push_back(a);
    World* w = World::current();
    if (w && world != w) {
      if (world) world->onAnimate.disconnect(connection);
      world = w;
      connection = w->onAnimate.connect([this] { run(); });
    }
  }

  void leave(Animated* a) {
    for (auto& m : members)
      if (m == a) {
        m = nullptr;
        dirty = true;
      }
    if (emitting == 0) {
      members.erase(std::remove(members.begin(), members.end(), nullptr), members.end());
      dirty = false;
      disconnectIfEmpty();
    }
  }

  void disconnectIfEmpty() {
    if (!members.empty() || !world) return;
    world->onAnimate.disconnect(connection);
    // Cleared so that the next join() sees a different world and connects again.
    world = nullptr;
    connection = 0;
  }
};

AnimateHook& hook() {
  static AnimateHook h;
  return h;
}

// Wrapped clip time: where the playhead is inside the clip.
float wrapped(float t, float length, WrapMode mode) {
  // Also keeps fmod below from dividing by zero.
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return std::clamp(t, 0.0f, length);
    case WrapMode::Loop: {
      float m = std::fmod(t, length);
      // fmod keeps the sign of t: with length 2, a time of -0.5 gives -0.5 and is shifted to 1.5.
      return m < 0 ? m + length : m;
    }
    case WrapMode::PingPong: {
      float m = std::fmod(t, 2 * length);
      if (m < 0) m += 2 * length;
      // With length 2 a cycle lasts 4, so time 3 is on the way back and reads the clip at 1.
      return m <= length ? m : 2 * length - m;
    }
  }
  return t;
}

// A frame may pass many cycles of a very short looping clip; beyond this the
// earlier ones are skipped.
constexpr float kMaxCyclesPerFrame = 64;

}  // namespace

void Animated::joinAnimate() { hook().join(this); }
void Animated::leaveAnimate() { hook().leave(this); }

void AnimationState::setTime(float seconds) {
  time_ = seconds;
  // Makes the next advance() sample exactly this time without adding the frame's delta, and
  // include events that lie on it.
  fresh_ = true;
}

// ----------------------------------------------------------------- Animation

void Animation::syncStates() {
  // Runs on each lookup, so it compares just the clip count and the default clip pointer. States
  // are added here, never removed.
  if (syncedClips_ == clips.size() && syncedDefault_ == clip.get()) return;
  auto ensure = [&](const std::shared_ptr<AnimationClip>& c) {
    if (!c) return;
    for (auto& s : states_)
      if (s->name_ == c->name) return;
    auto s = std::make_unique<AnimationState>();
    s->name_ = c->name;
    s->clip_ = c;
    s->wrapMode = c->wrapMode;
    states_.push_back(std::move(s));
  };
  ensure(clip);
  for (auto& c : clips) ensure(c);
  syncedClips_ = clips.size();
  syncedDefault_ = clip.get();
}

AnimationState* Animation::addClip(std::shared_ptr<AnimationClip> c, std::string name) {
  if (!c) return nullptr;
  syncStates();
  for (auto& s : states_)
    if (s->name_ == name) {
      // Halting changes the generation, so if an event of this very state called addClip, the
      // event loop stops before it goes back to the replaced clip's list.
      halt(*s);
      s->clip_ = std::move(c);
      s->wrapMode = s->clip_->wrapMode;
      return s.get();
    }
  auto s = std::make_unique<AnimationState>();
  s->name_ = std::move(name);
  s->clip_ = std::move(c);
  s->wrapMode = s->clip_->wrapMode;
  states_.push_back(std::move(s));
  return states_.back().get();
}

AnimationState* Animation::state(std::string_view name) {
  syncStates();
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void Animation::halt(AnimationState& s) {
  s.playing_ = false;
  s.fresh_ = false;
  s.time_ = 0;
  ++s.generation_;
}

bool Animation::play() {
  syncStates();
  if (clip) return play(clip->name);
  if (!states_.empty()) return play(states_.front()->name_);
  return false;
}

bool Animation::play(std::string_view name) {
  AnimationState* s = state(name);
  if (!s) {
    Log::warning("Animation: no clip named '" + std::string(name) + "' on '" + gameObject().name() + "'");
    return false;
  }
  for (auto& other : states_)
    if (other.get() != s && other->playing_) halt(*other);
  // A clip that is already playing carries on from where it is. A stopped one starts at its stored
  // time, so setTime() before play() chooses the starting point.
  if (!s->playing_) {
    s->playing_ = true;
    s->fresh_ = true;
    ++s->generation_;
  }
  return true;
}

void Animation::stop() {
  // The time test also rewinds a state that was positioned with setTime() but not played.
  for (auto& s : states_)
    if (s->playing_ || s->time_ != 0) halt(*s);
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) halt(*s);
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = state(name)) s->setTime(0);
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->playing_) return true;
  return false;
}

bool Animation::isPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s->name_ == name) return s->playing_;
  return false;
}

float Animation::clipTime(const AnimationState& s) const { return wrapped(s.time_, s.clip_->length, s.wrapMode); }

void Animation::sample() {
  // Shows the current pose without moving time or sending events.
  for (auto& s : states_)
    if (s->playing_) s->clip_->sample(transform(), clipTime(*s));
}

void Animation::awake() { syncStates(); }

void Animation::onEnable() {
  joinAnimate();
  if (playAutomatically && clip) play(clip->name);
}

void Animation::onDisable() { leaveAnimate(); }

void Animation::animate(float dt) {
  if (!isActiveAndEnabled()) return;
  // Index loop: an event may add clips.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->playing_) advance(*states_[i], dt);
  // A clip that an event started takes over in the same frame, wherever it
  // stands in the list (a chain of empty clips is cut short).
  for (int pass = 0; pass < 4; ++pass) {
    // Each pass handles states still marked fresh, and advance() clears the mark, so a state is
    // not moved twice unless an event restarts it.
    bool any = false;
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i]->playing_ && states_[i]->fresh_) {
        any = true;
        advance(*states_[i], dt);
      }
    if (!any || !isActiveAndEnabled()) break;
  }
}

bool Animation::fire(AnimationState& s, const AnimationEvent& e, uint32_t generation) {
  gameObject().sendMessage(e.function, e.arg);
  // False when the handler halted or restarted this state or disabled the component; the remaining
  // events then belong to a run that is over.
  return s.generation_ == generation && isActiveAndEnabled();
}

bool Animation::fireEvents(AnimationState& s, float from, float to, bool inclusive) {
  const AnimationClip& c = *s.clip_;
  if (c.events.empty() || to < from) return true;
  const uint32_t gen = s.generation_;
  const float len = c.length;
  // A normal frame covers from < g <= to, so an event on the boundary of two frames fires once. A
  // fresh start includes from, or an event at time 0 would be missed.
  auto inRange = [&](float g) { return (inclusive ? g >= from : g > from) && g <= to; };

  if (s.wrapMode == WrapMode::Once || s.wrapMode == WrapMode::ClampForever || len <= 0) {
    for (const AnimationEvent& e : c.events)
      if (inRange(e.time) && !fire(s, e, gen)) return false;
    return true;
  }
  const float period = s.wrapMode == WrapMode::Loop ? len : 2 * len;
  // State time is not wrapped, so cycles are counted from it. Looping a clip of length 1 from 0.9
  // to 2.1 visits cycles 0 to 2: an event at 0.5 fires once, at 1.5, and an event at 0 fires at 1
  // and 2.
  float first = std::floor(from / period), last = std::floor(to / period);
  first = std::max(first, last - kMaxCyclesPerFrame);
  for (float k = first; k <= last; ++k) {
    float base = k * period;
    if (s.wrapMode == WrapMode::Loop) {
      for (const AnimationEvent& e : c.events)
        if (inRange(base + e.time) && !fire(s, e, gen)) return false;
      continue;
    }
    // Ping-pong: forwards, then back. The turning points are met once.
    for (const AnimationEvent& e : c.events) {
      // With length 2, the way back of cycle 0 meets an event at 0 at time 4, where cycle 1
      // begins. A fresh start exactly at 4 does not visit cycle 0, so there the forward pass has
      // to fire it.
      if (e.time == 0 && k > 0 && !(inclusive && base == from)) continue;  // the way back met it
      if (inRange(base + e.time) && !fire(s, e, gen)) return false;
    }
    for (auto it = c.events.rbegin(); it != c.events.rend(); ++it) {
      if (it->time == len) continue;
      // Mirrors the event time: with length 2, an event at 0.5 is met again at 3.5. The list is
      // walked backwards to keep the events in the order of time.
      if (inRange(base + 2 * len - it->time) && !fire(s, *it, gen)) return false;
    }
  }
  return true;
}

void Animation::advance(AnimationState& s, float dt) {
  const float len = s.clip_->length;
  bool inclusive = s.fresh_;
  float from = s.time_;
  if (s.fresh_) {
    s.fresh_ = false;
  } else {
    s.time_ += dt * s.speed;
  }
  bool ended = s.wrapMode == WrapMode::Once && (s.speed >= 0 ? s.time_ >= len : s.time_ <= 0);
  // A clip of length 1 at 0.95 with a step of 0.1 reaches 1.05 and is set back to 1, so the last
  // pose is sampled exactly and events at the end still fall in range.
  if (ended) s.time_ = s.speed >= 0 ? len : 0;
  // Values first, so the events see the clip's values at their moment.
  s.clip_->sample(transform(), clipTime(s));
  // Events are sent only when playing forwards. After a false result the handler has already
  // changed the state, and halting it below could cancel a restart.
  if (s.speed >= 0 && !fireEvents(s, from, s.time_, inclusive)) return;
  if (ended && s.playing_) halt(s);
}

GLZ_REGISTER(Animation, Component) {
  t.field("clip", &Animation::clip);
  t.field("clips", &Animation::clips);
  t.field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace glz
