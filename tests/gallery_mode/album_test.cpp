// The desktop photo album: where it is, and that it never writes over a
// picture or outside itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "gallery/gallery_photo_album.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

namespace fs = std::filesystem;

TEST(PhotoAlbum, ThePicturesFolderFollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/Photos", "/home/ann", "/data/Photos"},
      {nullptr, "/home/ann", "/home/ann/Pictures"},
      {"", "/home/ann", "/home/ann/Pictures"},
      {"Photos", "/home/ann", "/home/ann/Pictures"},  // a relative folder is ignored
  };
  // The values are passed as arguments, so these cases do not depend on the environment of the
  // machine running them.
  for (const Case& c : cases) EXPECT_EQ(PhotoAlbum::picturesFolder(c.xdg, c.home), fs::path(c.expected)) << c.expected;
  // Without a usable HOME the account's home folder is used.
  EXPECT_TRUE(PhotoAlbum::picturesFolder(nullptr, "relative").is_absolute());
}

// Points the album at a temporary folder of its own for each test. The "pictures" folder is not
// created here, so in a test that does not make it, add() has to.
class Album : public ::testing::Test {
protected:
  void SetUp() override { setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1); }
  void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }
  // Writes the source picture outside the album. A second call with the same name overwrites that
  // source, so the tests can tell whether the album holds content of its own.
  fs::path picture(const std::string& name, const std::string& content) {
    const fs::path p = dir / name;
    std::ofstream(p) << content;
    return p;
  }
  // Returns the first line only, which is enough for the one-word contents used here; a missing
  // file reads as an empty string.
  static std::string read(const fs::path& p) {
    std::string s;
    std::getline(std::ifstream(p), s);
    return s;
  }
  TempDir dir;
};

TEST_F(Album, APictureWhoseNameIsTakenGetsAFreeOneAndNothingIsWrittenOver) {
  const auto first = PhotoAlbum::add(picture("Glazely 1.png", "first"));
  const auto second = PhotoAlbum::add(picture("Glazely 1.png", "second"));
  const auto third = PhotoAlbum::add(picture("Glazely 1.png", "third"));
  // Must stop the test here, as the results are dereferenced below.
  ASSERT_TRUE(first && second && third);
  const fs::path album = dir / "pictures" / "Glazely";
  EXPECT_EQ(*first, album / "Glazely 1.png");
  EXPECT_EQ(*second, album / "Glazely 1 (2).png");
  EXPECT_EQ(*third, album / "Glazely 1 (3).png");
  EXPECT_EQ(read(*first), "first");
  EXPECT_EQ(read(*third), "third");
}

TEST_F(Album, AnAlbumFolderThatIsALinkOrAFileTakesNothing) {
  fs::create_directories(dir / "pictures");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "pictures" / "Glazely");
  EXPECT_FALSE(PhotoAlbum::add(picture("Glazely 1.png", "x")));
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  // Removes the link itself, not the folder it points to, which frees the name for the plain file.
  fs::remove(dir / "pictures" / "Glazely");
  std::ofstream(dir / "pictures" / "Glazely") << "a file";
  EXPECT_FALSE(PhotoAlbum::add(picture("Glazely 1.png", "x")));
}

TEST(PhotoAlbumOpener, WithoutADisplayNoFileManagerIsStarted) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // The values are copied before the variables are unset, because getenv's pointers may not
  // outlive a change to the environment. Afterwards the raw pointers serve only to tell an unset
  // variable from an empty one.
  const std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(PhotoAlbum::displayAvailable());
  EXPECT_FALSE(PhotoAlbum::openFolder("/tmp"));
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(PhotoAlbumOpener, TheFolderReachesXdgOpenAsOneArgumentWithoutAShell) {
  TempDir bin;
  const fs::path seen = bin / "seen.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  // The temporary folder goes first, so the script is found before any installed xdg-open.
  setenv("PATH", (bin.path().string() + ":" + path).c_str(), 1);
  setenv("DISPLAY", ":99", 1);
  // A shell would split this at the spaces, run the touch and expand $(id). Passed directly, it
  // arrives as one unchanged argument.
  const std::string folder = "/tmp/My Pictures; touch /tmp/should-not-exist $(id)";
  EXPECT_TRUE(PhotoAlbum::openFolder(folder));
  // The opener runs on its own, so its output is awaited for up to 200 * 10 ms = 2 s, with reap()
  // called on each round.
  for (int i = 0; i < 200 && !fs::exists(seen); ++i) {
    PhotoAlbum::reap();
    usleep(10000);
  }
  setenv("PATH", path.c_str(), 1);
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  else unsetenv("DISPLAY");
  std::ifstream in(seen);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, folder);
  EXPECT_FALSE(fs::exists("/tmp/should-not-exist"));
}

}  // namespace
}  // namespace glz::test
