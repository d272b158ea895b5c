// The program itself, headless, played for five minutes of game time by a
// seeded monkey: taps mostly where this game's buttons sit on a 360 x 640
// screen, some anywhere, drags over the pot, wheel notches and pauses that
// let the kiln, the auction and a sending run their course. However the
// taps fall, the game must end cleanly, log no error, and leave a store
// whose coins and pots are whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

// mt19937's numbers are the same on every toolchain; the mapping to ranges is
// our own so the script is too.
struct Dice {
  std::mt19937 gen;
  explicit Dice(uint32_t seed) : gen(seed) {}
  int pick(int lo, int hi) { return lo + int(gen() % uint32_t(hi - lo + 1)); }
  double unit() { return double(gen()) / 4294967296.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

std::string monkeyScript(uint32_t seed, double seconds) {
  // Where the pages' buttons are on a 360 x 640 portrait screen (top-left
  // origin): corners, the main menu's column and its round buttons, the wide
  // Sell / Send buttons, the kiln drawer, the mail page's rows, the
  // selector strips along the bottom, the collection's side columns.
  static const int spots[][2] = {
      {45, 590},  {315, 590}, {180, 590}, {45, 45},   {315, 45},  {180, 400}, {180, 425}, {180, 456},
      {180, 497}, {180, 520}, {105, 585}, {255, 585}, {330, 580}, {60, 605},  {180, 605}, {300, 605},
      {110, 545}, {250, 545}, {60, 600},  {120, 600}, {240, 600}, {300, 600}, {180, 550}, {180, 510},
      {90, 560},  {270, 560}, {55, 240},  {310, 240}, {310, 360}, {180, 300}};
  Dice d(seed);
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  double t = 1.0;
  while (t < seconds) {
    const double k = d.unit();
    if (k < 0.55) {
      const auto& p = spots[d.pick(0, int(std::size(spots)) - 1)];
      s << "at " << t << " tap " << p[0] + d.pick(-8, 8) << ' ' << p[1] + d.pick(-8, 8) << '\n';
      t += d.range(0.4, 1.6);
    } else if (k < 0.65) {
      s << "at " << t << " tap " << d.pick(5, 355) << ' ' << d.pick(5, 635) << '\n';
      t += d.range(0.3, 1.0);
    } else if (k < 0.85) {
      const int x = d.pick(60, 300), y = d.pick(150, 450);
      const double len = d.range(0.5, 2.5);
      s << "drag " << t << ' ' << t + len << ' ' << x << ' ' << y << ' ' << std::clamp(x + d.pick(-120, 120), 0, 359)
        << ' ' << std::clamp(y + d.pick(-120, 120), 0, 639) << '\n';
      t += len + 0.2;
    } else if (k < 0.9) {
      s << "at " << t << " wheel " << (d.unit() < 0.5 ? -1 : 1) << '\n';
      t += 0.2;
    } else {
      t += d.range(2, 6);
    }
  }
  s << "at " << t + 1 << " quit\n";
  return s.str();
}

TEST(Monkey, FiveMinutesOfRandomPlayEndCleanlyWithTheStoreWhole) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  // A player a little way into the story, with coins and two pots in the
  // collection: the main menu offers Create, the collection, the shop and
  // the mail, so the taps reach most pages (the auction and sending too).
  auto pot = fromXml(slurp(GLZ_SOURCE_DIR "/assets/_emails/English/mail 05 Bowl/dzbanek.xml"));
  ASSERT_TRUE(pot.has_value());
  Prefs::open(data / "prefs.sqlite");
  SaveGame::FirstEmail(1);
  SaveGame::MaxMail(4);
  SaveGame::ReadedMail(4);
  SaveGame::changeKapucha(200);
  for (int id = 0; id < 2; ++id) {
    pot->save_id = id;
    Prefs::SetString(pot_keys::collectionKey(id), toXml(*pot));
  }
  SaveGame::setSaveID(2);
  Prefs::close();

  const uint32_t seed = 11;
  const double seconds = 300;
  std::ofstream(dir / "script.txt") << monkeyScript(seed, seconds);
  // Pictures the monkey saves or shares from the studio stay in the test's folder.
  const std::string cmd = "XDG_PICTURES_DIR='" + (dir / "pictures").string() + "' " + std::string(GLZ_APP_BINARY) +
                          " --headless --scene Glazely --fixed-dt 0.05 --size 360x640 --seed " + std::to_string(seed) +
                          " --frames " + std::to_string(int(seconds / 0.05) + 400) + " --data-dir '" + data.string() +
                          "' --input-script '" + (dir / "script.txt").string() + "' --log-file '" +
                          (dir / "log.txt").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = slurp(dir / "log.txt");
  ASSERT_EQ(status, 0) << slurp(dir / "out.txt");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  EXPECT_EQ(log.find("[critical]"), std::string::npos) << log;
  // The collection's 3D print button leads to the print shop scene, which
  // has no pot controller: a run whose quit comes there ends without it.
  const size_t shop = log.rfind("PrintShopMenu: the print shop opens");
  const bool endedInPrintShop = shop != std::string::npos && log.find("PrintShopMenu: back to the collection", shop) == std::string::npos;
  if (!endedInPrintShop)
    EXPECT_NE(log.find("OnApplicationQuit"), std::string::npos) << "the script's quit ended the run\n" << log;

  Prefs::open(data / "prefs.sqlite");
  EXPECT_GE(SaveGame::getKapucha(), 0);
  int pots = 0;
  for (int id = 0; id < SaveGame::getSaveID(); ++id) {
    const std::string key = pot_keys::collectionKey(id);
    if (!Prefs::HasKey(key)) continue;
    ++pots;
    EXPECT_TRUE(fromXml(Prefs::GetString(key)).has_value()) << key << " is not a whole pot record";
  }
  if (!endedInPrintShop || Prefs::HasKey(pot_keys::kTempDzban))
    EXPECT_TRUE(fromXml(Prefs::GetString(pot_keys::kTempDzban)).has_value()) << "the working pot";
  Prefs::close();
  RecordProperty("collection_pots", pots);
}

}  // namespace
}  // namespace glz::test
