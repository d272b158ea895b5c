/*
 * Runs a component's hooks when it is switched on or off and forwards its other requests. Messages
 * go to the owning object, while timed calls and routines are handed to that object's world under
 * the component and a name. Without a world, scheduling does nothing and the queries answer false.
 * Messaging and scheduling need an attached component, since they use gameObject_ unchecked.
 */
#include "platform/core/component.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace glz {

const TypeInfo& Component::staticType() {
  static TypeInfo& info = TypeRegistry::define("Component", nullptr);
  return info;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The new flag is kept even when no hook may run now: on an inactive, destroyed or still loading
  // object.
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->loading_) return;
  if (on) {
    if (!awoken_) {
      // Marked before the call, so that awake toggling the component cannot run it a second time.
      awoken_ = true;
      awake();
    }
    // Tested after awake, which may have switched the component off, or off and on again, in which
    // case onEnable has already run.
    if (!enableCalled_ && enabled_) {
      enableCalled_ = true;
      onEnable();
    }
  } else if (enableCalled_) {
    // Reached only if onEnable ran, which keeps the two hooks paired.
    enableCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::sendMessage(std::string_view method, const MessageArg& arg) const {
  gameObject_->sendMessage(method, arg);
}

void Component::broadcastMessage(std::string_view method, const MessageArg& arg) const {
  gameObject_->broadcastMessage(method, arg);
}

bool Component::callMethod(std::string_view method, const MessageArg& arg) {
  const MethodInfo* m = type().findMethod(method);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

void Component::invoke(std::string_view method, float delay) {
  if (World* w = gameObject_->world_) w->addInvoke(this, type().findMethod(method), method, delay, 0);
}

void Component::invokeRepeating(std::string_view method, float delay, float period) {
  if (World* w = gameObject_->world_) w->addInvoke(this, type().findMethod(method), method, delay, period);
}

void Component::cancelInvoke(std::string_view method) {
  if (World* w = gameObject_->world_) w->cancelInvokes(this, method, false);
}

void Component::cancelInvoke() {
  if (World* w = gameObject_->world_) w->cancelInvokes(this, {}, true);
}

bool Component::isInvoking(std::string_view method) const {
  World* w = gameObject_->world_;
  return w && w->hasInvoke(this, method);
}

void Component::startRoutine(std::string_view name, Routine routine) {
  if (World* w = gameObject_->world_) w->addRoutine(this, name, std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
  if (World* w = gameObject_->world_) w->stopRoutines(this, name, false);
}

void Component::stopAllRoutines() {
  if (World* w = gameObject_->world_) w->stopRoutines(this, {}, true);
}

bool Component::isRoutineRunning(std::string_view name) const {
  World* w = gameObject_->world_;
  return w && w->hasRoutine(this, name);
}

}  // namespace glz
