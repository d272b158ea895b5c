// Any bytes as the player's settings.json: read or ignored with a log line,
// never a fault; every setting still answers afterwards, and one passed on
// the command line still wins over the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  glz::Log::setConsole(false);
  // Memory-backed where there is one: a file is written for every input.
  char shm[] = "/dev/shm/glz-fuzz-settings-XXXXXX";
  char tmp[] = "/tmp/glz-fuzz-settings-XXXXXX";
  char* pattern = mkdtemp(shm);
  if (!pattern) pattern = mkdtemp(tmp);
  if (!pattern) std::abort();
  folder = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(folder / glz::Settings::kFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  glz::Settings::load(folder, nullptr, {"start_language=Polish"});
  for (const std::string& key : glz::Settings::keys()) {
    (void)glz::Settings::get(key);
    (void)glz::Settings::getInt(key, 0);
    (void)glz::Settings::getBool(key, false);
  }
  if (glz::Settings::get("start_language") != "Polish") std::abort();
  return 0;
}
