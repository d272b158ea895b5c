#pragma once
// The desktop's own programs, as the game asks for them: a web address in the
// browser, a folder in the file manager. Both go through xdg-open, started
// from an argument vector (never a shell) and only when there is a display
// to show them on. Tests replace the launcher with a sink that records what
// would have been opened.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace glz {

class Desktop {
public:
  // Opens an http:// or https:// address with a host in the browser. Any
  // other scheme, or an address with spaces or control characters, is
  // refused (logged): the address must not make the opener run a program or
  // show a local file. False when refused or nothing could open it.
  static bool openUrl(std::string_view url);
  // Shows a folder (or a file) in the desktop's file manager. The path is
  // made absolute first, so it can never read as an option of the opener.
  static bool openPath(const std::filesystem::path& path);
  // Whether openPath can show anything here: a desktop with a display (or a
  // test sink); never in the browser, which has no folders of the player's.
  static bool canShowFolders();
  // Whether openUrl would accept the address.
  static bool isWebAddress(std::string_view url);
  // A display to open windows on ($DISPLAY or $WAYLAND_DISPLAY set).
  static bool displayAvailable();

  // Replaces the launcher (tests); an empty function puts xdg-open back.
  // The sink gets the address or path and answers whether it "opened".
  using Sink = std::function<bool(const std::string& target)>;
  static void setSink(Sink sink);

  // Collects launched openers that have exited (also done before each launch).
  static void reap();
};

}  // namespace glz
