#pragma once
// The screen a windowed game shows when it must stop: a system dialog with
// the reason, which does not depend on the game's own renderer (a shader
// that failed to load may be the reason). Waits until the player closes it.
#include <string>

namespace glz {

// False when no dialog could be shown (no display); the caller has already
// written the reason to the console and the log.
bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace glz
