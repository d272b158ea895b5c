// The portal killed in the middle of uploads, and stopped cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "portal/portal_fixture.h"

namespace glz::test {
namespace {

// The tests here run the real portal as a process of its own and judge it by what its data folder
// and its HTTP answers show afterwards. PortalDurability adds nothing to PortalTest, whose
// startPortal stops the portal it holds and starts a new one on the same folder and database. A
// second startPortal within one test is therefore a restart on the old data.
class PortalDurability : public PortalTest {};

TEST_F(PortalDurability, EveryAnsweredUploadSurvivesAKillAndTheDatabaseIsWhole) {
  startPortal({"--set", "portal.upload_rate_per_minute=0"});
  struct Answered {
    std::string user, pot, xml, png;
  };
  // Guards answered while the uploaders run. After the joins the test thread reads the list alone,
  // without the lock.
  std::mutex mutex;
  std::vector<Answered> answered;
  std::atomic<bool> go{true};
  std::vector<std::thread> uploaders;
  for (int t = 0; t < 4; ++t) {
    uploaders.emplace_back([&, t] {
      for (int i = 0; go; ++i) {
        Upload u;
        u.facebookId = "maker-" + std::to_string(t);
        // The guid keeps every record different, although the other values repeat: thread 2 at i =
        // 137 sends guid-2-137 with height 0.37, and height 0.37 again at i = 237.
        u.guid = "guid-" + std::to_string(t) + "-" + std::to_string(i);
        u.xml = potRecordXml(u.guid, 0.01f * static_cast<float>(i % 100));
        u.png = makePng(96, 96, static_cast<unsigned char>(t * 60), static_cast<unsigned char>(i), 90);
        const HttpAnswer a = upload(u);
        if (a.status != 200) continue;  // cut off by the kill
        const auto j = nlohmann::json::parse(a.body);
        std::lock_guard lock(mutex);
        answered.push_back({j["user"], j["pot"], u.xml, u.png});
      }
    });
  }
  // Kill once a good number of uploads were answered, with more in flight.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    {
      // The lock has a scope of its own so that it is released before the sleep; otherwise the
      // uploaders could hardly add anything.
      std::lock_guard lock(mutex);
      if (answered.size() >= 40) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The kill comes before go is cleared, so it strikes while all four threads are still sending.
  // From then on their requests fail and are skipped until go ends the loops.
  portal->kill();
  go = false;
  for (auto& t : uploaders) t.join();
  // Checked only after the joins: a failed ASSERT returns at once, and destroying a thread that is
  // still joinable ends the whole program.
  ASSERT_GE(answered.size(), 40u);

  startPortal();
  if (!portalTestsOnPostgres()) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "data" / "portal.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // SQLite answers this check with the single row "ok" when it finds no damage, so the first row
    // decides.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }

  for (const Answered& a : answered) {
    const HttpAnswer xml = httpGet(url("/public/pots/" + a.user + "/" + a.pot + ".xml"));
    ASSERT_EQ(xml.status, 200) << a.user << "/" << a.pot;
    EXPECT_EQ(xml.body, a.xml);
    EXPECT_EQ(httpGet(url("/public/pots/" + a.user + "/" + a.pot + ".png")).body, a.png);
  }
  // Nothing half made is kept.
  if (!portalTestsOnPostgres()) {
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data" / "files" / "staging"));
  }
  // Uploads go on after the restart.
  EXPECT_EQ(upload({}).status, 200);
}

TEST_F(PortalDurability, AStopSignalEndsThePortalCleanly) {
  startPortal();
  ASSERT_EQ(upload({}).status, 200);
  EXPECT_EQ(portal->stop(), 0);
  EXPECT_NE(portal->log().find("signal 15: stopping"), std::string::npos);
  EXPECT_NE(portal->log().find("stopped"), std::string::npos);
  // Folded into the database: nothing is left in the write-ahead log.
  const auto wal = dir / "data" / "portal.sqlite-wal";
  // The existence test must come first, as file_size throws for a missing file.
  EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
  // A PostgreSQL portal keeps nothing of its own.
  if (portalTestsOnPostgres()) {
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "files"));
  }
  startPortal();
  EXPECT_EQ(httpGet(url("/public/pots/1/1.xml")).status, 200);
}

TEST_F(PortalDurability, ASecondPortalOnTheFolderLeavesTheUploadsInFlightAlone) {
  if (portalTestsOnPostgres()) GTEST_SKIP() << "a data folder with files is the SQLite store's";
  startPortal();
  const auto inFlight = dir / "data" / "files" / "staging" / "in-flight.png";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // second portal starts.
  std::ofstream(inFlight) << "half an upload";
  PortalProcess::Config second = portalConfig();
  second.dataDir = dir / "data";
  second.extraArgs = {"--log-file", (dir / "second.log").string()};
  PortalProcess other(second);
  ASSERT_TRUE(other.start()) << other.log();
  EXPECT_TRUE(std::filesystem::exists(inFlight));
  // Without this stop the portal started next would not be alone on the folder, which the last
  // check depends on.
  other.stop();
  // Alone, a starting portal knows that what staging holds was left by a kill.
  startPortal();
  EXPECT_FALSE(std::filesystem::exists(inFlight));
}

}  // namespace
}  // namespace glz::test
