// The debug console's load of a portal pot, against a portal on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/local_server.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/record_store.h"
#include "persistence/save_game.h"
#include "picker/workshop.h"
#include "platform/net/net.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

// Serves portalPot as XML under one path and a page that is no pot under another. The first
// handler turns the record into text at each request through the captured fixture, so the fixture
// must outlive the server, which TearDown stops.
class WebLoad : public Workshop {
protected:
  void SetUp() override {
    Workshop::SetUp();
    portalPot.height = 0.7f;
    portalPot.version = 1;
    portalPot.save_farby = std::vector<glm::vec4>(32, glm::vec4(1));
    // An x of 1.5 lies outside the 0.9 to 1.1 of a new pot, and z differs from it, so neither a
    // new pot nor swapped axes can pass.
    for (int i = 0; i < 7; ++i) portalPot.Skale[size_t(i)] = {1.5f, 1, 1.25f};
    server.http.Get("/public/pots/anna/7", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(toXml(portalPot), "text/xml");
    });
    server.http.Get("/public/pots/anna/junk", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not here</html>", "text/html");
    });
    ASSERT_TRUE(server.start());
    Settings::set("portal.base_url", server.url(""));
    net_ = Net::attach(*world);
  }
  // Undoes SetUp from the end: the connection to the world and the network go before the server
  // they talk to, and the base class with the world comes last.
  void TearDown() override {
    net_ = {};
    Net::shutdown();
    server.stop();
    Settings::reset();
    Workshop::TearDown();
  }
  // Frames until the request has come back and the workshop was loaded anew.
  bool reloaded() {
    // The answer comes in real time while frames run on simulated time, so each frame also sleeps
    // 2 ms; 300 frames allow at least 0.6 s before it gives up.
    bool loaded = false;
    const int id = SceneManager::addLoadedListener([&](const std::string& name) { loaded |= name == "Glazely"; });
    for (int i = 0; i < 300 && !loaded; ++i) {
      frames(1, kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    SceneManager::removeLoadedListener(id);
    // The load builds a new Picker, so the pointer kept by the fixture is stale until it is taken
    // again.
    picker = Picker::instance;
    frames(1, kDt);
    return loaded && picker;
  }

  DzbanekSave portalPot;
  LocalServer server;

private:
  Connection<> net_;
};

TEST_F(WebLoad, APortalPotBecomesTheWorkingPotInTheAskedStage) {
  picker->setWebSave("anna/7");
  picker->LoadWebDznan(2);
  ASSERT_TRUE(reloaded());
  EXPECT_EQ(fromXml(Prefs::GetString(pot_keys::kTempDzban)), portalPot);
  EXPECT_EQ(SaveGame::getCreateState(), 2);
  EXPECT_EQ(picker->scaleOf(4), Vector3(1.5f, 1, 1.25f)) << "the new workshop shows it";
  EXPECT_TRUE(picker->fired()) << "stage 2 is painting: the pot shows fired";
}

TEST_F(WebLoad, AnAnswerThatIsNoPotLoadsTheMailPotOrKeepsTheWorkingPot) {
  // The game's assets carry the mail pot: it becomes the working pot.
  const auto file = Resources::findFile(Picker::kWebFallbackPot, {".xml"});
  ASSERT_TRUE(file) << "the mail pot is among the game's assets";
  std::stringstream text;
  text << std::ifstream(*file).rdbuf();
  const std::optional<DzbanekSave> mailPot = fromXml(text.str());
  ASSERT_TRUE(mailPot);
  picker->setWebSave("anna/junk");
  picker->LoadWebDznan(1);
  ASSERT_TRUE(reloaded());
  EXPECT_EQ(fromXml(Prefs::GetString(pot_keys::kTempDzban)), mailPot);
  EXPECT_EQ(SaveGame::getCreateState(), 1);

  // Without it (an asset root that lacks it) the working pot is kept.
  picker->Save();
  const std::string kept = Prefs::GetString(pot_keys::kTempDzban);
  const std::vector<std::filesystem::path> roots = Resources::roots();
  const auto empty = data.path() / "no-assets";
  std::filesystem::create_directories(empty);
  Resources::clearRoots();
  Resources::addRoot(empty);
  // Drops what the first load kept in memory; otherwise the mail pot could still be found although
  // no root holds it.
  Resources::releaseUnused();  // the mail pot read by the first load
  picker->LoadWebDznan(2);
  // No scene load is expected here, so this waits for the routine to end instead of using
  // reloaded(). The instance is read anew in each pass, since a load would replace it.
  for (int i = 0; i < 100 && Picker::instance && Picker::instance->isRoutineRunning("LoadFromWeb"); ++i) {
    frames(1, kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Resources::clearRoots();
  for (const auto& r : roots) Resources::addRoot(r);
  EXPECT_FALSE(Picker::instance && Picker::instance->isRoutineRunning("LoadFromWeb"));
  EXPECT_EQ(Prefs::GetString(pot_keys::kTempDzban), kept);
  EXPECT_EQ(SaveGame::getCreateState(), 1) << "the asked stage applies only to a loaded pot";
  EXPECT_TRUE(log->contains("the working pot is kept"));
}

TEST_F(WebLoad, APortalThatCannotBeReachedIsLoggedAsTheWwwError) {
  // Stopped after SetUp stored its address, so the request goes to a port where nothing listens
  // any more.
  server.stop();
  picker->setWebSave("anna/7");
  picker->LoadWebDznan(1);
  for (int i = 0; i < 200 && Picker::instance && Picker::instance->isRoutineRunning("LoadFromWeb"); ++i) {
    frames(1, kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  bool logged = false;
  for (const std::string& line : log->lines()) logged |= line.rfind("www.error = ", 0) == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace glz::test
