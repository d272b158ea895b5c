// A portal started on this machine makes its secrets once and shares them,
// with its address, with the game through the game's config folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/settings/settings.h"
#include "portal/portal_fixture.h"
#include "portal/portal_settings.h"
#include "portal/upload_hash.h"

namespace glz::test {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

TEST(PortalLocalSetup, FirstStartMakesSecretsThatTheGameReads) {
  TempDir dir;
  const auto config = dir / "config" / "glazely";
  PortalProcess::Config c;
  c.dataDir = dir / "data";
  c.settingsFile = config / "portal.json";
  c.secretsInEnvironment = false;
  std::string firstSalt;
  {
    PortalProcess portal(c);
    ASSERT_TRUE(portal.start()) << portal.log();
    const auto file = readJson(c.settingsFile);
    firstSalt = file["portal.upload_salt"];
    EXPECT_EQ(firstSalt.size(), 42u);
    EXPECT_EQ(file["portal.upload_second_salt"].get<std::string>().size(), 35u);
    const std::string key = file["counters.key"];
    EXPECT_EQ(key.size(), 20u);
    EXPECT_EQ(file["portal.base_url"], portal.base());
    EXPECT_EQ(file["quests.base_url"], portal.base() + "/quests/");
    struct stat st {};
    ASSERT_EQ(stat(c.settingsFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(portal.log().find(firstSalt), std::string::npos);

    // The game on this machine takes them, and an upload made with them is accepted.
    Settings::load(config, nullptr, {});
    EXPECT_EQ(Settings::get("portal.base_url"), portal.base());
    EXPECT_EQ(Settings::get("portal.upload_salt"), firstSalt);
    EXPECT_EQ(Settings::get("counters.key"), key);
    const std::string guid = "local-guid";
    const std::string hash = portal::uploadHash(Settings::get("portal.upload_salt"), guid + ".png",
                                                Settings::get("portal.upload_second_salt"));
    const HttpAnswer a = httpPostMultipart(portal.url("/user/add-pot"),
                                           {{"pot", makePng(8, 8, 1, 1, 1), guid + ".png", "image/png"},
                                            {"potdata", potRecordXml(guid, 0.5f), guid + ".xml", "text/xml"},
                                            {"facebook_id", "", "", ""},
                                            {"name", "", "", ""},
                                            {"hash", hash, "", ""}});
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(httpPostForm(portal.url("/counters/raise/counter/1/key/" + key), {{"dummy", "dummy"}}).status, 200);
  }
  {
    // A second start keeps the secrets and follows the new port.
    PortalProcess portal(c);
    ASSERT_TRUE(portal.start());
    const auto file = readJson(c.settingsFile);
    EXPECT_EQ(file["portal.upload_salt"], firstSalt);
    EXPECT_EQ(file["portal.base_url"], portal.base());
  }
  // A player who names another portal keeps it, and the local secrets stay home.
  {
    std::ofstream(config / "settings.json") << R"({"portal.base_url": "https://portal.example.org"})";
  }
  Settings::load(config, nullptr, {});
  EXPECT_EQ(Settings::get("portal.base_url"), "https://portal.example.org");
  EXPECT_EQ(Settings::get("portal.upload_salt"), "");
  Settings::reset();
}

TEST(PortalLocalSetup, AHostedPortalWithoutSecretsDoesNotStart) {
  TempDir dir;
  // Written by an operator: no local mark, no secrets.
  std::filesystem::create_directories(dir / "etc");
  {
    std::ofstream(dir / "etc" / "portal.json") << R"({"portal.threads": "4"})";
  }
  PortalProcess::Config c;
  c.dataDir = dir / "data";
  c.settingsFile = dir / "etc" / "portal.json";
  c.secretsInEnvironment = false;
  PortalProcess portal(c);
  EXPECT_FALSE(portal.start());
  EXPECT_NE(portal.log().find("secrets"), std::string::npos);
  EXPECT_EQ(readJson(c.settingsFile).size(), 1u);

  // Secrets of the wrong form are refused as well (their values are not shown).
  c.secretsInEnvironment = true;
  c.env["GLAZELY_COUNTERS_KEY"] = "short";
  PortalProcess wrong(c);
  EXPECT_FALSE(wrong.start());
  EXPECT_NE(wrong.log().find("counters.key must be 20 letters and digits"), std::string::npos);
}

TEST(PortalCommandLine, HelpAndMistakes) {
  const std::string bin = GLZ_PORTAL_BINARY;
  EXPECT_EQ(std::system((bin + " --help > /dev/null").c_str()), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --frobnicate 2> /dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " quest 5 2> /dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --listen nowhere 2> /dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --db mysql://db/portal 2> /dev/null").c_str())), 2);
}

TEST(PortalCommandLine, ADatabaseThatCannotBeReachedStopsTheStartWithoutShowingItsPassword) {
  TempDir dir;
  PortalProcess::Config c;
  c.dataDir = dir / "data";
  c.settingsFile = dir / "portal.json";
  // A port nothing listens on, on a unix socket folder that does not exist.
  c.db = "postgresql://potter:Sekr3tWord@/portal?host=" + (dir / "none").string() + "&port=1";
  PortalProcess portal(c);
  EXPECT_FALSE(portal.start());
  EXPECT_NE(portal.log().find("PostgreSQL: cannot connect"), std::string::npos) << portal.log();
  EXPECT_EQ(portal.log().find("Sekr3tWord"), std::string::npos) << portal.log();
}

}  // namespace
}  // namespace glz::test
