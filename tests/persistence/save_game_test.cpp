// The game-state store: its keys, coins, collection slots, thumbnails, start
// rules, and what survives a reopen of the store.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/achievement_port.h"
#include "persistence/order_preview_port.h"
#include "persistence/pot_controller_port.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

namespace fs = std::filesystem;

// Stands in for the pot controller: saves and loads through the record store
// as the controller does, and notes every call.
class FakePot : public PotControllerPort {
public:
  // Resetting this stands for a controller that has no working record; getSave() then returns
  // null.
  std::optional<DzbanekSave> save = DzbanekSave{};
  // When false, Save() is noted but stores nothing, which lets a test see whether SaveDzbanek
  // notices the missing text.
  bool writesOnSave = true;
  std::vector<std::string> calls;

  // Points into this object, so a change made through it is a change of save. It must not be kept
  // past a reset of save.
  DzbanekSave* getSave() override { return save ? &*save : nullptr; }
  // The call is noted before the early return, so a save that writes nothing still appears in
  // calls. A real save goes under "TempDzban", the key for the working pot.
  void Save() override {
    calls.push_back("Save");
    if (!save || !writesOnSave) return;
    save->version = kPotRecordVersion;
    SaveGame::SetObject("TempDzban", *save);
  }
  void Reset(bool full) override { calls.push_back(full ? "Reset(true)" : "Reset(false)"); }
  void Load(std::string_view name) override {
    calls.push_back("Load(" + std::string(name) + ")");
    // A missing or unreadable record becomes a fresh default one, so after Load there is always a
    // working record.
    save = SaveGame::GetObject(name);
    if (!save) save = DzbanekSave{};
  }
};

class FakeSelector : public CollectionSelectorSink {
public:
  // Clearing and adding share one list, so a test also sees their order.
  std::vector<std::string> calls;
  void ClearSelector() override { calls.push_back("Clear"); }
  void AddCollectionItem(int id) override { calls.push_back("Add" + std::to_string(id)); }
};

// Like the other port fakes, it is handed to nobody: constructing one is enough for the store to
// find it, and its scope decides how long it is there.
class FakeAchievements : public AchievementPort {
public:
  std::vector<std::string> submitted;
  void SubmitAchievement(std::string_view id) override { submitted.emplace_back(id); }
};

class FakePreview : public OrderPreviewPort {
public:
  int updates = 0;
  void UpdatePhoto() override { ++updates; }
};

// Expects four bytes for each pixel, rows packed without gaps. libpng is called twice: with a null
// buffer it only reports the size needed, then it writes. The second call sets size to what was
// really written, so the buffer is trimmed to that.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(width);
  png.height = png_uint_32(height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<std::uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

class SaveGameTest : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Files go to a temporary folder and the store is emptied, so no test sees the player's data
    // or what an earlier test left.
    DataFolder::setOverride(tmp_.path());
    Prefs::DeleteAll();
  }
  void TearDown() override {
    WorldTest::TearDown();
    // A test may have opened the store on a file of its own, so that is closed before the values
    // are erased. The folder override is lifted last, when nothing uses the folder any more.
    Prefs::close();
    Prefs::DeleteAll();
    DataFolder::setOverride({});
  }

  // Calling this twice in one world gives two store components; the newer one becomes
  // SaveGame::instance.
  static SaveGame& start() { return GameObject::create("SaveGame").addComponent<SaveGame>(); }
  // A new run of the main scene: every object goes, a new store component comes.
  SaveGame& restart() {
    // The old world is destroyed before the new one is built; a plain assignment would build the
    // new one first and have both alive for a moment. References from an earlier start() are dead
    // afterwards, while the stored values remain.
    world.reset();
    world = std::make_unique<World>();
    return start();
  }
  static void writeThumbnail(int id) {
    // One pixel is enough: the slot tests only ask whether the file exists.
    ASSERT_TRUE(Files::writeBytes(SaveGame::thumbnailName(id) + ".png", encodePng(1, 1, {1, 2, 3, 4})));
  }
  static bool hasThumbnail(int id) { return Files::exists(SaveGame::thumbnailName(id) + ".png"); }

  test::TempDir tmp_;
};

// ---- keys ------------------------------------------------------------------

TEST_F(SaveGameTest, FreshInstallReadsDefaultsAndEveryAccessorOwnsItsOwnKey) {
  EXPECT_EQ(SaveGame::getKapucha(), 0);
  EXPECT_EQ(SaveGame::SoundONOFF(), 1);
  EXPECT_EQ(SaveGame::QuestID(), 1);

  const auto table = SaveGame::keyTable();
  std::set<std::string_view> keys;
  for (const GameStateKey& k : table) {
    SCOPED_TRACE(std::string(k.accessor));
    // insert() reports false in .second for a key already in the set, which is how two accessors
    // sharing a key are caught.
    EXPECT_TRUE(keys.insert(k.key).second) << "key used twice: " << k.key;
    // An entry is one of three kinds, told apart by which functions it has: per item, text, or
    // number. The item check comes first. 320 is just a sample item id.
    if (k.getItem) {
      EXPECT_EQ(k.getItem(320), k.defaultValue);
    } else if (k.text) {
      EXPECT_EQ(k.getText(), "");
    } else {
      EXPECT_EQ(k.getInt(), k.defaultValue);
      // Only these three keys may start at something other than 0, so a new key with another
      // default has to be added here deliberately.
      if (k.key != "SoundONOFF" && k.key != "SoundVolume" && k.key != "QuestID") {
        EXPECT_EQ(k.defaultValue, 0);
      }
    }
  }

  // A distinct value through every setter lands under its key, and every
  // getter reads back its own value (two accessors sharing a key would not);
  // a getter holds what it reads to the key's range.
  int value = 100;
  // Number entries receive 101, 102 and so on in table order. The values are distinct, so a shared
  // key would show, and they lie above the small ranges, so clamping is exercised as well.
  for (const GameStateKey& k : table) {
    if (k.getItem) {
      k.setItem(320);
    } else if (k.text) {
      k.setText("text of " + std::string(k.key));
    } else if (k.setInt) {
      k.setInt(++value);
    } else {
      Prefs::SetInt(k.key, ++value);  // the coins change only through changeKapucha
    }
  }
  // Counting starts over and steps only on number entries, as in the writing loop, so each entry
  // is compared with the value it was given.
  value = 100;
  for (const GameStateKey& k : table) {
    SCOPED_TRACE(std::string(k.accessor));
    if (k.getItem) {
      // A key per item: the key text and the id in decimal.
      EXPECT_EQ(Prefs::GetInt(std::string(k.key) + "320", -1), 1);
      EXPECT_EQ(k.getItem(320), 1);
      // The digits of 32 begin those of 320, so this shows that buying one item does not mark the
      // other.
      EXPECT_EQ(k.getItem(32), 0);
    } else if (k.text) {
      EXPECT_EQ(Prefs::GetString(k.key, "unset"), "text of " + std::string(k.key));
      EXPECT_EQ(k.getText(), "text of " + std::string(k.key));
    } else {
      ++value;
      EXPECT_EQ(Prefs::GetInt(k.key, -1), value);
      // The raw value stays in the store while the getter limits it: SoundVolume, with a top of
      // 100, holds its number above 100 but reads as 100.
      EXPECT_EQ(k.getInt(), std::clamp(value, k.low, k.high));
      EXPECT_LE(k.low, k.defaultValue);
      EXPECT_GE(k.high, k.defaultValue);
    }
  }
  EXPECT_EQ(SaveGame::QuestActivePot(), "text of QuestActivePot");
  EXPECT_EQ(SaveGame::QuestCachedPot(), "text of QuestCachedPot");
  EXPECT_TRUE(SaveGame::isItemBought(320));
  EXPECT_EQ(SaveGame::itemKupionyKey(320), "ItemKupiony320");
}

// Values from an older build, another tool or a damaged disk: each getter
// reads a value outside its key's range as the nearest bound, says so once in
// the log, and leaves the stored value for the next write to replace.
TEST_F(SaveGameTest, StoredValuesOutsideTheirRangesReadAsTheNearestBound) {
  struct Case {
    const char* key;
    int stored;
    // The getters share their names with setters that take an int; this pointer type picks the
    // overload without arguments.
    int (*get)();
    int read;
  };
  const Case cases[] = {
      {"Kapucha", -500, &SaveGame::getKapucha, 0},
      {"Kapucha", INT_MIN, &SaveGame::getKapucha, 0},
      {"SaveID", -3, &SaveGame::getSaveID, 0},
      {"CreateState", 7, &SaveGame::getCreateState, 2},
      {"CreateState", -1, &SaveGame::getCreateState, 0},
      {"LastSaveID", -9, &SaveGame::getLastEditedSaveID, 0},
      {"Gallery Dzban ID", INT_MAX, &SaveGame::GalleryDzbanID, INT_MAX - 1},
      {"max_mail", -2, &SaveGame::MaxMail, 0},
      {"readed_mail", -40, &SaveGame::ReadedMail, -1},  // below every mail: unread
      {"sold_dzbanek_no", -1, &SaveGame::SoldDzbaneksNo, 0},
      {"sent_dzbanek_no", INT_MIN, &SaveGame::SentDzbaneksNo, 0},
      {"is_replied", 5, &SaveGame::isMailReplied, 1},
      {"is_replied", -5, &SaveGame::isMailReplied, -1},
      {"first_time_email", 2, &SaveGame::FirstEmail, 1},
      {"SoundONOFF", 9, &SaveGame::SoundONOFF, 1},
      {"SoundVolume", 250, &SaveGame::SoundVolume, 100},
      {"SoundVolume", -3, &SaveGame::SoundVolume, 0},
      {"QuestReward", -100, &SaveGame::QuestReward, 0},
      {"QuestActiveCompleted", 3, &SaveGame::QuestActiveCompleted, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    Prefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(), c.read);
    // Reading must not repair the stored value, so it is still there unchanged after the getter
    // has run.
    EXPECT_EQ(Prefs::GetInt(c.key), c.stored);
    EXPECT_TRUE(log->contains(std::string("Stored \"") + c.key + "\""));
  }
  // Spending from a negative balance starts from 0, never from -500.
  Prefs::SetInt("Kapucha", -500);
  // Adding 30 straight to -500 would give -470 and end as 0. A result of 30 shows that the old
  // balance was limited before the sum.
  SaveGame::changeKapucha(30);
  EXPECT_EQ(SaveGame::getKapucha(), 30);
}

// A counter near the top of its range: start-up looks only at the keys that
// exist, and storing pots neither wraps the counter nor hides a pot.
TEST_F(SaveGameTest, SlotCounterNearItsLimitNeitherStallsNorWraps) {
  Prefs::SetInt("SaveID", INT_MAX - 1);
  for (const int id : {0, 5, INT_MAX - 2}) Prefs::SetString("Dzban" + std::to_string(id), "pot");
  // Keys that only resemble slots: no number, a negative one, leading zeros, a trailing letter,
  // and a number too large for an int. None may appear in SaveIDs.
  for (const char* other : {"Dzban", "Dzban-4", "Dzban007", "Dzban3x", "Dzban99999999999"})
    Prefs::SetString(other, "not a slot");
  SaveGame& store = start();  // took billions of look-ups when it counted up to "SaveID"
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{0, 5, INT_MAX - 2}));

  FakePot pot;
  // The counter's own value is the next id, so this pot takes INT_MAX - 1 and the counter moves to
  // INT_MAX, where it must stop.
  EXPECT_EQ(store.SaveDzbanek(), INT_MAX - 1);
  EXPECT_EQ(SaveGame::getSaveID(), INT_MAX);
  // No id is left above: the lowest free one is used, the counter stays.
  EXPECT_EQ(store.SaveDzbanek(), 1);
  // 0 was taken from the start and 1 by the previous save, so the search for the lowest free id
  // ends at 2.
  EXPECT_EQ(store.SaveDzbanek(), 2);
  EXPECT_EQ(SaveGame::getSaveID(), INT_MAX);
  EXPECT_TRUE(log->contains("slot ids are used up"));
  // The fresh start finds the wrapped-around ids 1 and 2 from their keys and lists them in
  // ascending order.
  EXPECT_EQ(restart().SaveIDs, (std::vector<int>{0, 1, 2, 5, INT_MAX - 2, INT_MAX - 1}));
}

// ---- coins -----------------------------------------------------------------

TEST_F(SaveGameTest, CoinChangesClampSaturateNotifyAndReportTheRichAchievement) {
  struct Case {
    int stored, change, balance;
    bool rich;
  };
  // The balance is held to 0..INT_MAX. The achievement depends on the new balance and not on the
  // direction of the change: 9999 does not earn it, while 10009 does even though a coin was just
  // spent.
  const Case cases[] = {
      {20, -50, 0, false},        {0, 5, 5, false},
      {9000, 999, 9999, false},   {9990, 20, 10010, true},
      {10010, -1, 10009, true},   {10010, -10010, 0, false},
      {INT_MAX - 5, 100, INT_MAX, true},  // would wrap to negative and clamp to 0
      {-7, 3, 3, false},          // a negative stored balance reads as 0
  };
  FakeAchievements achievements;
  std::vector<int> heard;
  Connection<int> listener(SaveGame::onKapuchaChanged, [&](int balance) { heard.push_back(balance); });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << c.change);
    // Writing through Prefs sets the start balance without a notification, so what is heard comes
    // from changeKapucha alone.
    Prefs::SetInt("Kapucha", c.stored);
    heard.clear();
    achievements.submitted.clear();
    SaveGame::changeKapucha(c.change);
    EXPECT_EQ(SaveGame::getKapucha(), c.balance);
    // Exactly one notification for each change, carrying the limited balance: 20 - 50 is heard as
    // 0, not -30.
    EXPECT_EQ(heard, std::vector<int>{c.balance});
    EXPECT_EQ(achievements.submitted, c.rich ? std::vector<std::string>{"KVX_H04"} : std::vector<std::string>{});
  }
}

TEST_F(SaveGameTest, ListenersHearChangesOnlyWhileJoined) {
  std::vector<int> heard;
  int soundChanges = 0;
  int soundSeen = -1;
  {
    // A Connection joins its event when built and leaves it when destroyed, so both listeners are
    // gone at the closing brace.
    Connection<int> coins(SaveGame::onKapuchaChanged, [&](int balance) { heard.push_back(balance); });
    Connection<> sound(SaveGame::onSoundONOFF, [&] {
      ++soundChanges;
      soundSeen = SaveGame::SoundONOFF();  // the setting is stored before the notification
    });
    SaveGame::changeKapucha(3);  // no achievement facade: nothing to report to
    SaveGame::SoundONOFF(0);
  }
  SaveGame::changeKapucha(4);
  SaveGame::SoundONOFF(1);
  // The change by 4 after the block is missing here, yet the balance below is 3 + 4 = 7: the value
  // changed and nobody was told.
  EXPECT_EQ(heard, std::vector<int>{3});
  EXPECT_EQ(soundChanges, 1);
  EXPECT_EQ(soundSeen, 0);
  EXPECT_EQ(SaveGame::getKapucha(), 7);
  EXPECT_EQ(SaveGame::onKapuchaChanged.size(), 0u);
}

// ---- collection slots ------------------------------------------------------

TEST_F(SaveGameTest, SlotsAreNeverReusedAndTheirKeysAndPicturesFollowThePots) {
  SaveGame& store = start();
  FakePot pot;
  std::set<std::string> guids;
  for (int expected = 0; expected < 3; ++expected) {
    // Set to 2 before each save so that the 0 found afterwards must come from SaveDzbanek.
    SaveGame::setCreateState(2);
    // 0, 0.25 and 0.5 are exact in binary, so they can be compared with == after the trip through
    // text.
    pot.save->height = 0.25f * float(expected);
    ASSERT_EQ(store.SaveDzbanek(), expected);
    const std::optional<DzbanekSave> stored = fromXml(Prefs::GetString("Dzban" + std::to_string(expected)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->save_id, expected);
    EXPECT_EQ(stored->height, 0.25f * float(expected));
    ASSERT_TRUE(stored->guid_name.has_value());
    // A GUID in text form: 32 lower-case hex digits and 4 hyphens, the first of them at index 8.
    EXPECT_EQ(stored->guid_name->size(), 36u);
    EXPECT_EQ(stored->guid_name->find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ((*stored->guid_name)[8], '-');
    guids.insert(*stored->guid_name);
    EXPECT_FALSE(Prefs::HasKey("TempDzban"));
    EXPECT_EQ(SaveGame::getCreateState(), 0);
    // Written after the save, because saving removes a picture already lying in the slot.
    writeThumbnail(expected);
  }
  EXPECT_EQ(guids.size(), 3u);
  EXPECT_EQ(SaveGame::getSaveID(), 3);
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{0, 1, 2}));

  // Deleting a middle slot removes its record and picture and leaves the other ids as they are;
  // nothing moves down.
  store.DeleteDzbanek(1);
  EXPECT_FALSE(Prefs::HasKey("Dzban1"));
  EXPECT_FALSE(hasThumbnail(1));
  EXPECT_TRUE(hasThumbnail(0));
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{0, 2}));
  EXPECT_EQ(store.getSavedDzbaneksNo(), 2);

  // Id 1 is free again, but the counter stands at 3 and decides. The next save shows that even the
  // highest id is not handed out again after its pot is deleted.
  EXPECT_EQ(store.SaveDzbanek(), 3);
  store.DeleteDzbanek(3);  // no picture was taken: nothing to remove, no complaint
  EXPECT_EQ(store.SaveDzbanek(), 4);
  store.DeleteDzbanek(0);
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{2, 4}));
  // The last id comes from the list of stored pots, the save id from the counter, so they differ
  // by design: 4 and 5.
  EXPECT_EQ(store.getLastCollectionID(), 4);
  EXPECT_EQ(SaveGame::getSaveID(), 5);
  for (const int gone : {0, 1, 3}) EXPECT_FALSE(Prefs::HasKey("Dzban" + std::to_string(gone))) << gone;

  EXPECT_EQ(restart().SaveIDs, (std::vector<int>{2, 4}));
}

TEST_F(SaveGameTest, SlotThatStillHoldsAPotIsNeverWrittenOver) {
  SaveGame& store = start();
  FakePot pot;
  ASSERT_EQ(store.SaveDzbanek(), 0);
  ASSERT_EQ(store.SaveDzbanek(), 1);
  const std::string first = Prefs::GetString("Dzban0");
  const std::string second = Prefs::GetString("Dzban1");

  SaveGame::setSaveID(0);  // the counter fell behind the stored pots
  // Hides the fixture's log and captures only from here on, so the count below covers this one
  // save.
  LogCapture log;
  EXPECT_EQ(store.SaveDzbanek(), 2);
  EXPECT_EQ(Prefs::GetString("Dzban0"), first);
  EXPECT_EQ(Prefs::GetString("Dzban1"), second);
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SaveGame::getSaveID(), 3);
  // One line for each occupied slot passed over, 0 and then 1, before the pot goes into 2.
  EXPECT_EQ(log.count("already holds a pot"), 2);
}

TEST_F(SaveGameTest, PictureLeftByAnEarlierPotInTheSlotIsNotShownForTheNewOne) {
  writeThumbnail(0);  // the store was cleared, the data folder kept its files
  SaveGame& store = start();
  FakePot pot;
  // The slot is empty in the store although its picture exists, so id 0 is still given out; the
  // save has to remove the old picture.
  ASSERT_EQ(store.SaveDzbanek(), 0);
  EXPECT_FALSE(hasThumbnail(0));
}

TEST_F(SaveGameTest, NothingIsStoredWithoutAWorkingPot) {
  SaveGame& store = start();
  Prefs::SetString("TempDzban", "the working pot's text");
  SaveGame::setCreateState(2);
  // Tries a save and checks that it was refused with -1 and that list, counter, slot key and
  // create state are as before. It runs for three different reasons to refuse.
  auto unchanged = [&] {
    EXPECT_EQ(store.SaveDzbanek(), -1);
    EXPECT_TRUE(store.SaveIDs.empty());
    EXPECT_EQ(SaveGame::getSaveID(), 0);
    EXPECT_FALSE(Prefs::HasKey("Dzban0"));
    EXPECT_EQ(SaveGame::getCreateState(), 2);
  };
  unchanged();  // no pot controller
  {
    FakePot pot;
    pot.save.reset();
    unchanged();  // a controller without a working record
    EXPECT_EQ(Prefs::GetString("TempDzban"), "the working pot's text");
  }
  // Without this the older text would still be under the key, and a save that wrote nothing could
  // not be told from one that did.
  Prefs::DeleteKey("TempDzban");
  // The controller of the block above is gone by now, so this is the only one the store can find.
  FakePot silent;
  silent.writesOnSave = false;
  unchanged();  // the save wrote nothing
}

// ---- start -------------------------------------------------------------------

TEST_F(SaveGameTest, StartListsStoredSlotsBelowTheCounterAndAppliesTheTutorialRule) {
  // The counter is an upper limit for the listing: 6 has a key but is not below 5, so it is left
  // out. The keys are written out of order to show that the list is sorted.
  Prefs::SetInt("SaveID", 5);
  for (const int id : {4, 0, 2, 6}) Prefs::SetString("Dzban" + std::to_string(id), "pot");
  Prefs::SetInt("TutorialState", 1);
  Prefs::SetInt("Kapucha", 10);
  EXPECT_EQ(start().SaveIDs, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(SaveGame::TutorialState(), 1);

  // With tutorial state 1, a balance of 10 left the state alone and 11 moves it to 3, so the limit
  // lies between them. The rule runs at start, hence the second component.
  Prefs::SetInt("Kapucha", 11);
  SaveGame& second = start();
  EXPECT_TRUE(log->contains("Error:  Already an instance of a manager.  Should only be one"));
  EXPECT_EQ(SaveGame::instance, &second);
  EXPECT_EQ(SaveGame::TutorialState(), 3);
}

TEST_F(SaveGameTest, CollectionSelectorGetsTheStoredPotsAndTheLastIsScheduled) {
  SaveGame& store = start();
  FakeSelector selector;
  // A value that is easy to recognise: filling the selector from an empty collection must leave it
  // untouched.
  store.sheduled_for_load_id = 7;
  store.FillCollectionSelector(selector);
  EXPECT_EQ(selector.calls, std::vector<std::string>{"Clear"});
  EXPECT_EQ(store.sheduled_for_load_id, 7);

  FakePot pot;
  for (int i = 0; i < 3; ++i) store.SaveDzbanek();
  // The key goes while SaveIDs still lists 2. Filling the selector has to notice this, skip the
  // pot, drop it from the list and schedule 1, the last pot really there.
  Prefs::DeleteKey("Dzban2");  // gone behind the store's back
  selector.calls.clear();
  store.FillCollectionSelector(selector);
  EXPECT_EQ(selector.calls, (std::vector<std::string>{"Clear", "Add0", "Add1"}));
  EXPECT_EQ(store.sheduled_for_load_id, 1);
  EXPECT_EQ(store.getSavedDzbaneksNo(), 2);
}

TEST_F(SaveGameTest, ScheduledCollectionPotGoesOnTheWheelAndIntoTheGallery) {
  SaveGame& store = start();
  FakePot pot;
  FakePreview preview;
  // The two pots differ in this field, so the record on the wheel tells which slot was loaded.
  pot.save->glinka_id = 3;
  store.SaveDzbanek();
  pot.save->glinka_id = 4;
  store.SaveDzbanek();

  store.sheduled_for_load_id = 0;
  // The saves above left entries in the list; from here it holds only what LoadCollectionDzban
  // causes.
  pot.calls.clear();
  store.LoadCollectionDzban();
  // The reset must come before the load; the other way round it would act on the pot just loaded.
  EXPECT_EQ(pot.calls, (std::vector<std::string>{"Reset(true)", "Load(Dzban0)"}));
  EXPECT_EQ(pot.save->glinka_id, 3);
  EXPECT_EQ(Prefs::GetString("Gallery Dzban"), Prefs::GetString("Dzban0"));
  EXPECT_EQ(SaveGame::GalleryDzbanID(), 0);
  EXPECT_EQ(preview.updates, 1);
  // The schedule is used up by one load, so a second call does not load the same pot again.
  EXPECT_EQ(store.sheduled_for_load_id, -1);

  // Nothing scheduled: the working pot, never an empty "Dzban-1".
  Prefs::SetString("TempDzban", toXml(DzbanekSave{}));
  pot.calls.clear();
  store.LoadCollectionDzban();
  EXPECT_EQ(pot.calls, std::vector<std::string>{"Load(TempDzban)"});
  EXPECT_EQ(SaveGame::GalleryDzbanID(), 0);
  EXPECT_EQ(Prefs::GetString("Gallery Dzban"), Prefs::GetString("Dzban0"));
}

TEST_F(SaveGameTest, DamagedCollectionTextIsMovedOutAndNoOtherPotIsLost) {
  SaveGame& store = start();
  FakePot pot;
  for (int i = 0; i < 3; ++i) store.SaveDzbanek();
  store.sheduled_for_load_id = 0;
  // Puts pot 0 into the gallery first, so that the failed load below has something it could
  // wrongly overwrite.
  store.LoadCollectionDzban();
  const std::string first = Prefs::GetString("Dzban0");
  const std::string third = Prefs::GetString("Dzban2");
  // Cut off in the middle of a tag, as a partly written record would be.
  const std::string damaged = "<DzbanekSave><glinka_id>3</glinka_id><Skale><Vec";
  Prefs::SetString("Dzban1", damaged);

  store.sheduled_for_load_id = 1;
  store.LoadCollectionDzban();
  EXPECT_FALSE(Prefs::HasKey("Dzban1"));
  // The text is not thrown away: it is moved unchanged into a file in the "damaged" folder, and
  // only its slot disappears.
  const std::vector<std::string> kept = Files::list("damaged");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Files::readText("damaged/" + kept[0]), damaged);
  EXPECT_EQ(Prefs::GetString("Dzban0"), first);
  EXPECT_EQ(Prefs::GetString("Dzban2"), third);
  EXPECT_EQ(store.SaveIDs, (std::vector<int>{0, 2}));
  EXPECT_EQ(Prefs::GetString("Gallery Dzban"), first);  // the gallery keeps the pot it had
  EXPECT_EQ(SaveGame::GalleryDzbanID(), 0);
  EXPECT_EQ(store.sheduled_for_load_id, -1);

  // Losing slot 1 does not lower the counter, so the next pot gets 3 and the gap remains.
  EXPECT_EQ(store.SaveDzbanek(), 3);
  EXPECT_EQ(restart().SaveIDs, (std::vector<int>{0, 2, 3}));
}

// ---- thumbnails -------------------------------------------------------------------

TEST_F(SaveGameTest, ThumbnailIsDecodedOrABlankPictureWithALogLine) {
  // Six RGBA pixels, 3 wide and 2 high, with alpha from 255 down to 0. An exact comparison shows
  // swapped channels, flipped rows or colours altered by transparency.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                            1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11, 12};
  const std::vector<std::uint8_t> png = encodePng(3, 2, pixels);
  ASSERT_TRUE(Files::writeBytes("Dzban1.png", png));
  const ThumbnailImage good = SaveGame::GetExternalPNG("Dzban1");
  EXPECT_EQ(good.width, 3);
  EXPECT_EQ(good.height, 2);
  EXPECT_EQ(good.rgba, pixels);

  // A picture claiming 100000 x 100000 pixels (header CRC made right).
  std::vector<std::uint8_t> huge = png;
  // In a PNG the 8-byte signature, a 4-byte length and the type "IHDR" come first, so width starts
  // at byte 16 and height at 20, high byte first. 00 01 86 A0 is 100000.
  for (int at : {16, 20}) {
    huge[size_t(at)] = 0x00, huge[size_t(at) + 1] = 0x01, huge[size_t(at) + 2] = 0x86, huge[size_t(at) + 3] = 0xA0;
  }
  // The header's checksum covers its type and data, 4 + 13 = 17 bytes from offset 12, and is
  // stored at 29. With the old sum the file would be refused as unreadable before its size
  // mattered.
  const uLong crc = crc32(0, huge.data() + 12, 17);
  for (int i = 0; i < 4; ++i) huge[size_t(29 + i)] = std::uint8_t(crc >> (24 - 8 * i));
  ASSERT_TRUE(Files::writeBytes("Dzban2.png", huge));
  // 40 bytes keep the signature and the whole header, which end at byte 33, but no pixel data.
  // This reaches a later failure than the text file below.
  ASSERT_TRUE(Files::writeBytes("Dzban3.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 40)));
  ASSERT_TRUE(Files::writeText("Dzban4.png", "not a picture"));

  const std::string master = SaveGame::GetMasterPath();
  EXPECT_EQ(master, DataFolder::path().string() + "/");
  const struct {
    const char* name;
    std::string line;
  } bad[] = {
      {"Dzban2", "larger than 4096 x 4096"},
      {"Dzban3", "Picture \"" + master + "Dzban3.png\" is not a readable PNG"},
      {"Dzban4", "Picture \"" + master + "Dzban4.png\" is not a readable PNG"},
      {"Dzban9", "File: " + master + "Dzban9.png not found!"},
      {"../Dzban1", "not found!"},  // outside the data folder: never read
  };
  // A default-made ThumbnailImage is the blank picture itself, so its pixels serve as the expected
  // ones.
  const ThumbnailImage blank;
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the expected line must come from this picture and not from an
    // earlier one.
    log->clear();
    const ThumbnailImage picture = SaveGame::GetExternalPNG(c.name);
    EXPECT_EQ(picture.width, 256);
    EXPECT_EQ(picture.height, 256);
    EXPECT_EQ(picture.rgba, blank.rgba);
    EXPECT_TRUE(log->contains(c.line)) << (log->lines().empty() ? "" : log->lines().back());
  }
}

// ---- on disk -----------------------------------------------------------------------

// What a crash right now would leave: the store's files as they are on disk.
fs::path snapshotStore(const fs::path& db, const fs::path& into) {
  fs::create_directories(into);
  // SQLite keeps recent commits in the "-wal" file until they are merged, so the database file
  // alone could miss the newest values. The copy keeps both names matching, or SQLite would not
  // find the log.
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = db.string() + suffix;
    // The log file need not exist at every moment, so a missing one is skipped.
    if (fs::exists(from)) fs::copy_file(from, into / (db.filename().string() + suffix));
  }
  return into / db.filename();
}

TEST_F(SaveGameTest, StoredPotIsOnDiskAtOnceAndValuesSurviveAReopen) {
  const fs::path db = tmp_.path() / "store" / "prefs.db";
  // The store is moved onto a real file before anything is written, since the point is what
  // reaches the disk.
  ASSERT_TRUE(Prefs::open(db));
  SaveGame& store = start();
  FakePot pot;
  SaveGame::changeKapucha(40);
  SaveGame::QuestActivePot("quest pot text");
  ASSERT_EQ(store.SaveDzbanek(), 0);
  const std::string text = Prefs::GetString("Dzban0");

  // No frame has ended: only the flush of SaveDzbanek has put this on disk.
  ASSERT_TRUE(Prefs::open(snapshotStore(db, tmp_.path() / "crash1")));
  // Prefs now reads from the copy, so each value found here had been written out when the copy was
  // made, the coins and quest text stored before the save included.
  EXPECT_EQ(Prefs::GetString("Dzban0"), text);
  EXPECT_EQ(SaveGame::getSaveID(), 1);
  EXPECT_EQ(SaveGame::getKapucha(), 40);
  EXPECT_EQ(SaveGame::QuestActivePot(), "quest pot text");
  EXPECT_FALSE(Prefs::HasKey("TempDzban"));
  EXPECT_EQ(restart().SaveIDs, std::vector<int>{0});

  // Quitting flushes too.
  SaveGame::changeKapucha(2);
  // Nothing is saved or flushed explicitly after the coin change, so only quitting can have
  // written the 42 found below.
  world->quit();
  // The open store is by now the first copy, so the second snapshot is taken from there and not
  // from db.
  const fs::path crash2 = snapshotStore(tmp_.path() / "crash1" / "prefs.db", tmp_.path() / "crash2");
  ASSERT_TRUE(Prefs::open(crash2));
  EXPECT_EQ(SaveGame::getKapucha(), 42);
}

}  // namespace
}  // namespace glz
