#pragma once
// The glazely-portal program: serving and the operator's sub-commands.
#include <string>
#include <vector>

namespace glz::portal {

// Returns the process exit code: 0 done, 1 failed, 2 bad command line or settings.
int portalMain(const std::vector<std::string>& args);

}  // namespace glz::portal
