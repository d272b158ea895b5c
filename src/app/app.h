#pragma once
// Start-up, frame loop and shutdown of the glazely program.
#include "platform/core/app_options.h"

namespace glz {

// The name of the scene the game starts in.
inline constexpr const char* kStartupScene = "Startup";

// Exit statuses of the program (64: a command-line error, see main.cpp).
inline constexpr int kExitBackend = 1;    // the window, input or audio could not start
inline constexpr int kExitContent = 2;    // a scene, prefab or shader could not be loaded
inline constexpr int kExitDataInUse = 3;  // another running game or program holds the data folder
inline constexpr int kExitUnsaved = 4;    // the session ended with changes that could not be written

int runApp(AppOptions options);

// Asks the frame loop to finish after the current frame (signals, quit button).
void requestQuit();

}  // namespace glz
