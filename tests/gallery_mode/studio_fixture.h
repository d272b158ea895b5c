#pragma once
// The photo studio scene ("Galeria") headless with its own data folder, an
// album folder standing in for the player's Pictures, a sink for the file
// manager, and a stand-in "Glazely" (an empty scene) so that leaving the
// studio can be seen. A visit starts with a record text and a mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gallery/gallery_camera_control.h"
#include "gallery/gallery_loader.h"
#include "gallery/gallery_menu.h"
#include "gallery/gallery_theme.h"
#include "gallery/gl_world.h"
#include "persistence/pot_record.h"
#include "platform/input/input.h"
#include "support/temp_dir.h"

namespace glz::test {

// A fired, decorated pot: a jug handle, majolica, cobalt and brick bands (the
// other bands unpainted, (1, 1, 1, 0) as the workshop stores them) and two
// pattern stamps.
DzbanekSave decoratedPot(int version = kPotRecordVersion);

class Studio : public GlWorldTest {
public:
  static constexpr int kSlot = 5;

protected:
  int screenWidth() const override { return 270; }
  int screenHeight() const override { return 480; }

  void SetUp() override;
  void TearDown() override;

  // Loads the studio with "Gallery Dzban" = text, "Gallery Dzban ID" = kSlot
  // and "Gallery Mode" = 1 (browsing) or 0 (the obligatory photo); runs until
  // the control page is the menu's state.
  void visit(const std::string& recordText, bool browsing);
  // Runs frames until the studio has left (the stand-in scene is active); false after `limit`.
  bool runUntilLeft(int limit = 300);
  bool left() const;
  std::filesystem::path dataFile(const std::string& name) const { return dir / "data" / name; }
  std::filesystem::path albumFolder() const { return dir / "pictures" / "Glazely"; }
  // Renders the screen and writes it under the build folder; returns the path.
  std::string shoot(const std::string& name);

  GalleryMenu* menu() const { return GalleryMenu::instance; }
  LoaderGalerii* loader() const;
  Theme2* theme() const { return Theme2::instance; }
  GalleryCameraControl* rig() const;

  TempDir dir;
  std::vector<std::filesystem::path> opened;  // folders the "file manager" was asked to show

private:
  Connection<> input_;
};

}  // namespace glz::test
