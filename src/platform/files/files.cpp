/*
 * Keeps the game's files under one data folder and refuses names that would lead out of it. The
 * Files calls take a relative name through Files::resolve, which gets its root from
 * DataFolder::path; reading and writing then share readAll and writeAtomic. The chosen folder is
 * cached until setOverride marks it stale. The lock descriptor is separate state, and claim locks
 * whichever folder path() gives at that moment, so an override has to be set before claiming.
 * Successful writes and removals are reported to BrowserStorage.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/browser_storage.h"
#include "platform/core/log.h"

namespace glz {
namespace fs = std::filesystem;
namespace {

// `resolved` counts only while `ready` is true; `override_` holds the folder as it was given,
// possibly relative.
struct FolderState {
  fs::path override_;
  fs::path resolved;
  bool ready = false;
};

FolderState& folderState() {
  static FolderState s;
  return s;
}

// The null and empty tests come first because a path cannot be built from a null pointer.
bool usableBase(const char* dir) { return dir && *dir && fs::path(dir).is_absolute(); }

// An empty result means that neither the argument nor the account entry names a home; xdgPath
// tests for it.
fs::path homeDir(const char* home) {
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

// With base "data" (relative, so ignored), home "/home/u" and fallback ".config", the result is
// "/home/u/.config/glazely".
fs::path xdgPath(const char* base, const char* home, const char* fallback) {
  if (usableBase(base)) return fs::path(base) / "glazely";
  fs::path h = homeDir(home);
  if (h.empty()) {
    // No home at all (a stripped service account): keep the data beside us.
    std::error_code ec;
    return fs::current_path(ec) / ".glazely";
  }
  return h / fallback / "glazely";
}

// True when `p` lies inside `root` (both absolute and normalised).
bool within(const fs::path& root, const fs::path& p) {
  // Compares whole components, not characters: "/a/bc" is not inside "/a/b", though the text
  // begins the same. A path counts as inside itself.
  auto r = root.begin(), re = root.end();
  auto q = p.begin(), qe = p.end();
  for (; r != re; ++r, ++q) {
    if (r->empty()) continue;  // trailing separator of the root
    if (q == qe || *r != *q) return false;
  }
  return true;
}

// Returning nullopt lets resolve log and leave in one statement.
std::nullopt_t refuse(std::string_view relative, std::string_view reason) {
  Log::error(fmt::format("Files: refused path \"{}\": {}", relative, reason));
  return std::nullopt;
}

// An empty file gives an empty container, which callers can tell from the nullopt of a missing or
// unreadable one.
template <typename Container>
std::optional<Container> readAll(std::string_view relative) {
  auto path = Files::resolve(relative);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::exists(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, hence the separate test.
  if (!in || fs::is_directory(*path, ec)) {
    Log::error(fmt::format("Files: cannot read \"{}\"", path->string()));
    return std::nullopt;
  }
  Container out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::error(fmt::format("Files: error while reading \"{}\"", path->string()));
    return std::nullopt;
  }
  return out;
}

// Writes a temporary file, syncs it, then renames it over the target. A failure before the rename
// leaves the old content untouched.
bool writeAtomic(std::string_view relative, const void* data, std::size_t size) {
  auto path = Files::resolve(relative);
  if (!path) return false;
  std::error_code ec;
  // The error is not examined here: if the folder is missing, the open below fails and logs it.
  fs::create_directories(path->parent_path(), ec);
  static unsigned counter = 0;
  // The temporary file sits beside its target because rename cannot cross file systems. For
  // "a.txt", process 812 and the first write, it is ".a.txt.tmp-812-1", a form isTempName
  // recognises.
  fs::path tmp = path->parent_path() /
                 fmt::format(".{}.tmp-{}-{}", path->filename().string(), getpid(), ++counter);

  // Reads errno, so nothing may disturb it between the failed call and this one.
  auto fail = [&](const char* what) {
    Log::error(fmt::format("Files: cannot write \"{}\": {} ({})", path->string(), what,
                           std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  };

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open");
  const auto* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    // A write may take only part of the data: with 10 bytes left and n = 4, the next round starts
    // 4 bytes on with 6 left.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close can overwrite errno, and the log should name the write's error.
      int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the file's content.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("fsync");
  }
  // close may report a delayed write error, so the rename waits for its success.
  if (::close(fd) != 0) return fail("close");
  if (::rename(tmp.c_str(), path->c_str()) != 0) return fail("rename");
  BrowserStorage::noteChanged();
  return true;
}

// Hides temporaries from Files::list, including those left by a run that died before its rename.
bool isTempName(const std::string& name) {
  return !name.empty() && name[0] == '.' && name.find(".tmp-") != std::string::npos;
}

}  // namespace

// ---- DataFolder --------------------------------------------------------------

const fs::path& DataFolder::path() {
  FolderState& s = folderState();
  if (!s.ready) {
    s.resolved = s.override_.empty()
                     ? defaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                     : fs::absolute(s.override_).lexically_normal();
    std::error_code ec;
    fs::create_directories(s.resolved, ec);
    if (ec)
      Log::error(fmt::format("Data folder \"{}\" cannot be created: {}", s.resolved.string(),
                             ec.message()));
    // Set even when creation failed, so the error is logged once and not on every call.
    s.ready = true;
  }
  return s.resolved;
}

// Nothing is created here; the next path() call works out the folder again. A lock already held
// stays on the old folder.
void DataFolder::setOverride(const fs::path& folder) {
  FolderState& s = folderState();
  s.override_ = folder;
  s.ready = false;
}

namespace {
// -1 means that no lock is held.
int& lockFd() {
  static int fd = -1;
  return fd;
}
}  // namespace

DataFolder::Claim DataFolder::claim() {
  // A second open of the file would conflict with our own flock, so a repeated claim must stop
  // here.
  if (lockFd() >= 0) return Claim::Ours;
  const fs::path file = path() / "glazely.lock";
  // Close-on-exec: a browser or file manager started by the game must not
  // inherit the lock and keep it after the game has quit.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::warning(fmt::format("Data folder lock \"{}\" cannot be made ({}); running without it", file.string(),
                             std::strerror(errno)));
    return Claim::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    // Only this error means another holder; others, such as a file system without locks, count as
    // Unavailable.
    if (err == EWOULDBLOCK) return Claim::HeldByAnother;
    Log::warning(fmt::format("Data folder lock \"{}\" cannot be taken ({}); running without it", file.string(),
                             std::strerror(err)));
    return Claim::Unavailable;
  }
  lockFd() = fd;
  return Claim::Ours;
}

void DataFolder::release() {
  if (lockFd() < 0) return;
  ::flock(lockFd(), LOCK_UN);
  ::close(lockFd());
  lockFd() = -1;
}

fs::path DataFolder::configFolder() {
  return defaultConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

fs::path DataFolder::defaultPath(const char* xdgDataHome, const char* home) {
  return xdgPath(xdgDataHome, home, ".local/share");
}

fs::path DataFolder::defaultConfigPath(const char* xdgConfigHome, const char* home) {
  return xdgPath(xdgConfigHome, home, ".config");
}

// ---- Files -------------------------------------------------------------------

std::optional<fs::path> Files::resolve(std::string_view relative) {
  if (relative.empty()) return refuse(relative, "empty name");
  // C calls stop at a NUL, so the file opened would differ from the name checked.
  if (relative.find('\0') != std::string_view::npos)
    return refuse(relative, "contains a NUL character");
  fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_directory() || rel.has_root_name())
    return refuse(relative, "absolute path");
  // Refused even where it would stay inside, as in "a/../b".
  for (const auto& part : rel)
    if (part == "..") return refuse(relative, "contains \"..\"");

  const fs::path& root = DataFolder::path();
  fs::path full = (root / rel).lexically_normal();
  if (!within(root, full)) return refuse(relative, "outside the data folder");

  // A symbolic link inside the folder must not lead out of it.
  std::error_code ec;
  // weakly_canonical accepts a path whose tail does not exist yet, so new files pass. The root is
  // resolved too, since it may itself lie behind a link.
  fs::path realRoot = fs::weakly_canonical(root, ec);
  fs::path realFull = fs::weakly_canonical(full, ec);
  if (ec || !within(realRoot, realFull))
    return refuse(relative, "leads outside the data folder");
  return full;
}

bool Files::exists(std::string_view relative) {
  auto path = resolve(relative);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

std::optional<std::string> Files::readText(std::string_view relative) {
  return readAll<std::string>(relative);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view relative) {
  return readAll<std::vector<std::uint8_t>>(relative);
}

bool Files::writeText(std::string_view relative, std::string_view text) {
  return writeAtomic(relative, text.data(), text.size());
}

bool Files::writeBytes(std::string_view relative, std::span<const std::uint8_t> bytes) {
  return writeAtomic(relative, bytes.data(), bytes.size());
}

// The source is read completely before the target is written, so both names may be the same.
bool Files::copy(std::string_view from, std::string_view to) {
  auto bytes = readBytes(from);
  if (!bytes) {
    Log::error(fmt::format("Files: cannot copy \"{}\" to \"{}\": source not readable", from, to));
    return false;
  }
  return writeBytes(to, *bytes);
}

bool Files::remove(std::string_view relative) {
  auto path = resolve(relative);
  if (!path) return false;
  std::error_code ec;
  // Also removes an empty folder; one with content sets `ec` and is logged.
  bool removed = fs::remove(*path, ec);
  if (removed) BrowserStorage::noteChanged();
  if (ec)
    Log::error(fmt::format("Files: cannot remove \"{}\": {}", path->string(), ec.message()));
  return removed;
}

std::vector<std::string> Files::list(std::string_view relativeFolder) {
  std::vector<std::string> names;
  fs::path dir;
  if (relativeFolder.empty()) {
    dir = DataFolder::path();
  } else if (auto p = resolve(relativeFolder)) {
    dir = *p;
  } else {
    return names;
  }
  std::error_code ec;
  // Not recursive, and subfolders are listed as names too. An error ends the loop, keeping the
  // names found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!isTempName(name)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; this sort goes by bytes, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace glz
