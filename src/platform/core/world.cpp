/*
 * Owns the game objects, tells their components about each stage of their life, and runs the
 * frame, whose order step() fixes. Callbacks may create, disable or destroy things while lists are
 * being walked, so much of the work is queued or flagged first (toStart_, toDestroy_, cancelled,
 * stopped, null slots) and carried out at a later point, with compactComponents sweeping up what
 * componentsDirty_ announces. inRoutines_ holds back the freeing of coroutines while one may be
 * running. Objects belong to objects_ and components to their object; the component lists here
 * hold plain pointers.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"

namespace glz {
namespace {
// Worlds nest: each keeps the one before it in previous_ and puts it back when destroyed, so they
// must go in reverse order of creation.
World* gCurrent = nullptr;

// Visits a parent before its children. The child count is read again on each turn, so children
// that f appends are visited too.
template <class F>
void forSubtree(GameObject& root, F&& f) {
  f(root);
  for (size_t i = 0; i < root.transform().childCount(); ++i) forSubtree(root.transform().getChild(i)->gameObject(), f);
}
}  // namespace

World::World() : previous_(gCurrent) {
  gCurrent = this;
  objects_.reserve(1024);
  components_.reserve(4096);
  invokes_.reserve(256);
  routines_.reserve(256);
  Time::reset();
}

World::~World() {
  // Runs while this world is still current, so onDisable and onDestroy can reach it through
  // current().
  clear(true);
  gCurrent = previous_;
}

World* World::current() { return gCurrent; }

GameObject& World::createObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  GameObject& o = *objects_.back();
  o.world_ = this;
  return o;
}

GameObject* World::findObject(std::string_view name) const {
  // Objects stay in creation order, so of two active ones with the same name the older is found.
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void World::registerComponent(Component* component) {
  components_.push_back(component);
  toStart_.push_back(component);
}

// ---------------------------------------------------------------- life cycle

void World::deliverEnable(GameObject& object) {
  // An object switched off itself ends the walk here, and its whole subtree is left alone.
  if (!object.activeSelf_ || object.destroyed_) return;
  // Indexed, with the size read again, because awake() and onEnable() may add components to this
  // object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    // Tested after awake(), which may have disabled the component or deactivated the object. The
    // flag is set before the call, so a nested delivery doesn't call onEnable twice.
    if (c->enabled_ && !c->enableCalled_ && object.activeInHierarchy()) {
      c->enableCalled_ = true;
      c->onEnable();
    }
  }
  for (size_t i = 0; i < object.transform_.childCount(); ++i)
    deliverEnable(object.transform_.getChild(i)->gameObject());
}

void World::deliverDisable(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Only a component that got onEnable gets onDisable, and clearing the flag lets a later
    // activation call onEnable again.
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
    // Routines end when their object leaves the active hierarchy.
    stopRoutines(c, {}, true);
  }
  for (size_t i = 0; i < object.transform_.childCount(); ++i) {
    GameObject& child = object.transform_.getChild(i)->gameObject();
    // A child with its own switch off is passed over together with everything below it.
    if (child.activeSelf_) deliverDisable(child);
  }
}

void World::activateLoaded(const std::vector<GameObject*>& roots) {
  // A pass of its own over all roots, so that no awake() below meets an object of this load still
  // marked as loading.
  for (GameObject* root : roots) forSubtree(*root, [](GameObject& o) { o.loading_ = false; });
  for (GameObject* root : roots) {
    forSubtree(*root, [](GameObject& o) {
      // Components on inactive objects stay unawoken; deliverEnable wakes them once their object
      // is switched on.
      if (!o.activeInHierarchy()) return;
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_ || c->awoken_) continue;
        c->awoken_ = true;
        c->awake();
        // Each component is enabled right after its own awake(), before the next one wakes:
        // A.awake, A.onEnable, B.awake, B.onEnable.
        if (c->enabled_ && !c->enableCalled_ && o.activeInHierarchy()) {
          c->enableCalled_ = true;
          c->onEnable();
        }
      }
    });
  }
}

void World::startPending() {
  if (toStart_.empty()) return;
  // Components created by a start() wait for the next frame. The two lists
  // trade buffers, so components waiting on inactive objects cost no
  // allocation frame after frame.
  startBatch_.clear();
  startBatch_.swap(toStart_);
  for (Component* c : startBatch_) {
    // A slot turns null when an earlier start() in this batch destroys that component.
    if (!c || c->destroyed_) continue;
    if (c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->start();
    } else {
      // Not awake or not active yet: it goes back in the queue and is tried again next frame.
      toStart_.push_back(c);
    }
  }
}

void World::step(float dt) {
  Time::beginFrame(dt);
  onFrameBegin.emit();
  startPending();

  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Null slots belong to destroyed components not yet swept out; started_ keeps update() from
    // running before start().
    if (c && c->started_ && c->isActiveAndEnabled()) c->update();
  }

  runInvokes();
  runRoutines(false);
  onAnimate.emit();

  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
  }

  // Runs before the scene load, so objects already asked to go are gone when the new scene is
  // built.
  destroyPending();
  // A scene loaded now has run no frame: its pages are not laid out, so
  // this frame draws nothing and the last picture stays on the window.
  const bool loaded = loadPendingScene();
  onFrameEnd.emit();
  if (!loaded) onRender.emit();
  runRoutines(true);
  // Takes what the hooks and end-of-frame routines scheduled, which would otherwise stay until the
  // next frame's pass.
  destroyPending();
  if (componentsDirty_) compactComponents();
}

void World::pause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Only the object's activity counts here, not enabled_, so a disabled component on an active
    // object is told as well.
    if (c && !c->destroyed_ && c->gameObject().activeInHierarchy()) c->onApplicationPause(paused);
  }
}

void World::quit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->gameObject().activeInHierarchy()) c->onApplicationQuit();
  }
}

// --------------------------------------------------------------- destruction

void World::markLoading(GameObject& object) { object.loading_ = true; }
void World::markLoaded(GameObject& object) { object.loading_ = false; }

void World::destroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  destroyNow(object);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                 objects_.end());
  // While routines run, the sweep is left to the end of runRoutines.
  if (!inRoutines_) compactComponents();
}

// Duplicates need no check: destroyPending tests destroyed_ and frees the objects only after its
// last batch.
void World::scheduleDestroy(GameObject* object) { toDestroy_.push_back(object); }

void World::scheduleDestroy(Component* component) {
  // Asked twice in a frame, a component is destroyed once: the second entry
  // would be read after the first had freed it.
  if (std::find(componentsToDestroy_.begin(), componentsToDestroy_.end(), component) != componentsToDestroy_.end())
    return;
  componentsToDestroy_.push_back(component);
}

// Ends a component's life without freeing it, which is left to the caller. onDestroy comes only to
// those that were awoken. Invokes and routines are stopped after the callbacks, so whatever
// onDisable or onDestroy set going is stopped too.
void World::finishComponent(Component* c) {
  if (c->destroyed_) return;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->onDisable();
  }
  if (c->awoken_) c->onDestroy();
  c->destroyed_ = true;
  cancelInvokes(c, {}, true);
  stopRoutines(c, {}, true);
  for (auto& slot : components_)
    if (slot == c) slot = nullptr;
  // startBatch_ is included because a start() may destroy a component further along in the batch
  // being walked.
  for (auto* list : {&toStart_, &startBatch_})
    for (auto& slot : *list)
      if (slot == c) slot = nullptr;
  componentsDirty_ = true;
}

void World::destroyNow(GameObject* object) {
  if (object->destroyed_) return;
  // The subtree is listed before any callback runs, so changes they make to the hierarchy don't
  // disturb the walk.
  std::vector<GameObject*> subtree;
  forSubtree(*object, [&](GameObject& o) { subtree.push_back(&o); });
  for (GameObject* o : subtree)
    for (auto& c : o->components_) finishComponent(c.get());
  // Flagged only after every component has finished, so during onDestroy findObject can still
  // return active objects of this subtree.
  for (GameObject* o : subtree) o->destroyed_ = true;
  // Only the top object is unlinked; links inside the subtree go with it. Callers free the memory
  // by erasing flagged objects from objects_.
  if (Transform* p = object->transform_.parent_) {
    auto& s = p->children_;
    s.erase(std::remove(s.begin(), s.end(), &object->transform_), s.end());
    object->transform_.parent_ = nullptr;
  }
}

void World::destroyPending() {
  if (toDestroy_.empty() && componentsToDestroy_.empty()) return;
  while (!componentsToDestroy_.empty()) {
    std::vector<Component*> batch;
    // Swapping leaves an empty list for callbacks to fill, and the loop goes on until they
    // schedule nothing more.
    batch.swap(componentsToDestroy_);
    for (Component* c : batch) {
      if (c->destroyed_) continue;
      finishComponent(c);
      // Its onDestroy may have asked for it again; it is freed below.
      std::erase(componentsToDestroy_, c);
      auto& list = c->gameObject_->components_;
      // Removing the owning pointer frees the component, so this must be the last use of c.
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
  }
  bool any = false;
  while (!toDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(toDestroy_);
    for (GameObject* o : batch) {
      if (!o->destroyed_) {
        destroyNow(o);
        any = true;
      }
    }
  }
  if (any) {
    // Freed only now because a batch may name both a parent and its child: destroying the parent
    // flags both, and the child's entry is still read after that.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                   objects_.end());
  }
}

void World::clear(bool includeSurvivors) {
  std::vector<GameObject*> roots;
  // Only roots are asked whether they survive: a child marked as a survivor goes with its root,
  // and an unmarked child of a surviving root stays.
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent_ && (includeSurvivors || !o->survives_)) roots.push_back(o.get());
  for (GameObject* r : roots) destroyNow(r);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                 objects_.end());
  if (includeSurvivors) {
    // Routines of components already gone are released here as well.
    for (auto& r : routines_)
      if (r.entry && r.entry->root) r.entry->root.destroy();
    routines_.clear();
    invokes_.clear();
  }
  compactComponents();
}

void World::compactComponents() {
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), nullptr), toStart_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }),
                 invokes_.end());
  // The caller may be inside a routine, and a coroutine that is running must not be destroyed.
  if (!inRoutines_) {
    for (auto& r : routines_)
      if ((r.stopped || r.entry->finished) && r.entry->root) {
        r.entry->root.destroy();
        // The emptied handle is the mark by which the erase below picks its entries.
        r.entry->root = {};
      }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) {
                      return !r.entry->root;
                    }),
                    routines_.end());
  }
  componentsDirty_ = false;
}

// ------------------------------------------------------------ scene loading

void World::requestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

bool World::loadPendingScene() {
  if (pendingScene_.empty()) return false;
  std::string name;
  // The request is emptied before loading, so one made by the new scene's awake() is kept for the
  // next frame.
  name.swap(pendingScene_);
  SceneManager::loadSceneNow(name);
  return true;
}

// ------------------------------------------------------------------ invokes

void World::addInvoke(Component* target, const MethodInfo* method, std::string_view name, float delay, float period) {
  if (!method) {
    Log::warning("Trying to Invoke method: " + target->type().name + "." + std::string(name) +
                 " couldn't be called.");
    return;
  }
  // The due time is absolute: asked at 10 s with delay 2 and period 0.5, it is due at 12, then
  // 12.5.
  invokes_.push_back({target, method, std::string(name), double(Time::time()) + delay, period, false});
}

void World::cancelInvokes(const Component* target, std::string_view name, bool all) {
  // Without all, an empty name matches only entries with an empty name, whereas hasInvoke takes it
  // as any name.
  for (auto& i : invokes_)
    if (i.target == target && (all || i.name == name)) i.cancelled = true;
  componentsDirty_ = true;
}

bool World::hasInvoke(const Component* target, std::string_view name) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.target == target && (name.empty() || i.name == name)) return true;
  return false;
}

void World::runInvokes() {
  double now = Time::time();
  // Calls added during this pass lie beyond n and wait for the next frame, even with no delay.
  size_t n = invokes_.size();
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || now < invokes_[k].due) continue;
    Component* target = invokes_[k].target;
    const MethodInfo* method = invokes_[k].method;
    // Counted from the old due time so that lateness doesn't add up: due at 2.0 with period 0.5
    // and run at 2.1, it is next due at 2.5, not 2.6. Being updated before the call, a one-shot no
    // longer shows in hasInvoke while its method runs.
    if (invokes_[k].period > 0) invokes_[k].due += invokes_[k].period;
    else invokes_[k].cancelled = true;
    method->call(*target, MessageArg{});  // may push new invokes: index again afterwards
    componentsDirty_ |= invokes_[k].cancelled;
  }
}

// ----------------------------------------------------------------- routines

void World::addRoutine(Component* owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return;
  if (!owner->gameObject().activeInHierarchy()) {
    Log::warning("Routine '" + std::string(name) + "' couldn't be started because the object '" +
                 owner->gameObject().name() + "' is inactive");
    return;
  }
  // On the heap because the coroutine's promise points to the entry, which must stay put when
  // routines_ grows.
  auto entry = std::make_unique<RoutineEntry>();
  entry->root = routine.release();
  entry->root.promise().entry = entry.get();
  entry->current = entry->root;
  entry->suspendFrame = Time::frameCount();
  routines_.push_back({owner, std::string(name), std::move(entry), false});
  // The first part runs at once, up to the first wait.
  size_t index = routines_.size() - 1;
  // Saved and restored because one routine may start another, and the inner start must not lift
  // the outer one's protection.
  bool was = inRoutines_;
  inRoutines_ = true;
  RoutineEntry* e = routines_[index].entry.get();
  e->current.resume();
  inRoutines_ = was;
  if (e->finished) componentsDirty_ = true;
}

void World::stopRoutines(const Component* owner, std::string_view name, bool all) {
  // Only flagged, since a routine may stop itself; runRoutines skips it and compactComponents
  // destroys it later.
  for (auto& r : routines_)
    if (r.owner == owner && !r.stopped && (all || r.name == name)) {
      r.stopped = true;
      componentsDirty_ = true;
    }
}

bool World::hasRoutine(const Component* owner, std::string_view name) const {
  // Stopped and finished entries can linger until the next sweep, so both flags are tested.
  for (auto& r : routines_)
    if (r.owner == owner && !r.stopped && !r.entry->finished && (name.empty() || r.name == name)) return true;
  return false;
}

void World::runRoutines(bool endOfFrame) {
  bool was = inRoutines_;
  inRoutines_ = true;
  double now = Time::time();
  int64_t frame = Time::frameCount();
  // Routines started during this pass have already run their first part and aren't visited again.
  size_t n = routines_.size();
  for (size_t k = 0; k < n; ++k) {
    RoutineEntry* e = routines_[k].entry.get();
    if (routines_[k].stopped || e->finished) continue;
    bool ready = false;
    switch (e->wait) {
      // Needs no frame test: each pass visits an entry once, so waiting for the end of the frame
      // again lasts until the next one.
      case Routine::Wait::EndOfFrame: ready = endOfFrame; break;
      // A routine started in update() of frame 7 meets this pass later in the same frame; 7 > 7
      // fails, so it goes on in frame 8.
      case Routine::Wait::NextFrame: ready = !endOfFrame && frame > e->suspendFrame; break;
      // Even a wait of zero seconds lasts until the next frame.
      case Routine::Wait::Seconds: ready = !endOfFrame && frame > e->suspendFrame && now >= e->wakeTime; break;
      case Routine::Wait::Until: ready = !endOfFrame && frame > e->suspendFrame && e->until && e->until(); break;
      case Routine::Wait::None: ready = !endOfFrame; break;
    }
    if (!ready) continue;
    // Cleared before resuming, as the coroutine sets its next wait while it runs.
    e->wait = Routine::Wait::None;
    e->until = nullptr;
    e->suspendFrame = frame;
    e->current.resume();
    if (e->finished) componentsDirty_ = true;
  }
  inRoutines_ = was;
  if (!inRoutines_ && componentsDirty_) compactComponents();
}

}  // namespace glz
