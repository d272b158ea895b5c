/*
 * Checks where the game's data folder lies and that file access by name stays inside it.
 * DataFolder supplies the folder, from the environment rules or from an override, and Files
 * resolves each name against it before reading, writing, copying or removing. The fixture points
 * the override at a temporary folder and must clear it afterwards, because the override is shared
 * static state.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using glz::DataFolder;
using glz::Files;
using glz::test::TempDir;

namespace {

class FilesTest : public ::testing::Test {
protected:
  void SetUp() override { DataFolder::setOverride(data); }
  void TearDown() override { DataFolder::setOverride({}); }

  TempDir root;  // the data folder is one level down, so escapes land in root
  // Built from root, so it must stay declared after it. The folder itself does not exist until
  // something uses it.
  fs::path data = root / "data";
};

}  // namespace

// The environment values are passed as arguments, so the process environment is left alone. Only
// an absolute XDG path counts; unset, empty and relative ones fall back to the home folder.
TEST(DataFolderTest, FollowsXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* data;
    const char* config;
  };
  const Case cases[] = {
      {"/x/base", "/home/u", "/x/base/glazely", "/x/base/glazely"},
      {nullptr, "/home/u", "/home/u/.local/share/glazely", "/home/u/.config/glazely"},
      {"", "/home/u", "/home/u/.local/share/glazely", "/home/u/.config/glazely"},
      {"relative/dir", "/home/u", "/home/u/.local/share/glazely", "/home/u/.config/glazely"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EXPECT_EQ(DataFolder::defaultPath(c.xdg, c.home), fs::path(c.data));
    EXPECT_EQ(DataFolder::defaultConfigPath(c.xdg, c.home), fs::path(c.config));
  }
}

TEST_F(FilesTest, OverrideIsCreatedOnFirstUse) {
  DataFolder::setOverride(data / "deeper");
  EXPECT_FALSE(fs::exists(data / "deeper"));
  EXPECT_EQ(DataFolder::path(), data / "deeper");
  EXPECT_TRUE(fs::is_directory(data / "deeper"));
}

TEST_F(FilesTest, NamesAreConfinedToTheDataFolder) {
  struct Case {
    const char* name;
    bool allowed;
  };
  const Case cases[] = {
      {"Dzban0.png", true},
      {"quests/QuestCache.jpg", true},
      {"./Poster.png", true},
      {"", false},
      {"../x", false},
      {"/etc/passwd", false},
      {"a/../../b", false},
      {"a/../b", false},
      {"..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps one refusal from counting for the next name.
    glz::LogCapture log;
    EXPECT_EQ(Files::writeText(c.name, "payload"), c.allowed);
    EXPECT_EQ(Files::readText(c.name).has_value(), c.allowed);
    EXPECT_EQ(log.contains("Files: refused path"), !c.allowed);
  }
  // Where the refused names would have landed: "../x" and "a/../../b" in root, "a/../b" in data.
  // The last is refused although it stays inside.
  EXPECT_FALSE(fs::exists(root / "x"));
  EXPECT_FALSE(fs::exists(root / "b"));
  EXPECT_FALSE(fs::exists(data / "b"));
}

TEST_F(FilesTest, SymlinkOutOfTheFolderIsRefused) {
  TempDir outside;
  // Nothing has used the data folder yet, so it is made by hand to hold the link. The name has no
  // "..", so only following the link reveals the escape.
  fs::create_directories(data);
  fs::create_directory_symlink(outside.path(), data / "link");
  glz::LogCapture log;
  EXPECT_FALSE(Files::writeText("link/evil.txt", "x"));
  EXPECT_FALSE(fs::exists(outside / "evil.txt"));
  EXPECT_TRUE(log.contains("leads outside the data folder"));
}

TEST_F(FilesTest, WriteReadCopyRemoveList) {
  // The zero bytes would cut the data short if it were handled as a C string.
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0xff, 0x0a};
  ASSERT_TRUE(Files::writeBytes("Dzban3.png", png));
  ASSERT_TRUE(Files::writeText("Dzban3.png", "replaced"));  // over an existing file
  ASSERT_TRUE(Files::writeBytes("Dzban3.png", png));
  EXPECT_EQ(Files::readBytes("Dzban3.png"), png);
  ASSERT_TRUE(Files::copy("Dzban3.png", "photos/Share.png"));
  EXPECT_EQ(Files::readBytes("photos/Share.png"), png);
  ASSERT_TRUE(Files::writeText("b.txt", ""));
  // An empty file gives an empty text, while a missing one gives no value.
  EXPECT_EQ(Files::readText("b.txt"), std::string());

  // No temporary files are left behind by the atomic writes.
  EXPECT_EQ(Files::list(), (std::vector<std::string>{"Dzban3.png", "b.txt", "photos"}));
  // Counted straight from the disk, so a leftover that list() might leave out would still show.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(data)) ++entries;
  EXPECT_EQ(entries, 3u);

  glz::LogCapture log;
  EXPECT_TRUE(Files::remove("Dzban3.png"));
  EXPECT_FALSE(Files::exists("Dzban3.png"));
  EXPECT_FALSE(Files::remove("Dzban3.png"));  // missing: false, quietly
  EXPECT_FALSE(Files::readText("Dzban3.png").has_value());
  // Checked before the failing copy, so the test does not say whether that copy logs.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(Files::copy("Dzban3.png", "again.png"));
}
