#pragma once
// Start-up, frame loop and shutdown of the glazely program.
#include "platform/core/app_options.h"

namespace glz {

// The name of the scene the game starts in.
inline constexpr const char* kStartupScene = "Startup";

int runApp(AppOptions options);

// Asks the frame loop to finish after the current frame (signals, quit button).
void requestQuit();

}  // namespace glz
