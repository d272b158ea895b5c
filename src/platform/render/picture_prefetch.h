#pragma once
// PicturePrefetch: decodes a scene's pictures on the job workers before the
// scene is built. Building a scene on the main thread loads every picture it
// names one after another (most of the workshop's 200 ms build); read ahead,
// the build finds them in the asset cache.
//
// A worker looks through the scene file, the prefabs and material files it
// names, for strings that name a picture file; each picture is then read and
// decoded by a worker of its own and put into the cache on the main thread.
// The prefetch holds what it read until release(), so that the cache's clean-up
// at the start of a scene load keeps it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

class PicturePrefetch {
public:
  // Starts reading the pictures of scene `name` and the `extra` ones (picture
  // paths the scene's code loads by name). A second call adds to the first.
  static void scene(std::string_view name, std::vector<std::string> extra = {});
  // True while a look-through or a picture is still on its way.
  static bool busy();
  // Blocks until everything asked for is in the cache (runs with fixed
  // frame steps load at a fixed frame).
  static void finish();
  // How many pictures are held in the cache for the coming load.
  static size_t held();
  // Lets go of the held pictures (once the scene is built: those it took stay).
  static void release();

  // The picture paths named in JSON text `text` (a scene, prefab or
  // material file), with the prefab and material files it names looked
  // through as well; relative to the resource roots, without extension.
  static std::vector<std::string> picturesNamedIn(const std::string& text);
};

}  // namespace glz
