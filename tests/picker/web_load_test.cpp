// The debug console's load of a portal pot, against a portal on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

class WebLoad : public Workshop {
protected:
  void SetUp() override {
    Workshop::SetUp();
    portalPot.height = 0.7f;
    portalPot.version = 1;
    portalPot.save_farby = std::vector<glm::vec4>(32, glm::vec4(1));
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
  void TearDown() override {
    net_ = {};
    Net::shutdown();
    server.stop();
    Settings::reset();
    Workshop::TearDown();
  }
  // Frames until the request has come back and the workshop was loaded anew.
  bool reloaded() {
    bool loaded = false;
    const int id = SceneManager::addLoadedListener([&](const std::string& name) { loaded |= name == "Glazely"; });
    for (int i = 0; i < 300 && !loaded; ++i) {
      frames(1, kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    SceneManager::removeLoadedListener(id);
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
  picker->WebSave = "anna/7";
  picker->LoadWebDznan(2);
  ASSERT_TRUE(reloaded());
  EXPECT_EQ(fromXml(Prefs::GetString(pot_keys::kTempDzban)), portalPot);
  EXPECT_EQ(SaveGame::getCreateState(), 2);
  EXPECT_EQ(picker->scaleOf(4), Vector3(1.5f, 1, 1.25f)) << "the new workshop shows it";
  EXPECT_TRUE(picker->wypalony) << "stage 2 is painting: the pot shows fired";
}

TEST_F(WebLoad, AnAnswerThatIsNoPotLoadsTheMailPotOrKeepsTheWorkingPot) {
  picker->Save();
  const std::string kept = Prefs::GetString(pot_keys::kTempDzban);
  picker->WebSave = "anna/junk";
  picker->LoadWebDznan(1);
  for (int i = 0; i < 100 && picker->isRoutineRunning("LoadFromWeb"); ++i) {
    frames(1, kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(picker->isRoutineRunning("LoadFromWeb"));
  EXPECT_EQ(Prefs::GetString(pot_keys::kTempDzban), kept);
  EXPECT_TRUE(log->contains("the working pot is kept"));

  // With the mail pot among the resources, that one is loaded.
  DzbanekSave mailPot;
  mailPot.version = 1;
  mailPot.height = 0.45f;
  for (int i = 0; i < 7; ++i) mailPot.Skale[size_t(i)] = {0.8f, 1, 0.8f};
  const auto folder = data.path() / "res" / "_emails" / "English" / "mail 20 MedievalPicnic";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "dzbanek.xml") << toXml(mailPot);
  Resources::addRoot(data.path() / "res");
  picker->LoadWebDznan(1);
  ASSERT_TRUE(reloaded());
  EXPECT_EQ(fromXml(Prefs::GetString(pot_keys::kTempDzban)), mailPot);
  EXPECT_EQ(SaveGame::getCreateState(), 1);
}

TEST_F(WebLoad, APortalThatCannotBeReachedIsLoggedAsTheWwwError) {
  server.stop();
  picker->WebSave = "anna/7";
  picker->LoadWebDznan(1);
  for (int i = 0; i < 200 && picker->isRoutineRunning("LoadFromWeb"); ++i) {
    frames(1, kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  bool logged = false;
  for (const std::string& line : log->lines()) logged |= line.rfind("www.error = ", 0) == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace glz::test
