/*
 * Serves the game's name and the version text that the build defines as GLZ_VERSION.
 */
#include "platform/core/build_info.h"

#ifndef GLZ_VERSION
#error "GLZ_VERSION comes from the project version (src/platform/core/CMakeLists.txt)"
#endif

namespace glz {

std::string_view BuildInfo::gameName() { return "Glazely"; }
std::string_view BuildInfo::version() { return GLZ_VERSION; }

}  // namespace glz
