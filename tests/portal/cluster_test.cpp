// Several portal processes on one PostgreSQL database serve one community:
// what one answers the other serves at once, counters lose no raise, the
// quest of a day and the rate limits are the same from both, and a process
// killed mid-upload loses nothing that was answered.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "portal/portal_fixture.h"
#include "portal/portal_server.h"
#include "portal/portal_store.h"

namespace glz::test {
namespace {

struct Answered {
  std::string user, pot, xml, png;
};

class PortalCluster : public PortalTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(portalTestsOnPostgres()) << "several portal processes share a PostgreSQL database: "
                                            "run with GLZ_TEST_PORTAL_DB=postgresql";
  }
  // Both processes at once on a database that has no tables yet: the
  // schema is made once, under the lock.
  void startBoth(const std::vector<std::string>& extraArgs) {
    PortalProcess::Config second = portalConfig(extraArgs);
    second.dataDir = dir / "data-b";
    portal = std::make_unique<PortalProcess>(portalConfig(extraArgs));
    other = std::make_unique<PortalProcess>(second);
    bool firstStarted = false;
    std::thread t([&] { firstStarted = portal->start(); });
    const bool secondStarted = other->start();
    t.join();
    ASSERT_TRUE(firstStarted) << portal->log();
    ASSERT_TRUE(secondStarted) << other->log();
  }
  PortalProcess& process(int i) { return i % 2 == 0 ? *portal : *other; }
  std::string sql(const std::string& statement) { return sharedPostgres().query(databaseName_, statement); }

  // Uploads by `threads` threads until `go` ends, spread over both
  // processes; each answered upload is checked at once on the other one.
  void uploadFrom(int threads, int perThread, std::atomic<bool>& go, std::vector<Answered>& answered,
                  std::atomic<int>& servedAtOnce) {
    std::mutex mutex;
    std::vector<std::thread> uploaders;
    for (int t = 0; t < threads; ++t)
      uploaders.emplace_back([&, t] {
        for (int i = 0; go && (perThread == 0 || i < perThread); ++i) {
          PortalProcess& to = process(t + i);
          PortalProcess& from = process(t + i + 1);
          Upload u;
          u.facebookId = "maker-" + std::to_string(i % 3);
          u.guid = "guid-" + std::to_string(t) + "-" + std::to_string(i);
          u.xml = potRecordXml(u.guid, 0.01f * static_cast<float>(i % 100));
          u.png = makePng(128, 96, static_cast<unsigned char>(t * 50), static_cast<unsigned char>(i), 77);
          if (!to.running()) continue;
          const HttpAnswer a = httpPostMultipart(to.url("/user/add-pot"), uploadParts(u));
          if (a.status != 200) continue;  // cut off by a kill
          const auto j = nlohmann::json::parse(a.body);
          Answered done{j["user"], j["pot"], u.xml, u.png};
          if (from.running() &&
              httpGet(from.url("/public/pots/" + done.user + "/" + done.pot + ".xml")).body == done.xml)
            ++servedAtOnce;
          std::lock_guard lock(mutex);
          answered.push_back(done);
        }
      });
    for (auto& t : uploaders) t.join();
  }

  void expectServedByteForByte(PortalProcess& by, const std::vector<Answered>& answered) {
    for (const Answered& a : answered) {
      const std::string base = "/public/pots/" + a.user + "/" + a.pot;
      EXPECT_EQ(httpGet(by.url(base + ".xml")).body, a.xml) << base;
      EXPECT_EQ(httpGet(by.url(base + ".png")).body, a.png) << base;
      EXPECT_EQ(httpGet(by.url("/public/pots/" + a.user + "/" + a.user + "-" + a.pot + "-256.jpg")).status, 200) << base;
    }
  }

  std::unique_ptr<PortalProcess> other;
};

TEST_F(PortalCluster, TwoProcessesAgreeExactlyOnUploadsCountersAndQuests) {
  startBoth({"--set", "portal.upload_rate_per_minute=0", "--set", "portal.counter_rate_per_minute=0"});
  EXPECT_EQ(sql("SELECT count(*) FROM schema_migrations"), "1");

  std::atomic<bool> go{true};
  std::vector<Answered> answered;
  std::atomic<int> servedAtOnce{0};
  std::thread uploads([&] { uploadFrom(4, 8, go, answered, servedAtOnce); });

  // Counter raises spread over both processes, many at once.
  constexpr int kRaisers = 6, kRaises = 40;
  std::vector<std::thread> raisers;
  std::atomic<int> raised{0};
  for (int t = 0; t < kRaisers; ++t)
    raisers.emplace_back([&, t] {
      for (int i = 0; i < kRaises; ++i) {
        PortalProcess& p = process(t + i);
        if (httpPostForm(p.url(std::string("/counters/raise/counter/5/key/") + kTestCounterKey), {{"dummy", "dummy"}})
                .status == 200)
          ++raised;
        if (httpPostForm(p.url("/quests/messagereceiver/"), {{"key", "quest:4903:accepted_counter"}}).status == 200)
          ++raised;
      }
    });
  for (auto& t : raisers) t.join();
  uploads.join();
  ASSERT_EQ(raised.load(), 2 * kRaisers * kRaises);
  ASSERT_EQ(answered.size(), 32u);
  EXPECT_EQ(servedAtOnce.load(), 32);

  std::set<std::string> pots;
  for (const Answered& a : answered) pots.insert(a.user + "/" + a.pot);
  EXPECT_EQ(pots.size(), answered.size());
  for (int i = 0; i < 2; ++i) {
    PortalProcess& p = process(i);
    EXPECT_EQ(httpGet(p.url("/counters/counter/5")).body, std::to_string(kRaisers * kRaises));
    EXPECT_EQ(httpGet(p.url("/quests/getcounter/quest:4903:accepted_counter")).body, std::to_string(kRaisers * kRaises));
    EXPECT_NE(httpGet(p.url("/gallery/filter/by/date-desc")).body.find("32 pots published"), std::string::npos);
    expectServedByteForByte(p, answered);
  }
  // Three makers, however the uploads fell on the processes.
  EXPECT_EQ(sql("SELECT count(*) FROM users"), "3");

  // Tomorrow's quest asked of both at once: one choice, from both.
  const std::string tomorrow = std::to_string(portal::questDayOf(portal::nowSeconds()) + 1);
  std::mutex mutex;
  std::set<std::string> quests;
  std::vector<std::thread> askers;
  for (int t = 0; t < 6; ++t)
    askers.emplace_back([&, t] {
      const HttpAnswer a = httpGet(process(t).url("/quests/getquest/" + tomorrow));
      std::lock_guard lock(mutex);
      quests.insert(std::to_string(a.status) + " " + a.body);
    });
  for (auto& t : askers) t.join();
  ASSERT_EQ(quests.size(), 1u);
  EXPECT_EQ(quests.begin()->rfind("200 ", 0), 0u) << *quests.begin();
}

TEST_F(PortalCluster, RateLimitsHoldAcrossProcesses) {
  startBoth({"--set", "portal.upload_rate_per_minute=3", "--set", "portal.counter_rate_per_minute=4"});
  const std::string raise = std::string("/counters/raise/counter/1/key/") + kTestCounterKey;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(httpPostForm(process(i).url(raise), {{"dummy", "dummy"}}).status, 200) << i;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(httpPostForm(process(i).url(raise), {{"dummy", "dummy"}}).status, 429) << i;
    EXPECT_EQ(httpPostForm(process(i).url("/quests/messagereceiver/"), {{"key", "quest:1:accepted_counter"}}).status, 429);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(httpPostMultipart(process(i).url("/user/add-pot"), uploadParts({})).status, 200) << i;
  const HttpAnswer refused = httpPostMultipart(process(1).url("/user/add-pot"), uploadParts({}));
  EXPECT_EQ(refused.status, 429);
  EXPECT_TRUE(refused.hasHeader("Retry-After: 60"));
  // A refused request takes nothing: the counter stayed where the allowed raises left it.
  EXPECT_EQ(httpGet(process(0).url("/counters/counter/1")).body, "4");
}

TEST_F(PortalCluster, AProcessKilledMidUploadLosesNothingThatWasAnswered) {
  startBoth({"--set", "portal.upload_rate_per_minute=0"});
  std::atomic<bool> go{true};
  std::vector<Answered> answered;
  std::atomic<int> servedAtOnce{0};
  std::atomic<bool> killed{false};
  std::thread killer([&] {
    // Kill the first process once uploads are well under way on both.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && servedAtOnce < 30)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    portal->kill();
    killed = true;
    // The other goes on taking uploads for a little while.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    go = false;
  });
  uploadFrom(6, 0, go, answered, servedAtOnce);
  killer.join();
  ASSERT_TRUE(killed);
  ASSERT_GE(answered.size(), 30u);

  expectServedByteForByte(*other, answered);
  // An upload cut off before its commit left nothing; one committed but not
  // answered may be there: never fewer pots than answers.
  EXPECT_GE(std::stoll(sql("SELECT count(*) FROM pots")), static_cast<long long>(answered.size()));
  // Started again, the killed process serves them all too, and the schema is not made twice.
  ASSERT_TRUE(portal->start()) << portal->log();
  expectServedByteForByte(*portal, answered);
  EXPECT_EQ(sql("SELECT count(*) FROM schema_migrations"), "1");
}

TEST_F(PortalCluster, APortalGoesOnAfterTheDatabaseServerRestarts) {
  startPortal({"--set", "portal.threads=2"});
  const HttpAnswer first = upload({});
  ASSERT_EQ(first.status, 200);
  ASSERT_TRUE(sharedPostgres().restart()) << sharedPostgres().error();
  // Each connection opened before the restart fails once, then is replaced;
  // nothing needs the portal to be started again.
  int failed = 0;
  for (int i = 0; i < 6; ++i)
    if (httpGet(url("/public/pots/1/1.xml")).status != 200) ++failed;
  EXPECT_LE(failed, 2);
  EXPECT_EQ(httpGet(url("/public/pots/1/1.xml")).status, 200);
  EXPECT_EQ(upload({}).status, 200);
  EXPECT_NE(httpGet(url("/gallery/filter/by/date-desc")).body.find("2 pots published"), std::string::npos);
}

TEST_F(PortalCluster, MigrationsAreVersionedAndANewerDatabaseIsRefused) {
  startPortal();
  EXPECT_EQ(sql("SELECT max(version) FROM schema_migrations"), "1");
  ASSERT_EQ(httpGet(url("/counters/counter/1")).status, 200);
  // The operator sees the portal's connections by name.
  EXPECT_NE(sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'glazely-portal'"), "0");
  portal->stop();
  sql("INSERT INTO schema_migrations(version, applied) VALUES(2, 0)");
  EXPECT_FALSE(portal->start());
  EXPECT_NE(portal->log().find("the database has schema version 2, newer than this portal (1)"), std::string::npos)
      << portal->log();
}

}  // namespace
}  // namespace glz::test
