/*
 * Shows web addresses and folders to the user outside the game. openUrl and openPath check their
 * argument and pass it to launch(), which prefers a sink set by the program, then uses a browser
 * tab in web builds or an xdg-open process elsewhere. The started processes are remembered and
 * collected by reap(), which launch() calls before each new one.
 */
#include "platform/desktop/desktop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace glz {

namespace {

Desktop::Sink& sink() {
  static Desktop::Sink s;
  return s;
}

std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

bool set(const char* v) { return v && *v; }

// Only s is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool launch(const std::string& target) {
  // A sink replaces everything below, the display check included, and its answer is the result.
  if (sink()) return sink()(target);
#ifdef __EMSCRIPTEN__
  // In the browser a web address opens in a new tab; the page has no files
  // of ours to show.
  if (!Desktop::isWebAddress(target)) {
    Log::info("Desktop: " + target + " is not opened in the browser");
    return false;
  }
  // A page may open links its own way (Module.glazelyOpenUrl: the web print
  // shop falls back to its own tab when the browser blocks a new one).
  EM_ASM(
      {
        var url = UTF8ToString($0);
        if (typeof Module.glazelyOpenUrl === "function") Module.glazelyOpenUrl(url);
        else window.open(url, "_blank", "noopener");
      },
      target.c_str());
  return true;
#else
  if (!Desktop::displayAvailable()) {
    Log::info("Desktop: no display; " + target + " is not opened");
    return false;
  }
  Desktop::reap();
  const std::string program = "xdg-open";
  // The target is a single argument with no shell in between, so spaces or '&' need no quoting.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself rather than setting errno.
  if (rc != 0) {
    Log::error("Desktop: xdg-open could not be started: " + std::error_code(rc, std::generic_category()).message());
    return false;
  }
  children().push_back(pid);
  // Means that the opener was started, not that it succeeded; nothing waits for it.
  return true;
#endif
}

}  // namespace

bool Desktop::isWebAddress(std::string_view url) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://")) rest = 8;
  else if (startsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  // Spaces and control characters are refused. Without the unsigned cast, UTF-8 bytes could count
  // as negative and be refused too.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool Desktop::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    Log::warning("Desktop: \"" + std::string(url.substr(0, 200)) + "\" is not a web address; not opened");
    return false;
  }
  return launch(std::string(url));
}

bool Desktop::openPath(const std::filesystem::path& path) {
  std::error_code ec;
  // An absolute path begins with '/', so a folder called "-x" isn't taken for an option.
  const std::filesystem::path full = path.empty() ? path : std::filesystem::absolute(path, ec);
  if (full.empty() || ec) {
    Log::warning("Desktop: \"" + path.string() + "\" is no folder to show; not opened");
    return false;
  }
  return launch(full.string());
}

bool Desktop::canShowFolders() {
  if (sink()) return true;
#ifdef __EMSCRIPTEN__
  return false;
#else
  return displayAvailable();
#endif
}

bool Desktop::displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page
#else
  return set(std::getenv("DISPLAY")) || set(std::getenv("WAYLAND_DISPLAY"));
#endif
}

void Desktop::setSink(Sink s) { sink() = std::move(s); }

void Desktop::reap() {
  auto& pids = children();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    // Zero means still running; a finished child and an error both drop the entry.
    if (waitpid(pids[i], &status, WNOHANG) == 0) {
      ++i;
      continue;
    }
    // The last entry fills the gap and i stays: with a ended, [a, b, c] becomes [c, b] and c is
    // checked next.
    pids[i] = pids.back();
    pids.pop_back();
  }
}

}  // namespace glz
