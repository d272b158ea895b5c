#include "platform/store/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using glz::Prefs;
using glz::test::TempDir;

namespace {

class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override { Prefs::close(); }
  void TearDown() override { Prefs::close(); }

  void reopen() {
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
  }

  TempDir dir;
  fs::path file = dir / "prefs.db";
};

std::vector<fs::path> damagedCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (const std::string name = e.path().filename().string();
        name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      out.push_back(e.path());
  return out;
}

}  // namespace

// A getter only answers for a key stored with its own kind; anything else
// gets the caller's default.
TEST_F(PrefsTest, GettersHonourKindAndDefaults) {
  Prefs::SetInt("i", 7);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "text");
  Prefs::SetString("empty", "");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
    bool has;
  };
  const Case cases[] = {
      {"i", 7, -1.0f, "dflt", true},
      {"f", -1, 2.5f, "dflt", true},
      {"s", -1, -1.0f, "text", true},
      {"empty", -1, -1.0f, "", true},  // a stored empty text is not "absent"
      {"missing", -1, -1.0f, "dflt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.asString);
    EXPECT_EQ(Prefs::HasKey(c.key), c.has);
  }

  // Writing another kind replaces the value and its kind.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
  EXPECT_FALSE(Prefs::isOpen());
}

TEST_F(PrefsTest, ValuesAndKindsSurviveReopen) {
  ASSERT_TRUE(Prefs::open(file));
  const std::string xml(100000, 'x');
  const std::string withNul("a\0b", 3);
  Prefs::SetInt("Kapucha", 1250);
  Prefs::SetInt("min", INT_MIN);
  Prefs::SetInt("max", INT_MAX);
  Prefs::SetFloat("volume", 0.3f);
  Prefs::SetString("Start In Collection text", "Dzban żółć 陶器");
  Prefs::SetString("Dzban0", xml);
  Prefs::SetString("nul", withNul);
  Prefs::SetString("blank", "");
  Prefs::commitFrame();
  reopen();

  EXPECT_EQ(Prefs::GetInt("Kapucha"), 1250);
  EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.3f);
  EXPECT_EQ(Prefs::GetString("Start In Collection text"), "Dzban żółć 陶器");
  EXPECT_EQ(Prefs::GetString("Dzban0"), xml);
  EXPECT_EQ(Prefs::GetString("nul"), withNul);
  EXPECT_TRUE(Prefs::HasKey("blank"));
  EXPECT_EQ(Prefs::GetString("Kapucha", "dflt"), "dflt");
  EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllSurviveReopen) {
  ASSERT_TRUE(Prefs::open(file));
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetString("c", "three");
  Prefs::commitFrame();

  Prefs::DeleteKey("b");
  Prefs::DeleteKey("c");
  Prefs::SetString("c", "back");  // deleted and set again in one frame
  EXPECT_FALSE(Prefs::HasKey("b"));
  Prefs::commitFrame();
  reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetString("c"), "back");

  // Values set after DeleteAll in the same frame are kept; close() commits.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("a"));
  Prefs::SetInt("after", 5);
  reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  EXPECT_EQ(Prefs::GetInt("after"), 5);
}

// A frame that changed nothing writes nothing; Save() leaves everything in
// the database file itself (the WAL is checkpointed and emptied).
TEST_F(PrefsTest, CommitsOnlyChangesAndSaveCheckpoints) {
  ASSERT_TRUE(Prefs::open(file));
  const fs::path wal = file.string() + "-wal";
  Prefs::SetInt("k", 1);
  Prefs::commitFrame();
  const auto walAfterFirst = fs::file_size(wal);
  ASSERT_GT(walAfterFirst, 0u);

  Prefs::commitFrame();
  Prefs::SetInt("k", 1);  // same value: not a change
  Prefs::commitFrame();
  EXPECT_EQ(fs::file_size(wal), walAfterFirst);

  Prefs::SetInt("k", 2);
  Prefs::commitFrame();
  EXPECT_GT(fs::file_size(wal), walAfterFirst);

  Prefs::Save();
  EXPECT_EQ(fs::file_size(wal), 0u);
  reopen();
  EXPECT_EQ(Prefs::GetInt("k"), 2);
}

// A store file that cannot be read is kept under a new name, never deleted,
// and the game goes on with a fresh store.
TEST_F(PrefsTest, DamagedFileIsMovedAsideAndFreshStoreStarts) {
  // With a stale WAL beside it: it belongs to the damaged file and must not
  // be replayed into the fresh store.
  auto garbage = [](const fs::path& f) {
    glz::test::spit(f, std::string(5000, 'Z') + "not sqlite");
    glz::test::spit(f.string() + "-wal", "stale wal");
  };
  auto foreignTable = [](const fs::path& f) {
    sqlite3* db = nullptr;
    sqlite3_open(f.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, value BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  auto truncated = [](const fs::path& f) {
    Prefs::close();
    ASSERT_TRUE(Prefs::open(f));
    for (int i = 0; i < 2000; ++i) Prefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    Prefs::close();
    fs::resize_file(f, fs::file_size(f) / 4);
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {{"garbage", garbage}, {"foreign table", foreignTable}, {"truncated", truncated}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir local;
    const fs::path f = local / "prefs.db";
    c.damage(f);
    const std::string original = glz::test::slurp(f);
    const bool hadWal = fs::exists(f.string() + "-wal");

    glz::LogCapture log;
    ASSERT_TRUE(Prefs::open(f));
    auto aside = damagedCopies(local.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(glz::test::slurp(aside[0]) == original) << "the damaged file is kept unchanged";
    EXPECT_TRUE(log.contains(f.string())) << "log names the store";
    EXPECT_TRUE(log.contains(aside[0].string())) << "log names the kept copy";
    if (hadWal) {
      EXPECT_EQ(glz::test::slurp(aside[0].string() + "-wal"), "stale wal");
    }

    EXPECT_FALSE(Prefs::HasKey("key1"));
    Prefs::SetInt("fresh", 9);
    Prefs::close();
    ASSERT_TRUE(Prefs::open(f));
    EXPECT_EQ(Prefs::GetInt("fresh"), 9);
    EXPECT_EQ(damagedCopies(local.path()).size(), 1u);
    Prefs::close();
  }
}

// A store held by another running game is busy, not damaged: it stays where
// it is and this session runs in memory.
TEST_F(PrefsTest, StoreInUseIsNeverMovedAside) {
  ASSERT_TRUE(Prefs::open(file));
  Prefs::SetInt("Kapucha", 77);
  Prefs::close();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    glz::LogCapture log;
    EXPECT_FALSE(Prefs::open(file));
    EXPECT_TRUE(log.contains("could not be opened"));
    EXPECT_TRUE(Prefs::inUseElsewhere());  // the program stops rather than run on an empty store
  }
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
  Prefs::SetInt("session", 1);
  EXPECT_EQ(Prefs::GetInt("session"), 1);
  sqlite3_close(other);

  reopen();
  EXPECT_EQ(Prefs::GetInt("Kapucha"), 77);
  EXPECT_FALSE(Prefs::HasKey("session"));
}

// The frame commit is what makes a value safe: a process killed after
// commitFrame() and before any Save() or close() keeps everything committed.
TEST_F(PrefsTest, CommittedFramesSurviveAKill) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!Prefs::open(file)) _exit(3);
    Prefs::SetInt("Kapucha", 100);
    Prefs::SetString("TempDzban", "<pot/>");
    Prefs::SetInt("gone", 1);
    Prefs::commitFrame();
    Prefs::SetInt("Kapucha", 140);
    Prefs::DeleteKey("gone");
    Prefs::commitFrame();
    Prefs::SetInt("Kapucha", 999);  // this frame never ends
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(Prefs::open(file));
  EXPECT_EQ(Prefs::GetInt("Kapucha"), 140);
  EXPECT_EQ(Prefs::GetString("TempDzban"), "<pot/>");
  EXPECT_FALSE(Prefs::HasKey("gone"));
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
}

// A disk that fills up mid-session: the frame's changes stay in memory, the
// store says so (the game shows its notice), tries again once a second rather
// than every frame, and writes everything pending once there is room again.
TEST_F(PrefsTest, ChangesWaitInMemoryWhileTheDiskIsFullAndAreWrittenWhenRoomReturns) {
  ASSERT_TRUE(Prefs::open(file));
  Prefs::SetInt("Kapucha", 10);
  Prefs::Save();
  EXPECT_FALSE(Prefs::savesFailing());

  // The process may not grow any file past its present size: what a full
  // disk looks like to SQLite.
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit full = old;
  full.rlim_cur = rlim_t(fs::file_size(file));
  {
    glz::LogCapture log;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Prefs::SetInt("Kapucha", 20);
    Prefs::SetString("TempDzban", std::string(200000, 'p'));
    Prefs::commitFrame();
    Prefs::commitFrame();
    EXPECT_TRUE(Prefs::savesFailing());
    EXPECT_EQ(log.count("could not write changes"), 1) << "said once, not every frame";
    EXPECT_EQ(Prefs::GetInt("Kapucha"), 20) << "the game goes on with its values";

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    Prefs::commitFrame();
    EXPECT_TRUE(Prefs::savesFailing()) << "no new try within the second";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Prefs::commitFrame();
    EXPECT_FALSE(Prefs::savesFailing());
    EXPECT_TRUE(log.contains("writing again"));
  }
  sigaction(SIGXFSZ, &before, nullptr);
  reopen();
  EXPECT_EQ(Prefs::GetInt("Kapucha"), 20);
  EXPECT_EQ(Prefs::GetString("TempDzban").size(), 200000u);
}

// A store whose file is read-only: the game runs on its rows, says that it
// cannot save, and writes the waiting changes once the file is writable.
TEST_F(PrefsTest, ReadOnlyStoreRunsOnItsRowsAndWritesThemOnceWritable) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  ASSERT_TRUE(Prefs::open(file));
  Prefs::SetInt("Kapucha", 55);
  Prefs::SetString("Dzban0", "pot");
  Prefs::close();
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);

  EXPECT_FALSE(Prefs::open(file));
  EXPECT_FALSE(Prefs::inUseElsewhere());
  EXPECT_TRUE(Prefs::savesFailing());
  EXPECT_EQ(Prefs::GetInt("Kapucha"), 55);
  Prefs::SetInt("Kapucha", 70);
  Prefs::DeleteKey("Dzban0");
  Prefs::commitFrame();
  EXPECT_TRUE(Prefs::savesFailing());

  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Prefs::commitFrame();
  EXPECT_FALSE(Prefs::savesFailing());
  reopen();
  EXPECT_EQ(Prefs::GetInt("Kapucha"), 70);
  EXPECT_FALSE(Prefs::HasKey("Dzban0"));
}
