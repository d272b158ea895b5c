/*
 * Tests the layered settings store: defaults, then a JSON file, then environment variables, then
 * key=value overrides. The fixture writes the file into its own temporary folder and passes that
 * folder to Settings::load with a hand-made environment, so the file has to be written first.
 * Results are read back through the static getters and, for secrets and bad input, through
 * captured log lines.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

using glz::SettingSource;
using glz::Settings;
using glz::test::TempDir;

namespace {

class SettingsTest : public ::testing::Test {
protected:
  // Settings are static, so values loaded by one test would otherwise still be there for the next.
  void TearDown() override { Settings::reset(); }

  void writeFile(const std::string& json) { glz::test::spit(config / Settings::kFileName, json); }
  void load(std::vector<const char*> env, const std::vector<std::string>& overrides = {}) {
    // The array is passed without a length, so a null pointer marks its end, as in a process
    // environment.
    env.push_back(nullptr);
    Settings::load(config.path(), env.data(), overrides);
  }

  TempDir config;
};

}  // namespace

TEST_F(SettingsTest, EachLayerOverridesTheOneBefore) {
  writeFile(R"({"portal.base_url": "file", "news.base_url": "file", "quests.base_url": "file"})");
  // NEWS_BASE_URL lacks the GLAZELY_ prefix and must not replace "env". The help.url value holds a
  // second '=', so an override splits at its first one.
  load({"GLAZELY_NEWS_BASE_URL=env", "GLAZELY_QUESTS_BASE_URL=env", "NEWS_BASE_URL=not ours"},
       {"quests.base_url=flag", "help.url=https://help.test/?a=b"});

  struct Case {
    const char* key;
    const char* value;
    SettingSource source;
  };
  const Case cases[] = {
      {"print.base_url", "", SettingSource::Default},
      {"portal.base_url", "file", SettingSource::File},
      {"news.base_url", "env", SettingSource::Environment},
      {"quests.base_url", "flag", SettingSource::CommandLine},
      {"help.url", "https://help.test/?a=b", SettingSource::CommandLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Settings::get(c.key), c.value);
    EXPECT_EQ(Settings::source(c.key), c.source);
  }
  // An empty default counts as not set.
  EXPECT_FALSE(Settings::has("print.base_url"));
  EXPECT_TRUE(Settings::has("portal.base_url"));

  // A later load starts again: the earlier flags and environment are gone.
  load({});
  // The file is still on disk, so the key drops from "flag" back to "file".
  EXPECT_EQ(Settings::get("quests.base_url"), "file");
  EXPECT_EQ(Settings::get("help.url"), "");
}

TEST_F(SettingsTest, SecretsHaveNoBuiltInValueAndAreNeverLogged) {
  Settings::reset();
  int secrets = 0;
  for (const std::string& key : Settings::keys()) {
    if (!Settings::isSecret(key)) continue;
    ++secrets;
    EXPECT_FALSE(Settings::has(key)) << key;
  }
  EXPECT_EQ(secrets, 4);  // two upload salts, the counter key, the print key

  struct Case {
    const char* key;
    bool secret;
  };
  // "monkey" ends in "key" without being a secret, which rules out a bare suffix match.
  const Case cases[] = {{"portal.upload_salt", true}, {"counters.key", true},
                        {"print.api_key", true},      {"portal.base_url", false},
                        {"store.url", false},         {"start_language", false},
                        {"monkey", false}};
  for (const Case& c : cases) EXPECT_EQ(Settings::isSecret(c.key), c.secret) << c.key;

  writeFile(R"({"portal.upload_salt": "s3cr3t-salt"})");
  load({"GLAZELY_PRINT_API_KEY=k3y-from-env"});
  EXPECT_EQ(Settings::get("portal.upload_salt"), "s3cr3t-salt");
  EXPECT_EQ(Settings::get("print.api_key"), "k3y-from-env");

  glz::LogCapture log;
  Settings::logAll();
  EXPECT_FALSE(log.contains("s3cr3t-salt"));
  EXPECT_FALSE(log.contains("k3y-from-env"));
  EXPECT_TRUE(log.contains("portal.upload_salt = <set>"));
  EXPECT_TRUE(log.contains("counters.key = <not set>"));
}

TEST_F(SettingsTest, BadInputFallsBackWithALogLine) {
  // The first text does not parse; the second is valid JSON but an array, and both give the same
  // message.
  for (const char* bad : {"{not json", "[\"a\", \"b\"]"}) {
    SCOPED_TRACE(bad);
    writeFile(bad);
    glz::LogCapture log;
    load({"GLAZELY_STORE_URL=env"}, {"novalue", "=x"});
    EXPECT_TRUE(log.contains("is not a JSON object of settings"));
    // One line each: "novalue" has no '=' and "=x" has no key.
    EXPECT_EQ(log.count("expected key=value"), 2);
    EXPECT_EQ(Settings::get("portal.base_url"), "");
    EXPECT_EQ(Settings::get("store.url"), "env");
  }

  // Plain JSON values become text; nested ones are skipped.
  writeFile(R"({"demo.count": 12, "demo.flag": true, "demo.nested": {"a": 1}})");
  glz::LogCapture log;
  load({});
  EXPECT_EQ(Settings::getInt("demo.count"), 12);
  EXPECT_TRUE(Settings::getBool("demo.flag"));
  EXPECT_FALSE(Settings::has("demo.nested"));
  EXPECT_TRUE(log.contains("\"demo.nested\""));
  // An empty value is no number, so the caller's fallback comes back.
  EXPECT_EQ(Settings::getInt("portal.base_url", -3), -3);
}
