#pragma once
// The portal's log: one line per event, with a UTC time stamp, to standard
// error and, when set, to a log file. Safe to call from every server thread.
#include <filesystem>
#include <string_view>

namespace glz::portal {

class PortalLog {
public:
  // Lines go to `file` as well (appended); false when it cannot be opened.
  static bool openFile(const std::filesystem::path& file);
  static void closeFile();
  // Standard error is on unless switched off (the benchmark's servers).
  static void setQuiet(bool quiet);

  static void info(std::string_view line);
  static void warning(std::string_view line);
  static void error(std::string_view line);
};

}  // namespace glz::portal
