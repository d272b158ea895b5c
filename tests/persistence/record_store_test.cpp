// Pot records in the preferences store, and what happens to a damaged text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/record_store.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace glz {
namespace {

namespace fs = std::filesystem;

class RecordStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    DataFolder::setOverride(dir_);
    Prefs::DeleteAll();
  }
  // The store is emptied while the override is still set, and only then is the data folder put
  // back.
  void TearDown() override {
    Prefs::DeleteAll();
    DataFolder::setOverride({});
  }

  // Reads through a plain stream rather than Files, so the check does not lean on the code that
  // wrote the copy. A file that cannot be opened gives an empty string.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay above dir_: members are initialised in declaration order, and dir_ takes its path
  // from here.
  test::TempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

TEST_F(RecordStoreTest, StoresTheRecordTextAndReadsItBack) {
  DzbanekSave pot;
  pot.glinka_id = 4;
  pot.height = 0.1f;
  pot.version = 1;
  // Written through the constant and read through the literal, which pins the key's text as well
  // as the record's.
  SetObject(pot_keys::kTempDzban, &pot);
  EXPECT_EQ(Prefs::GetString("TempDzban"), toXml(pot));
  const std::optional<DzbanekSave> back = GetObject("TempDzban");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, pot);
}

TEST_F(RecordStoreTest, AbsentRecordStoresEmptyTextAndReadsAsAbsent) {
  SetObject(pot_keys::collectionKey(17), nullptr);
  EXPECT_TRUE(Prefs::HasKey("Dzban17"));
  // The fallback "unset" would come back if the key were missing, so an empty result proves that
  // empty text was really stored.
  EXPECT_EQ(Prefs::GetString("Dzban17", "unset"), "");
  EXPECT_FALSE(GetObject("Dzban17").has_value());
  EXPECT_TRUE(Prefs::HasKey("Dzban17"));  // empty is not damaged
  EXPECT_FALSE(GetObject("NoSuchKey").has_value());
  EXPECT_FALSE(Prefs::HasKey("NoSuchKey"));
}

TEST_F(RecordStoreTest, DamagedTextIsKeptInTheDataFolderThenTheKeyDeleted) {
  const std::string damaged = "<DzbanekSave><glinka_id>3</glinka_id><Skale><Vec";
  Prefs::SetString("Gallery Dzban", damaged);
  LogCapture log;
  EXPECT_FALSE(GetObject("Gallery Dzban").has_value());
  EXPECT_FALSE(Prefs::HasKey("Gallery Dzban"));

  const std::vector<std::string> kept = Files::list("damaged");
  ASSERT_EQ(kept.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // time that follows is left open.
  EXPECT_EQ(kept[0].rfind("Gallery Dzban-", 0), 0u) << kept[0];
  EXPECT_EQ(slurp(dir_ / "damaged" / kept[0]), damaged);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Pot record under key \"Gallery Dzban\" could not be read; kept its text as \"damaged/" +
                           kept[0] + "\" in the data folder and deleted the key"))
      << log.lines()[0];

  // A second damaged text of the same key in the same second keeps both.
  Prefs::SetString("Gallery Dzban", "garbage");
  // File names carry whole seconds, so two copies made in quick succession would get the same name
  // unless the store picks another one.
  EXPECT_FALSE(GetObject("Gallery Dzban").has_value());
  EXPECT_EQ(Files::list("damaged").size(), 2u);
}

TEST_F(RecordStoreTest, DamagedTextStaysInTheStoreWhenItCannotBeCopied) {
  // A data folder that is a file: nothing can be written in it.
  const fs::path blocked = dir_ / "blocked";
  std::ofstream(blocked) << "x";
  DataFolder::setOverride(blocked);
  Prefs::SetString("TempDzban", "garbage");
  LogCapture log;
  EXPECT_FALSE(GetObject("TempDzban").has_value());
  // With no copy made, the key holds the only remaining text of the pot, so it must not be
  // deleted.
  EXPECT_EQ(Prefs::GetString("TempDzban"), "garbage");
  EXPECT_TRUE(log.contains("Pot record under key \"TempDzban\" could not be read and its text could not be "
                           "copied to the data folder; the key is kept"));
}

TEST(DamagedRecordFile, NamesTheKeyAndTime) {
  EXPECT_EQ(damagedRecordFile("Dzban17", 1700000000), "damaged/Dzban17-1700000000.xml");
  // Dots and slashes each become an underscore, so "../" turns into three and the name cannot lead
  // out of the folder. An empty key becomes a single underscore, which keeps the name from
  // starting with the dash.
  EXPECT_EQ(damagedRecordFile("../x/y", 5), "damaged/___x_y-5.xml");
  EXPECT_EQ(damagedRecordFile("", 5), "damaged/_-5.xml");
}

}  // namespace
}  // namespace glz
