#pragma once
// Assets by path from the game's resource folders ("_brushes/...",
// "_localization/...", "meshes/...", ...), searched in the registered roots
// (generated assets first, then authored ones). Loaded assets are cached;
// releaseUnused() drops the ones nobody holds any more.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace glz {

// A text resource (localisation tables, mail texts, pot records).
struct TextAsset {
  std::string text;
};

class Resources {
public:
  static void addRoot(const std::filesystem::path& root);
  static void clearRoots();
  static const std::vector<std::filesystem::path>& roots();

  // The file for a resource path: tried as given, then with each extension.
  static std::optional<std::filesystem::path> findFile(std::string_view path,
                                                       const std::vector<std::string>& extensions = {});

  // A loader turns a file into an asset of type T; it registers the extensions
  // to try when the path has none (Unity-style paths like "_brushes/clay1").
  template <class T>
  static void registerLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader) {
    registerErased(typeid(T), std::move(extensions),
                   [loader](const std::filesystem::path& p) { return std::static_pointer_cast<void>(loader(p)); });
  }

  template <class T>
  static std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(loadErased(typeid(T), path));
  }

  // The asset straight from its file, leaving the cache alone: the job
  // workers read pictures ahead of a scene with it (for loaders that are safe
  // off the main thread).
  template <class T>
  static std::shared_ptr<T> loadUncached(std::string_view path) {
    return std::static_pointer_cast<T>(loadUncachedErased(typeid(T), path));
  }
  // Puts an asset read elsewhere into the cache unless the path is there
  // already; returns the cached one.
  template <class T>
  static std::shared_ptr<T> adopt(std::string_view path, std::shared_ptr<T> asset) {
    return std::static_pointer_cast<T>(adoptErased(typeid(T), path, std::move(asset)));
  }
  template <class T>
  static bool isCached(std::string_view path) {
    return isCachedErased(typeid(T), path);
  }

  // Calls `visit` with every cached asset of type T.
  template <class T>
  static void forEachCached(const std::function<void(T&)>& visit) {
    forEachCachedErased(typeid(T), [&visit](void* asset) { visit(*static_cast<T*>(asset)); });
  }

  static std::shared_ptr<TextAsset> loadText(std::string_view path) { return load<TextAsset>(path); }

  // Drops cached assets that nothing else references.
  static int releaseUnused();
  static void clearCache();

private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  static void registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
  static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
  static std::shared_ptr<void> loadUncachedErased(std::type_index type, std::string_view path);
  static std::shared_ptr<void> adoptErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset);
  static bool isCachedErased(std::type_index type, std::string_view path);
  static void forEachCachedErased(std::type_index type, const std::function<void(void*)>& visit);
};

}  // namespace glz
