#pragma once
// Content the game cannot run without — a scene, a prefab, a shader — that
// failed to load. The loaders report it here (besides the log line naming
// file, object and field); the program stops after the frame with the first
// report as its reason instead of running on with half a scene.
#include <string>
#include <string_view>

namespace glz {

class ContentFailure {
public:
  // Keeps the first report of the run; later ones are only logged by their loaders.
  static void report(std::string_view what);
  static bool raised();
  // The first report, or an empty text.
  static const std::string& reason();
  // For tests that load broken content on purpose.
  static void clear();
};

}  // namespace glz
