/*
 * Implements scene objects: their creation in the current world, activation, component attachment
 * and message delivery. Destruction is handed to the world as a request, so a destroyed flag marks
 * what the lookups and deliveries here must skip. Life-cycle hooks run only for objects that are
 * active in the hierarchy and not still loading.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace glz {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
  World* w = World::current();
  if (!w) throw std::logic_error("GameObject::create without a world");
  GameObject& o = w->createObject(std::move(name));
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void GameObject::destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  if (object->world_) object->world_->scheduleDestroy(object);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only roots can be kept; a child is refused with a warning and its flag stays unchanged.
  if (object->transform().parent()) {
    Log::warning("dontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  object->survives_ = true;
}

void GameObject::destroyOnLoad(GameObject* object) {
  if (object) object->survives_ = false;
}

GameObject* GameObject::find(std::string_view name) {
  World* w = World::current();
  return w ? w->findObject(name) : nullptr;
}

bool GameObject::activeInHierarchy() const {
  // The walk starts at this object's own transform, so one cleared flag here or on any ancestor
  // makes it inactive.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return !destroyed_;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
  // Disabling is delivered before the flag changes and enabling after it, so activeInHierarchy
  // still holds during both. Under an inactive parent only the flag changes, as the effective
  // state stays the same.
  if (!active && parentActive && world_ && !loading_) world_->deliverDisable(*this);
  activeSelf_ = active;
  if (active && parentActive && world_ && !loading_) world_->deliverEnable(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner must be set before registration and awake, because the component's gameObject()
  // dereferences this pointer.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (world_) world_->registerComponent(c);
  if (!loading_ && activeInHierarchy()) {
    c->awoken_ = true;
    c->awake();
    // awake may have disabled or destroyed the component, deactivated the object or already led to
    // onEnable, so each condition is checked again here.
    if (c->enabled_ && !c->destroyed_ && activeInHierarchy() && !c->enableCalled_) {
      c->enableCalled_ = true;
      c->onEnable();
    }
  }
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::find(typeName);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  // Returns the first match in the order of attachment.
  for (auto& c : components_)
    if (!c->destroyed_ && c->type().isA(type)) return c.get();
  return nullptr;
}

bool GameObject::isComponentDestroyed(const Component& c) { return c.destroyed_; }

void GameObject::destroyComponent(Component* component) {
  // A component that belongs to another object is ignored.
  if (!component || component->destroyed_ || &component->gameObject() != this) return;
  if (world_) world_->scheduleDestroy(component);
}

void GameObject::sendMessage(std::string_view method, const MessageArg& arg) const {
  if (activeInHierarchy()) deliver(method, arg);
}

void GameObject::deliver(std::string_view method, const MessageArg& arg) const {
  // Index loop: a receiver may add components while we deliver.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const MethodInfo* m = c->type().findMethod(method)) m->call(*c, arg);
  }
}

void GameObject::broadcastMessage(std::string_view method, const MessageArg& arg) const {
  if (activeInHierarchy()) broadcastActive(method, arg);
}

void GameObject::broadcastActive(std::string_view method, const MessageArg& arg) const {
  // The caller knows this object is active in the hierarchy.
  deliver(method, arg);
  for (size_t i = 0; i < transform_.childCount(); ++i) {
    const GameObject& child = transform_.getChild(i)->gameObject();
    // Checking the child's own flag is enough, since its ancestors are already known to be active.
    if (child.activeSelf_ && !child.destroyed_) child.broadcastActive(method, arg);
  }
}

}  // namespace glz
