/*
 * Finds asset files under an ordered list of roots, turns them into assets with a loader chosen by
 * type, and keeps the results in a cache. Roots, loaders and cache live in one shared state
 * without a lock. The typed templates of the header pass a type_index down to the erased functions
 * here, which work on shared_ptr<void>. An asset stays cached until releaseUnused() finds that the
 * cache is its sole holder, or until clearCache().
 */
#include "platform/core/resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/log.h"

namespace glz {
namespace {

struct Loader {
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
};

struct ResourceState {
  std::vector<std::filesystem::path> roots;
  std::map<std::type_index, Loader> loaders;
  // The key is the type and the path as it was asked for, so "notes" and "notes.txt" are two
  // entries even when both lead to one file.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  ResourceState() {
    loaders[typeid(TextAsset)] = {{"", ".txt", ".json", ".xml", ".bytes"},
                                  [](const std::filesystem::path& p) -> std::shared_ptr<void> {
                                    std::ifstream in(p, std::ios::binary);
                                    if (!in) return nullptr;
                                    std::ostringstream ss;
                                    ss << in.rdbuf();
                                    auto t = std::make_shared<TextAsset>();
                                    t->text = ss.str();
                                    return t;
                                  }};
  }
};

// Created on first use, so static initialisers in other source files can already register loaders
// and roots.
ResourceState& state() {
  static ResourceState s;
  return s;
}

// An absolute path would replace the root when joined to it, and a ".." part could climb out of
// it. Only whole parts count: "a/../b" is refused, "a..b" is not.
bool safeRelative(std::string_view path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

void Resources::addRoot(const std::filesystem::path& root) {
  auto& roots = state().roots;
  // Paths are compared as written, so "data" and "./data" count as two roots.
  for (auto& r : roots)
    if (r == root) return;
  roots.push_back(root);
}

void Resources::clearRoots() { state().roots.clear(); }

const std::vector<std::filesystem::path>& Resources::roots() { return state().roots; }

std::optional<std::filesystem::path> Resources::findFile(std::string_view path,
                                                         const std::vector<std::string>& extensions) {
  if (path.empty() || !safeRelative(path)) return std::nullopt;
  // With an error code, is_regular_file answers false on a failure instead of throwing.
  std::error_code ec;
  // Roots go outermost: a match by extension in an earlier root wins over an exact match in a
  // later one.
  for (auto& root : state().roots) {
    std::filesystem::path base = root / std::filesystem::path(path);
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (auto& ext : extensions) {
      if (ext.empty()) continue;
      std::filesystem::path p = base;
      // Appends to the whole name, so "mail.en" becomes "mail.en.txt" and keeps its ".en".
      p += ext;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

void Resources::registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
  state().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
  ResourceState& s = state();
  auto key = std::make_pair(type, std::string(path));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    Log::error("No loader for the resource type of " + std::string(path));
    return nullptr;
  }
  auto file = findFile(path, loader->second.extensions);
  if (!file) return nullptr;
  std::shared_ptr<void> asset = loader->second.load(*file);
  // Failures are not cached, so a file that appears later is found by the next call.
  if (asset) s.cache.emplace(std::move(key), asset);
  return asset;
}

// Roots and loaders are read without a lock and must not change while a worker is in here.
std::shared_ptr<void> Resources::loadUncachedErased(std::type_index type, std::string_view path) {
  const ResourceState& s = state();
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) return nullptr;
  auto file = findFile(path, loader->second.extensions);
  return file ? loader->second.load(*file) : nullptr;
}

std::shared_ptr<void> Resources::adoptErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset) {
  if (!asset) return nullptr;
  // emplace keeps an existing entry, so a caller that comes second gets the first asset back and
  // its own is dropped.
  auto [it, added] = state().cache.emplace(std::make_pair(type, std::string(path)), std::move(asset));
  return it->second;
}

bool Resources::isCachedErased(std::type_index type, std::string_view path) {
  return state().cache.count(std::make_pair(type, std::string(path))) > 0;
}

// The visitor must not release or clear cached assets, since erasing the current entry would break
// the loop.
void Resources::forEachCachedErased(std::type_index type, const std::function<void(void*)>& visit) {
  for (auto& [key, asset] : state().cache)
    if (key.first == type && asset) visit(asset.get());
}

int Resources::releaseUnused() {
  int released = 0;
  auto& cache = state().cache;
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means the cache is the last holder. An asset held by another cached asset that
    // comes later in the map survives this pass and goes in the next.
    if (it->second.use_count() == 1) {
      it = cache.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

// Assets held elsewhere live on, but the next load of their path makes a second copy.
void Resources::clearCache() { state().cache.clear(); }

}  // namespace glz
