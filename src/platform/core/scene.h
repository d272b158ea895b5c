#pragma once
// Scenes and prefabs as data: JSON files under assets/scenes and
// assets/prefabs describe objects, their hierarchy, components and field
// values. See docs/architecture.md for the format.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

class GameObject;
class Transform;

class SceneManager {
public:
  // Replaces the current scene at the end of this frame (objects marked to
  // survive stay). The "background" form behaves the same here: the load is
  // quick and happens between two frames.
  static void loadScene(std::string_view name);
  static void loadSceneAsync(std::string_view name) { loadScene(name); }
  // Loads now; false (and a log line naming file, object and field) on error.
  static bool loadSceneNow(std::string_view name);
  static const std::string& activeSceneName();
  // Whether the assets hold a scene of that name (a build may leave one out).
  static bool sceneExists(std::string_view name);

  // Called after a scene has been loaded (by name).
  static int addLoadedListener(std::function<void(const std::string&)> listener);
  static void removeLoadedListener(int id);
};

class Prefabs {
public:
  // Creates the prefab's objects under parent; null (and a log line) on error.
  static GameObject* instantiate(std::string_view path, Transform* parent = nullptr);
};

// Builds objects from an already parsed scene/prefab text; throws SceneError.
// Used by the loaders above and by tests that build small scenes inline.
std::vector<GameObject*> buildObjectsFromJson(const std::string& text, const std::string& fileName,
                                              Transform* parent = nullptr);

}  // namespace glz
