#pragma once
// The engine log. Lines carry the game's exact texts; sinks add no decoration
// to the message itself so tests and tools can match the texts as they stand.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glz {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Console output is on by default; --log-file adds a file sink.
  static void setConsole(bool on);
  static bool openFile(const std::string& path);
  static void closeFile();

  // A listener sees every line (tests capture, the debug console shows them).
  using Listener = std::function<void(LogLevel, std::string_view)>;
  static int addListener(Listener listener);
  static void removeListener(int id);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace glz
