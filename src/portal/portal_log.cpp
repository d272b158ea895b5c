/*
 * Builds one stamped line per call and writes it to standard error and an optional file. The three
 * levels all go through write; g_mutex guards the file pointer and the quiet flag and keeps lines
 * from mixing.
 */
#include "portal/portal_log.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace glz::portal {
namespace {

std::mutex g_mutex;
std::FILE* g_file = nullptr;
bool g_quiet = false;

void write(const char* level, std::string_view line) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
  const std::string text = fmt::format("{}.{:03}Z {} {}\n", stamp, ms, level, line);
  std::lock_guard lock(g_mutex);
  if (!g_quiet) std::fputs(text.c_str(), stderr);
  if (g_file) {
    std::fputs(text.c_str(), g_file);
    // Flushed after each line, so the file has it even if the process dies next.
    std::fflush(g_file);
  }
}

}  // namespace

bool PortalLog::openFile(const std::filesystem::path& file) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  // A failed open leaves g_file null, so later lines skip the file.
  g_file = std::fopen(file.c_str(), "a");
  return g_file != nullptr;
}

void PortalLog::closeFile() {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

void PortalLog::setQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

void PortalLog::info(std::string_view line) { write("info", line); }
void PortalLog::warning(std::string_view line) { write("warning", line); }
void PortalLog::error(std::string_view line) { write("error", line); }

}  // namespace glz::portal
