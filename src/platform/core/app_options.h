#pragma once
// What the program was asked to do at start; read by the engine facilities
// (window, renderer, input) when the program starts them.
#include <optional>
#include <string>
#include <vector>

namespace glz {

enum class RenderMode { All, Screenshots, None };

struct AppOptions {
  bool headless = false;
  bool headlessForced = false;  // asked for, rather than chosen for lack of a display
  int frames = -1;              // -1: until the player quits
  float fixedDt = 0;            // 0: real frame times
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string scene;            // empty: the start-up scene
  std::string logFile;
  std::string screenshot;
  int width = 0, height = 0;    // 0: fit the screen
  std::string inputScript;
  RenderMode render = RenderMode::All;
  std::vector<std::string> settings;  // --set key=value
  std::vector<std::string> assetRoots;
  bool help = false;
};

}  // namespace glz
