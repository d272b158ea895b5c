#pragma once
// Scene objects: a name, a layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message.h"
#include "platform/core/transform.h"

namespace glz {

class Component;
class TypeInfo;
class World;

class GameObject {
public:
  // Creates an object in the current world (active, layer 0, at the origin).
  static GameObject& create(std::string name = "GameObject", Transform* parent = nullptr);
  // Destroys the object with its children at the end of the frame.
  static void destroy(GameObject* object);
  // Keeps the object (a root) alive when another scene is loaded.
  static void dontDestroyOnLoad(GameObject* object);
  // Undoes that: the next scene load destroys it with the rest.
  static void destroyOnLoad(GameObject* object);
  // Finds an active object by name anywhere in the world.
  static GameObject* find(std::string_view name);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  std::string tag;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }
  bool survivesSceneLoad() const { return survives_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // Adds a component by its registered type name; null when unknown.
  Component* addComponent(std::string_view typeName);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentDestroyed(*c)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  Component* getComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void destroyComponent(Component* component);

  void sendMessage(std::string_view method, const MessageArg& arg = {}) const;
  void broadcastMessage(std::string_view method, const MessageArg& arg = {}) const;

private:
  friend class World;
  friend class Component;
  explicit GameObject(std::string name);
  void attach(std::unique_ptr<Component> component);
  static bool isComponentDestroyed(const Component& c);
  void deliver(std::string_view method, const MessageArg& arg) const;
  void broadcastActive(std::string_view method, const MessageArg& arg) const;

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool survives_ = false;
  bool loading_ = false;  // part of a scene or prefab still being built
  World* world_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentDestroyed(*c)) out.push_back(t);
  for (Transform* child : transform_.children())
    child->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace glz
