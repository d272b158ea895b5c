#pragma once
// The portal's command line.
#include <optional>
#include <string>
#include <vector>

namespace glz::portal {

struct PortalOptions {
  enum class Command { Serve, News, Quest, Help };
  Command command = Command::Serve;
  std::string listen;        // HOST:PORT; empty: the setting
  std::string dataDir;       // empty: the setting, else the XDG data folder
  std::string db;            // empty: the setting portal.db, else SQLite in the data folder
  std::string settingsFile;  // empty: the default file
  std::string logFile;
  std::vector<std::string> overrides;  // --set key=value
  bool stopWithParent = false;
  bool quiet = false;
  // news
  std::optional<std::string> newsPicture, newsLink;
  std::optional<long long> newsVersion;
  // quest
  long long questDay = 0, questUser = 0, questPot = 0;
  bool questClear = false;

  std::string error;  // set when the command line is not understood
};

PortalOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

// "127.0.0.1:8470" -> host and port; false when it is not of that form.
bool splitListen(const std::string& listen, std::string& host, int& port);
bool isLoopbackHost(const std::string& host);

}  // namespace glz::portal
