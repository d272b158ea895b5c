#pragma once
// The command line of the glazely program.
#include <string>
#include <vector>

#include "platform/core/app_options.h"

namespace glz {

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace glz
