#pragma once
// Components: the game's behaviour, attached to scene objects.
#include <string>
#include <string_view>

#include "platform/core/message.h"
#include "platform/core/routine.h"

namespace glz {

class GameObject;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;

// Declares the reflection hooks of a component class; pair it with
// GLZ_REGISTER(Class, Base) in the class's .cpp file. The field and method
// table is a member, so a component may keep its scene-set fields private.
#define GLZ_COMPONENT(Class)                                              \
public:                                                                   \
  static const ::glz::TypeInfo& staticType();                             \
  const ::glz::TypeInfo& type() const override { return staticType(); }   \
                                                                          \
private:                                                                  \
  static void glzDescribe(::glz::TypeBuilder<Class>& t);                  \
                                                                          \
private:

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const TypeInfo& staticType();
  virtual const TypeInfo& type() const { return staticType(); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Messages by name to this object (sendMessage) or to it and all its
  // children (broadcastMessage). Unknown names are not errors.
  void sendMessage(std::string_view method, const MessageArg& arg = {}) const;
  void broadcastMessage(std::string_view method, const MessageArg& arg = {}) const;
  // Calls a registered method of this very component; false when it has none.
  bool callMethod(std::string_view method, const MessageArg& arg = {});

  // Scheduled calls by method name, in seconds of the engine clock.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float period);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  // Routines resumed once per frame; named so they can be stopped by name.
  void startRoutine(std::string_view name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Life-cycle hooks, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyed_ = false;
};

}  // namespace glz

#include "platform/core/game_object.h"

namespace glz {
template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
}  // namespace glz
