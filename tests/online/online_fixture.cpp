/*
 * Gives each online test its own settings, log capture and, on request, a portal process, along
 * with helpers that talk to it through the game's network client. SetUp attaches that client to
 * the test's world, so requests advance while frames run; fetch and publish therefore wait through
 * runUntil instead of blocking. startPortal passes the new address to useServices, which writes it
 * into Settings, where the game finds it.
 */
#include "online/online_fixture.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "online/comunity_page.h"
#include "online/online_services.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_record.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/net/net.h"
#include "platform/net/www.h"
#include "platform/render/image.h"
#include "platform/settings/settings.h"

namespace glz::test {

void OnlineTest::SetUp() {
  FlowTest::SetUp();
  // A skip in the base SetUp returns only from that function, so this check keeps the lines below
  // from using a world that may not exist.
  if (IsSkipped()) return;
  Settings::reset();
  Settings::set("portal.upload_salt", kTestSalt);
  Settings::set("portal.upload_second_salt", kTestSecondSalt);
  Settings::set("counters.key", kTestCounterKey);
  logs = std::make_unique<LogCapture>();
  polling = Net::attach(*world);
}

void OnlineTest::TearDown() {
  // A failed test shows what the game said about the network.
  if (HasFailure() && logs)
    for (const std::string& line : logs->lines())
      if (line.find("www") != std::string::npos || line.find("nline") != std::string::npos ||
          line.find("ortal") != std::string::npos)
        std::cerr << "  log: " << line << "\n";
  // The portal's output is read here because the object is released a few lines below.
  if (HasFailure() && portal) std::cerr << "  portal: " << portal->log() << "\n";
  logs.reset();
  if (portal) portal->stop();
  portal.reset();
  Net::shutdown();
  polling = {};
  FlowTest::TearDown();
  Settings::reset();
  // The pinned date is shared by the whole program and would otherwise carry over into the next
  // test.
  Time::pinToday(nullptr);
}

void OnlineTest::startPortal() {
  PortalProcess::Config config;
  config.dataDir = data.path() / "portal";
  config.settingsFile = data.path() / "portal_settings.json";
  config.quiet = false;
  portal = std::make_unique<PortalProcess>(config);
  // On failure this returns before the services are pointed at a portal that is not running.
  ASSERT_TRUE(portal->start()) << portal->log();
  useServices(portal->base());
}

void OnlineTest::useServices(const std::string& base) {
  Settings::set("portal.base_url", base);
  Settings::set("quests.base_url", base + "/quests/");
  Settings::set("news.base_url", base + "/news");
}

void OnlineTest::storePots(const std::vector<int>& slots) {
  for (int id : slots) {
    DzbanekSave pot;
    pot.Skale.assign(kPotControlPointCount, glm::vec3(1.0f));
    pot.save_id = id;
    pot.version = kPotRecordVersion;
    pot.guid_name = guidOf(id);
    Prefs::SetString(pot_keys::collectionKey(id), toXml(pot));
    std::vector<uint8_t> rgba(256 * 256 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 1] = 120, rgba[i + 2] = 60, rgba[i + 3] = 255;
    std::vector<uint8_t> png;
    encodePng(rgba.data(), 256, 256, png);
    writeFileBytes((DataFolder::path() / ("Dzban" + std::to_string(id) + ".png")).string(), png);
  }
  // The next free slot: {3} stores 4 and an empty list 0, so the list has to end with its highest
  // slot.
  Prefs::SetInt("SaveID", slots.empty() ? 0 : slots.back() + 1);
  if (!slots.empty()) SaveGame::setLastEditedSaveID(slots.back());
}

bool OnlineTest::runUntil(const std::function<bool()>& done, float s) {
  // Real time: the portal answers in its own time, however fast frames run.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
  // The condition is asked before the first frame, so one that already holds costs no time. The
  // limit is in real seconds, not in game time.
  while (!done() && std::chrono::steady_clock::now() < until) {
    frames(1, kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked once more, so a condition met by the last frame counts even if time ran out; it must
  // bear repeated calls.
  return done();
}

bool OnlineTest::publish(int slot, const std::string& name) {
  std::vector<uint8_t> png;
  // Reads what storePots wrote, so the slot has to be stored first.
  readFileBytes((DataFolder::path() / ("Dzban" + std::to_string(slot) + ".png")).string(), png);
  const WWWForm form = ComunityPage::uploadForm(png, guidOf(slot), Prefs::GetString(pot_keys::collectionKey(slot), ""),
                                                "", name);
  auto www = WWW::post(Settings::get("portal.base_url") + ComunityPage::kUploadPath, form);
  runUntil([&] { return www->isDone(); }, 10);
  return www->succeeded();
}

CalendarDate OnlineTest::utcDay(int daysFromToday) {
  // UTC has no daylight saving, so adding 86400 seconds lands on the next calendar day at the same
  // hour.
  std::time_t t = std::time(nullptr) + std::time_t(daysFromToday) * 86400;
  std::tm utc{};
  gmtime_r(&t, &utc);
  // The C library counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

std::string OnlineTest::fetch(const std::string& url, int* status) {
  auto www = WWW::get(url);
  runUntil([&] { return www->isDone(); }, 10);
  // Set on failure too, so a test can check for a 404 although the returned body is empty.
  if (status) *status = www->statusCode();
  return www->succeeded() ? www->text() : std::string();
}

}  // namespace glz::test
