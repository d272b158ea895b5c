/*
 * Sends each message to the console, an optional log file and the registered listeners, all kept
 * in one shared state. Every message passes through write, which holds a lock for the whole
 * delivery. LogCapture is itself a listener that collects the lines written during its lifetime.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace glz {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  // Work on the job threads may log (a picture that does not decode); a
  // listener may log in turn.
  std::recursive_mutex writing;

  LogState() {
    console = spdlog::stderr_color_st("glazely");
    console->set_pattern("%^%v%$");
    console->set_level(spdlog::level::trace);
  }
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& state() {
  static LogState s;
  return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  // The loggers are spdlog's single-threaded kind, so this lock is what keeps messages from
  // different threads apart. It is recursive because a listener that logs enters write again on
  // the same thread.
  std::lock_guard lock(s.writing);
  // The text goes in as an argument, so braces in it are not read as format fields.
  if (s.consoleOn) s.console->log(toSpd(level), "{}", text);
  if (s.file) s.file->log(toSpd(level), "{}", text);
  for (auto& entry : s.listeners) entry.second(level, text);
}

void Log::setConsole(bool on) { state().consoleOn = on; }

bool Log::openFile(const std::string& path) {
  LogState& s = state();
  try {
    // spdlog refuses a second logger under a registered name, so the old one is dropped before
    // reopening. The final true below truncates an existing file.
    spdlog::drop("glazely-file");
    s.file = spdlog::basic_logger_st("glazely-file", path, true);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
    s.file->flush_on(spdlog::level::info);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    s.file.reset();
    s.console->error("Cannot open log file {}: {}", path, e.what());
    return false;
  }
}

void Log::closeFile() {
  LogState& s = state();
  if (s.file) s.file->flush();
  s.file.reset();
  spdlog::drop("glazely-file");
}

int Log::addListener(Listener listener) {
  LogState& s = state();
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::removeListener(int id) {
  auto& l = state().listeners;
  // An unknown id removes nothing.
  l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

LogCapture::LogCapture() {
  // The listener captures this object's address, so the destructor has to remove it before lines_
  // goes away.
  id_ = Log::addListener([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
}

LogCapture::~LogCapture() { Log::removeListener(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace glz
