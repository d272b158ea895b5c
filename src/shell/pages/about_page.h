#pragma once
// AboutPage: what the About page tells about the game itself: its name and
// version as the build declares them (BuildInfo), where the player's data
// folder is, and the button that shows that folder in the file manager. The
// button is offered only where something can show a folder (a desktop with a
// display; not the browser, whose files are no folder of the player's). The
// version line is formatted again whenever the language gives its caption a
// new text.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;
class TextSettings;

class AboutPage : public Component {
  GLZ_COMPONENT(AboutPage)
public:
  // ---- designer links ----
  TextMesh* GameName = nullptr;        // the game's name (not translated)
  TextSettings* Version = nullptr;     // a caption whose text has {0} for the version
  TextMesh* DataFolderPath = nullptr;  // the folder's path
  float PathMaxWidth = 2.6f;           // widest the path may be, its parent's units
  GameObject* OpenFolderButton = nullptr;

  // Whether the data folder can be shown to the player here.
  static bool canOpenDataFolder();
  // Shows the data folder in the file manager (through the desktop's opener:
  // the path is an argument, never a command line). False when it cannot.
  static bool OpenDataFolder();
  // The path as the page shows it: broken at a '/' near the middle while a
  // line would be wider than `maxChars` characters (at most three lines).
  static std::string pathLines(const std::string& path, size_t maxChars);

  void start() override;
  void onWlotStart();
  void update() override;

private:
  void showPath();
  void showVersion();

  std::string versionSource_;  // the caption text the version was last put into
  std::string versionShown_;
  float designedSize_ = 0;  // the path caption's own character size
};

}  // namespace glz
