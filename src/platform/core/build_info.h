#pragma once
// What the build says about itself: the game's name and version. The version
// is the CMake project's (the top CMakeLists.txt), handed to build_info.cpp
// alone as a definition, so it has one source and a new version rebuilds one
// file.
#include <string_view>

namespace glz {

class BuildInfo {
public:
  static std::string_view gameName();
  // "major.minor.patch", as the project declares it.
  static std::string_view version();
};

}  // namespace glz
