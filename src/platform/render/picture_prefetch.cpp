/*
 * Turns a scene's JSON into a set of picture paths on one job, then decodes each picture on a job
 * of its own. Control starts in scene(), whose completion passes the paths found to askFor(),
 * whose own completions put the decoded textures into the cache and hold them. The job bodies
 * touch none of the shared state; the calls and completions do, and it has no lock. A load that
 * fails is dropped silently, leaving the scene build to report it.
 */
#include "platform/render/picture_prefetch.h"

#include <algorithm>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/jobs/jobs.h"
#include "platform/render/texture.h"

namespace glz {
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ".jpeg"};
const std::vector<std::string> kMaterialExtensions = {".mat", ".mat.json"};

struct PrefetchState {
  std::vector<std::shared_ptr<Texture2D>> held;
  std::set<std::string> asked;  // every path asked for since the last release
  // Look-through and picture jobs together; busy() and finish() rest on this count.
  int inFlight = 0;
};

PrefetchState& state() {
  static PrefetchState s;
  return s;
}

std::string readText(std::string_view path) {
  auto asset = Resources::loadUncached<TextAsset>(path);
  return asset ? asset->text : std::string();
}

// Walks one file's JSON; `files` are the prefab and material files still to
// look through, `seen` every file already taken.
void collect(const nlohmann::json& j, std::set<std::string>& pictures, std::vector<std::string>& files,
             std::set<std::string>& seen) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A prefab is given by bare name, so "kiln" becomes "prefabs/kiln.json"; the slash test
      // below would drop it.
      if (it.key() == "prefab" && it.value().is_string()) {
        const std::string file = "prefabs/" + it.value().get<std::string>() + ".json";
        // Files that name each other are queued once, so the walk ends.
        if (seen.insert(file).second) files.push_back(file);
        continue;
      }
      if (it.key() == "comment") continue;
      collect(it.value(), pictures, files, seen);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, pictures, files, seen);
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Asset paths are short folder paths; captions and names are not.
    if (s.size() < 3 || s.size() > 200 || s.find('/') == std::string::npos || s.rfind("builtin/", 0) == 0) return;
    auto isPicture = [](const std::filesystem::path& file) {
      const std::string ext = file.extension().string();
      return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), ext) != kPictureExtensions.end();
    };
    if (const auto picture = Resources::findFile(s, kPictureExtensions); picture && isPicture(*picture)) {
      pictures.insert(s);
    } else if (const auto material = Resources::findFile(s, kMaterialExtensions);
               material && (material->extension() == ".mat" || material->string().ends_with(".mat.json"))) {
      // Read by its full name: text assets are not looked for with ".mat".
      std::string named = s;
      // "materials/clay" found as clay.mat is queued as "materials/clay.mat".
      for (const std::string& ext : kMaterialExtensions)
        if (material->string().ends_with(ext) && !named.ends_with(ext)) {
          named += ext;
          break;
        }
      if (seen.insert(named).second) files.push_back(named);
    }
  }
}

void askFor(const std::string& path) {
  PrefetchState& s = state();
  // The path is recorded before the cache check, so a repeat stops here even while the first load
  // is running or after it failed.
  if (!s.asked.insert(path).second || Resources::isCached<Texture2D>(path)) return;
  ++s.inFlight;
  Jobs::run(
      [path]() -> std::shared_ptr<Texture2D> {
        try {
          return Resources::loadUncached<Texture2D>(path);
        } catch (...) {
          return nullptr;  // the build loads it again and says why
        }
      },
            [path](std::shared_ptr<Texture2D> picture) {
              // Lowered for a failed load too, or finish() would never return.
              --state().inFlight;
              if (picture) state().held.push_back(Resources::adopt(path, std::move(picture)));
            });
}

}  // namespace

std::vector<std::string> PicturePrefetch::picturesNamedIn(const std::string& text) {
  std::set<std::string> pictures, seen;
  std::vector<std::string> files;
  std::string current = text;
  // The first pass parses the given text, later ones the queued files, and the queue may grow
  // meanwhile. If the text names A and B, and A names C, four passes run. Unreadable or empty text
  // is discarded without throwing.
  for (size_t next = 0;; ++next) {
    const auto j = nlohmann::json::parse(current, nullptr, false, true);
    if (!j.is_discarded()) collect(j, pictures, files, seen);
    if (next >= files.size()) break;
    current = readText(files[next]);
  }
  return {pictures.begin(), pictures.end()};
}

void PicturePrefetch::scene(std::string_view name, std::vector<std::string> extra) {
  for (const std::string& path : extra) askFor(path);
  const std::string file = "scenes/" + std::string(name) + ".json";
  ++state().inFlight;
  Jobs::run(
      [file]() -> std::vector<std::string> {
        try {
          return picturesNamedIn(readText(file));
        } catch (...) {
          return {};  // a damaged scene is the build's to report
        }
      },
                          [](std::vector<std::string> pictures) {
                            // The count may touch zero here, but the pictures raise it again
                            // within the same callback.
                            --state().inFlight;
                            for (const std::string& path : pictures) askFor(path);
                          });
}

// Loops because a finished look-through starts new picture jobs.
void PicturePrefetch::finish() {
  while (busy()) Jobs::finishAll();
}

bool PicturePrefetch::busy() { return state().inFlight > 0; }

size_t PicturePrefetch::held() { return state().held.size(); }

// Leaves the in-flight count alone, since running jobs still lower it when they complete.
// Forgetting the asked paths lets a later scene request them again.
void PicturePrefetch::release() {
  PrefetchState& s = state();
  s.held.clear();
  s.asked.clear();
}

}  // namespace glz
