/*
 * Builds the on-disk data and the scene JSON that the mail tests run on. Text tables and pot
 * records go as files under the fixture's temporary root, which is registered as a resource root,
 * and mail rows become a MailBox object with Email children. The resource cache, the text manager,
 * the settings and the prefs are shared by the whole process, so the writers drop what was cached
 * and teardown resets them. Write the table and pots first, then build the box.
 */
#include "mail/mail_fixture.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "persistence/pot_xml.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/system_language.h"
#include "support/game_assets.h"
#include "text/text_manager.h"

namespace glz::test {

void MailTest::SetUp() {
  WorldTest::SetUp();
  Resources::clearRoots();
  Resources::clearCache();
  Resources::addRoot(root.path());
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  newEnglishPlayer();
}

void MailTest::TearDown() {
  // The world goes first, so its objects are destroyed while the text, prefs and resource roots
  // they may use still exist.
  world.reset();
  TextManager::Reset();
  SystemLanguage::setOverride("");
  Settings::reset();
  Prefs::DeleteAll();
  Resources::clearCache();
  Resources::clearRoots();
  WorldTest::TearDown();
}

// Each call replaces the whole table: rows from an earlier call are gone, and a repeated id keeps
// its last text.
void MailTest::writeTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  nlohmann::json t = nlohmann::json::object();
  for (auto& [id, text] : rows) t[id] = text;
  std::filesystem::create_directories(root.path() / "_localization");
  std::ofstream(root.path() / "_localization" / "loc_EN.json") << t.dump(2);
  // The temporary stream has closed by now, so the next load reads the complete new file instead
  // of a cached one.
  Resources::clearCache();
  TextManager::Reset();
}

void MailTest::writePot(const std::string& mail, const DzbanekSave& pot) {
  const auto dir = root.path() / "_emails" / "English" / mail;
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "dzbanek.xml") << toXml(pot);
  Resources::clearCache();
}

std::string MailTest::mailBoxJson(const std::vector<MailRow>& rows) {
  nlohmann::json mails = nlohmann::json::array();
  nlohmann::json children = nlohmann::json::array();
  for (size_t i = 0; i < rows.size(); ++i) {
    const MailRow& r = rows[i];
    // Ids follow the row index, so Mails[i] refers to the child made from rows[i]. They restart at
    // m0 on each call, so two boxes in one scene would share ids.
    const std::string id = "m" + std::to_string(i);
    nlohmann::json ref = nlohmann::json::object();
    ref["ref"] = id;
    mails.push_back(ref);
    nlohmann::json email = nlohmann::json::object();
    email["type"] = "Email";
    email["TrescID"] = r.trescId;
    // For {"mail B", "T_B", true, 40} this gives the picture "English/mail B/photo", with isReply
    // and isPhoto both true.
    const bool photo = r.order || r.photoOnly;
    email["PictureName"] = photo ? "English/" + r.name + "/photo" : "";
    email["isReply"] = r.order || r.replyExpected;
    email["isPhoto"] = photo;
    email["WarunekWyslanychDzbankow"] = r.sent;
    email["WarunekSprzedanychDzbankow"] = r.sold;
    email["KasaZaZamowienie"] = r.reward;
    email["Unlocked"] = r.unlocked;
    nlohmann::json child = nlohmann::json::object();
    child["id"] = id;
    child["name"] = r.name;
    child["components"] = nlohmann::json::array({email});
    children.push_back(child);
  }
  nlohmann::json component = nlohmann::json::object();
  component["type"] = "MailBox";
  component["Mails"] = mails;
  nlohmann::json box = nlohmann::json::object();
  box["name"] = "MailBox";
  box["components"] = nlohmann::json::array({component});
  box["children"] = children;
  return box.dump();
}

MailBox* MailTest::buildMailBox(const std::vector<MailRow>& rows) {
  build("{\"objects\": [" + mailBoxJson(rows) + "]}");
  frames(1);
  return MailBox::instance;
}

DzbanekSave samplePot() {
  DzbanekSave pot;
  pot.version = kPotRecordVersion;
  pot.height = 0.6f;
  pot.ornament_id = 1001;
  pot.glinka_id = 11;
  const float radii[7] = {0.8f, 1.2f, 1.4f, 1.2f, 0.9f, 0.7f, 0.9f};
  for (int i = 0; i < 7; ++i) pot.Skale[size_t(i)] = {radii[i], 1, radii[i]};
  std::vector<glm::vec4> bands(32, glm::vec4(1, 1, 1, 1));
  for (int i = 8; i < 14; ++i) bands[size_t(i)] = {0.1f, 0.2f, 0.7f, 1};
  pot.save_farby = bands;
  // Entries 10 and 11 become {320, 0} and {320, 1}, inside the coloured bands 8 to 13.
  for (int i = 10; i < 12; ++i) pot.save_wzorkow[size_t(i)] = {320, i - 10};
  return pot;
}

}  // namespace glz::test
