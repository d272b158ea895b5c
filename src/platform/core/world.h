#pragma once
// The world: every live object, and the frame loop that drives them.
//
// One frame: begin (clock, input hooks) -> start new components -> update ->
// scheduled calls and routines -> animation hooks -> lateUpdate -> deferred
// destruction and scene loads -> end-of-frame hooks (store commit) -> render
// hooks -> end-of-frame routines.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace glz {

class Component;
class GameObject;
struct MethodInfo;

class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in (the most recently created one that is alive).
  static World* current();

  // Runs one frame of dt seconds.
  void step(float dt);
  // Application pause/resume and quit, delivered to every component.
  void pause(bool paused);
  void quit();
  // The game asks to close (a quit button, Back in the main menu); the
  // program's loop ends after the frame that asked.
  void requestQuit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }

  // Hooks for engine facilities (input refresh, animation, store, renderer).
  Signal<> onFrameBegin;
  Signal<> onAnimate;
  Signal<> onFrameEnd;
  Signal<> onRender;

  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* findObject(std::string_view name) const;

  // Destroys every object except those that survive scene loads (all, when
  // includeSurvivors); used by scene loading and shutdown.
  void clear(bool includeSurvivors);

  // Scene loading happens at the end of the frame in which it was asked for.
  void requestSceneLoad(std::string name);
  const std::string& pendingScene() const { return pendingScene_; }

  // --- used by GameObject and Component ---
  GameObject& createObject(std::string name);
  void scheduleDestroy(GameObject* object);
  void scheduleDestroy(Component* component);
  void registerComponent(Component* component);
  void activateLoaded(const std::vector<GameObject*>& objects);
  void deliverEnable(GameObject& object);
  void destroyImmediate(GameObject* object);
  static void markLoading(GameObject& object);
  static void markLoaded(GameObject& object);
  void deliverDisable(GameObject& object);

  void addInvoke(Component* target, const MethodInfo* method, std::string_view name, float delay, float period);
  void cancelInvokes(const Component* target, std::string_view name, bool all);
  bool hasInvoke(const Component* target, std::string_view name) const;

  void addRoutine(Component* owner, std::string_view name, Routine routine);
  void stopRoutines(const Component* owner, std::string_view name, bool all);
  bool hasRoutine(const Component* owner, std::string_view name) const;

private:
  bool quit_requested_ = false;
  struct Invoke {
    Component* target;
    const MethodInfo* method;
    std::string name;
    double due;
    float period;  // <= 0: once
    bool cancelled;
  };
  struct RunningRoutine {
    Component* owner;
    std::string name;
    std::unique_ptr<RoutineEntry> entry;
    bool stopped;
  };

  void startPending();
  void runInvokes();
  void runRoutines(bool endOfFrame);
  void resumeRoutine(RunningRoutine& r);
  void destroyPending();
  void destroyNow(GameObject* object);
  void finishComponent(Component* c);
  void compactComponents();
  // True when a scene was loaded.
  bool loadPendingScene();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // every live component, in creation order
  std::vector<Component*> toStart_;
  std::vector<Component*> startBatch_;  // the list being started this frame
  std::vector<GameObject*> toDestroy_;
  std::vector<Component*> componentsToDestroy_;
  std::vector<Invoke> invokes_;
  std::vector<RunningRoutine> routines_;
  std::string pendingScene_;
  bool componentsDirty_ = false;
  bool inRoutines_ = false;
  World* previous_ = nullptr;
};

}  // namespace glz
