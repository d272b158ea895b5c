/*
 * Answers questions about the host through the C++ runtime, sysconf and the user database.
 */
#include "platform/core/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <thread>

namespace glz {

int SystemInfo::processorCount() {
  return int(std::thread::hardware_concurrency());
}

long long SystemInfo::systemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, so the byte count doesn't overflow where long has 32 bits.
  return (long long)pages * pageSize / (1024 * 1024);
}

std::filesystem::path SystemInfo::accountHome() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace glz
