#pragma once
// Named clips played on an object. Sampled once per frame after the routines
// (World::onAnimate). play(name) stops the other clips; a clip that is already
// playing goes on from where it is; stop() rewinds. Events call methods by
// name on the animated object exactly once as the playhead passes them, the
// event at the clip's end included.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace glz {

class Animation;

class AnimationState {
public:
  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }

  bool isPlaying() const { return playing_; }
  // Seconds since the start; grows past the length for Loop, PingPong and ClampForever.
  float time() const { return time_; }
  float normalizedTime() const { return clip_->length > 0 ? time_ / clip_->length : 0; }
  // Jumps without running the events in between; the next sample is at this time.
  void setTime(float seconds);
  void setNormalizedTime(float t) { setTime(t * clip_->length); }

  float speed = 1;
  WrapMode wrapMode = WrapMode::Once;

private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  float time_ = 0;
  bool playing_ = false;
  bool fresh_ = false;       // sample at time_ without advancing, events at time_ included
  uint32_t generation_ = 0;  // bumped by play/stop, so events can tell they were interrupted
};

// Something advanced once per frame in World::onAnimate while it is enabled.
class Animated {
public:
  virtual ~Animated() = default;
  virtual void animate(float dt) = 0;

protected:
  void joinAnimate();
  void leaveAnimate();
};

class Animation : public Component, public Animated {
  GLZ_COMPONENT(Animation)
public:
  std::shared_ptr<AnimationClip> clip;                 // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;   // played by their names
  bool playAutomatically = true;                       // the default clip, when enabled

  bool play();
  bool play(std::string_view name);
  void stop();
  void stop(std::string_view name);
  void rewind(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  AnimationState* state(std::string_view name);
  // Adds a clip under a name of its own ("wlot"); replaces a state of that name.
  // Null for a null clip.
  AnimationState* addClip(std::shared_ptr<AnimationClip> clip, std::string name);
  size_t stateCount() const { return states_.size(); }
  // Applies the playing clips at their current times now.
  void sample();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void animate(float dt) override;

private:
  void syncStates();
  void halt(AnimationState& s);
  void advance(AnimationState& s, float dt);
  // Runs the events met in (from, to] (or [from, to]); false when one of them
  // played or stopped the state.
  bool fireEvents(AnimationState& s, float from, float to, bool inclusive);
  bool fire(AnimationState& s, const AnimationEvent& e, uint32_t generation);
  float clipTime(const AnimationState& s) const;

  std::vector<std::unique_ptr<AnimationState>> states_;
  size_t syncedClips_ = 0;
  const AnimationClip* syncedDefault_ = nullptr;
};

}  // namespace glz
