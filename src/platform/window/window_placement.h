#pragma once
// Where the game's window opens: where the player left it (size, position and
// full-screen state, kept in "window.json" in the settings folder), or, the
// first time and whenever that place is gone (a display unplugged, a damaged
// file), a window that suits the display: landscape on a landscape display,
// portrait on a portrait one, 80% of the display's usable area.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glz {

struct DisplayRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
  int x = 0, y = 0, w = 0, h = 0;  // window position and client size, in screen coordinates
  bool fullScreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

namespace window_placement {

constexpr const char* kFileName = "window.json";
constexpr int kMinSize = 320;
constexpr int kMaxSize = 16384;

// The file's placement; nothing when it is missing (silently) or damaged
// (with a log line naming the file: the window then opens at the default).
std::optional<WindowPlacement> read(const std::filesystem::path& file);
// Writes it atomically (temporary file, then rename); false, logged, on failure.
bool write(const std::filesystem::path& file, const WindowPlacement& placement);

// The default window for a display's usable area: 16:9 (or 9:16 on a
// portrait display) at 80% of it, centred.
WindowPlacement suited(const DisplayRect& usable);
// The remembered placement when it is sane and its top band (where the title
// bar is grabbed) shows on one of the displays, else the default for the first.
WindowPlacement choose(const std::optional<WindowPlacement>& remembered, const std::vector<DisplayRect>& displays);

}  // namespace window_placement
}  // namespace glz
