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

  static std::shared_ptr<TextAsset> loadText(std::string_view path) { return load<TextAsset>(path); }

  // Drops cached assets that nothing else references.
  static int releaseUnused();
  static void clearCache();

private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  static void registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
  static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
};

}  // namespace glz
