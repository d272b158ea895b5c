/*
 * Copies pictures into the player's own pictures folder and shows that folder on the desktop. The
 * environment decides where the folder lies, add picks a free name in it, and openFolder hands it
 * either to a replaced opener or to a child process. The opener and the list of started children
 * are process-wide state, and reap has to run repeatedly to take finished children off that list.
 */
#include "gallery/gallery_photo_album.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace glz {

namespace fs = std::filesystem;

namespace {

// Built on first use, so there is no initialisation order to mind; an empty function means
// xdg-open.
PhotoAlbum::Opener& opener() {
  static PhotoAlbum::Opener o;
  return o;
}

std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

bool set(const char* v) { return v && *v; }

fs::path accountHome() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

bool spawnXdgOpen(const fs::path& dir) {
  const std::string program = "xdg-open";
  const std::string target = dir.string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Returns an error number instead of setting errno, and does not wait for the child. True from
  // here therefore means started, not that a window appeared.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::error("PhotoAlbum: xdg-open could not be started: " + std::error_code(rc, std::generic_category()).message());
    return false;
  }
  // Remembered so that reap can wait for it; an exited child nobody waits for stays as a zombie.
  children().push_back(pid);
  return true;
}

}  // namespace

fs::path PhotoAlbum::picturesFolder(const char* xdgPictures, const char* home) {
  if (set(xdgPictures) && fs::path(xdgPictures).is_absolute()) return fs::path(xdgPictures);
  // A relative path would depend on the working directory, so HOME=games is passed over for the
  // account's home.
  fs::path h = set(home) && fs::path(home).is_absolute() ? fs::path(home) : accountHome();
  return h / "Pictures";
}

fs::path PhotoAlbum::folder() {
  return picturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME")) / kFolderName;
}

std::optional<fs::path> PhotoAlbum::add(const fs::path& picture) {
  std::error_code ec;
  const fs::path dir = folder();
  // symlink_status looks at the link itself; plain status would follow it and report the folder
  // behind it.
  if (fs::is_symlink(fs::symlink_status(dir, ec))) {
    // The album is this folder itself; a link could send pictures anywhere.
    Log::error("PhotoAlbum: " + dir.string() + " is a symbolic link; the picture is not added");
    return std::nullopt;
  }
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::error("PhotoAlbum: no folder " + dir.string() + (ec ? ": " + ec.message() : std::string()));
    return std::nullopt;
  }
  const fs::path name = picture.filename();
  // Without a real file name the copy would aim at the album folder itself or its parent.
  if (name.empty() || name == "." || name == "..") {
    Log::error("PhotoAlbum: \"" + picture.string() + "\" names no picture");
    return std::nullopt;
  }
  const std::string stem = name.stem().string(), ext = name.extension().string();
  for (int n = 1; n < 1000; ++n) {
    const fs::path to = dir / (n == 1 ? name.string() : stem + " (" + std::to_string(n) + ")" + ext);
    // Looking at the link itself makes a dangling link count as a taken name too. With pot.png
    // present, n = 2 tries "pot (2).png".
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    if (fs::copy_file(picture, to, fs::copy_options::none, ec)) return to;
    // The name was taken between the check and the copy, so the next number is tried; other errors
    // end the attempt.
    if (ec == std::errc::file_exists) continue;
    Log::error("PhotoAlbum: " + picture.string() + " could not be copied to " + to.string() + ": " + ec.message());
    return std::nullopt;
  }
  Log::error("PhotoAlbum: no free name for " + name.string() + " in " + dir.string());
  return std::nullopt;
}

bool PhotoAlbum::displayAvailable() { return set(std::getenv("DISPLAY")) || set(std::getenv("WAYLAND_DISPLAY")); }

void PhotoAlbum::setOpener(Opener o) { opener() = std::move(o); }

bool PhotoAlbum::openFolder(const fs::path& dir) {
  if (opener()) return opener()(dir);
  if (!displayAvailable()) {
    Log::info("PhotoAlbum: no display; " + dir.string() + " is not opened");
    return false;
  }
  return spawnXdgOpen(dir);
}

void PhotoAlbum::reap() {
  auto& pids = children();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    const pid_t r = waitpid(pids[i], &status, WNOHANG);
    // Zero means still running. An exited child, or one that cannot be waited for, is dropped
    // below.
    if (r == 0) {
      ++i;
      continue;
    }
    // The last entry fills the gap, and i stays put so that the moved one is checked as well.
    pids[i] = pids.back();
    pids.pop_back();
  }
}

}  // namespace glz
