#pragma once
// The desktop forms of two phone services the gallery uses: the device's
// photo gallery is the player's Pictures/Glazely folder, and the share sheet
// is that folder opened in the desktop's file manager (xdg-open, started from
// an argument vector, never through a shell, and only when there is a
// display to show it on). Tests replace the opener with a sink.
#include <filesystem>
#include <functional>
#include <optional>

namespace glz {

class PhotoAlbum {
public:
  static constexpr const char* kFolderName = "Glazely";

  // The pictures folder: $XDG_PICTURES_DIR when it is an absolute path,
  // else $HOME/Pictures (the account's home when HOME is unset or relative).
  static std::filesystem::path picturesFolder(const char* xdgPictures, const char* home);
  // picturesFolder()/Glazely from the process environment (not created).
  static std::filesystem::path folder();

  // Copies a picture into the album folder (created when missing) under its
  // own file name; a name already taken there gets " (2)", " (3)" ... before
  // its extension, so no picture of the player's is ever written over. The
  // path written, or nothing (logged) when it could not be.
  static std::optional<std::filesystem::path> add(const std::filesystem::path& picture);

  // Shows a folder to the player. False when nothing could show it.
  static bool openFolder(const std::filesystem::path& dir);
  // A display to open windows on ($DISPLAY or $WAYLAND_DISPLAY set).
  static bool displayAvailable();

  // Replaces the file manager (tests); an empty function puts xdg-open back.
  using Opener = std::function<bool(const std::filesystem::path&)>;
  static void setOpener(Opener opener);

  // Collects file managers that have exited (called once a frame by the gallery).
  static void reap();
};

}  // namespace glz
