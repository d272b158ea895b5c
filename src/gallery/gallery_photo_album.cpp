/*
 * Copies pictures into the player's album folder and opens folders on the desktop. add finds the
 * album through folder, creates it when needed and copies under a free name, leaving the source
 * file to the caller. Opening goes to a replaceable opener if one is set, otherwise to Desktop.
 */
#include "gallery/gallery_photo_album.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/desktop/desktop.h"

namespace glz {

namespace fs = std::filesystem;

namespace {

PhotoAlbum::Opener& opener() {
  static PhotoAlbum::Opener o;
  return o;
}

bool set(const char* v) { return v && *v; }

}  // namespace

fs::path PhotoAlbum::picturesFolder(const char* xdgPictures, const char* home) {
  // Relative paths are ignored, as they would depend on the working directory. With "pics" and a
  // home of "/home/u" the result is "/home/u/Pictures"; without a usable home the account's own is
  // taken.
  if (set(xdgPictures) && fs::path(xdgPictures).is_absolute()) return fs::path(xdgPictures);
  fs::path h = set(home) && fs::path(home).is_absolute() ? fs::path(home) : SystemInfo::accountHome();
  return h / "Pictures";
}

fs::path PhotoAlbum::folder() {
  return picturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME")) / kFolderName;
}

std::optional<fs::path> PhotoAlbum::add(const fs::path& picture) {
  std::error_code ec;
  const fs::path dir = folder();
  // symlink_status looks at the link itself, so this test has to come before the calls below,
  // which follow links.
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
  if (name.empty() || name == "." || name == "..") {
    Log::error("PhotoAlbum: \"" + picture.string() + "\" names no picture");
    return std::nullopt;
  }
  const std::string stem = name.stem().string(), ext = name.extension().string();
  for (int n = 1; n < 1000; ++n) {
    // A second "Glazely 3.png" becomes "Glazely 3 (2).png", and the numbers go up to 999.
    const fs::path to = dir / (n == 1 ? name.string() : stem + " (" + std::to_string(n) + ")" + ext);
    // A dangling link counts as a taken name too, because the link is not followed.
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    if (fs::copy_file(picture, to, fs::copy_options::none, ec)) return to;
    // The name was taken between the check and the copy; nothing was overwritten, and the next
    // number is tried.
    if (ec == std::errc::file_exists) continue;
    Log::error("PhotoAlbum: " + picture.string() + " could not be copied to " + to.string() + ": " + ec.message());
    return std::nullopt;
  }
  Log::error("PhotoAlbum: no free name for " + name.string() + " in " + dir.string());
  return std::nullopt;
}

bool PhotoAlbum::displayAvailable() { return Desktop::displayAvailable(); }

void PhotoAlbum::setOpener(Opener o) { opener() = std::move(o); }

bool PhotoAlbum::openFolder(const fs::path& dir) {
  if (opener()) return opener()(dir);
  return Desktop::openPath(dir);
}

void PhotoAlbum::reap() { Desktop::reap(); }

}  // namespace glz
