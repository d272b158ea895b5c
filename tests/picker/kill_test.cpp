// The program itself, headless, killed (SIGKILL) in the middle of a player's
// first pot: tap Create, one short stroke on the pot, then a long one. Each
// kill is followed by a start on the same data folder. Whatever frame the kill
// hits, the store is whole, coins and the collection are as they were, the
// working pot is as committed at its last stroke (or every few seconds of a
// long one), and after a single crash the player gets that pot back. A pot put
// back after a crash that crashes the game again is set aside for a new one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "controls/buttons/button.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "picker/workshop.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

using KillTest = Workshop;

constexpr int kCoins = 120;

std::string appBinary() {
  const char* env = std::getenv("GLAZELY_BINARY");
  return env && *env ? env : GLZ_APP_BINARY;
}

// A player who has read the first mail, with coins and one photographed pot
// (into the open store).
void seedKeys() {
  auto pot = fromXml(slurp(GLZ_SOURCE_DIR "/assets/_emails/English/mail 05 Bowl/dzbanek.xml"));
  ASSERT_TRUE(pot.has_value());
  SaveGame::FirstEmail(1);
  SaveGame::changeKapucha(kCoins - SaveGame::getKapucha());
  pot->save_id = 0;
  Prefs::SetString(pot_keys::collectionKey(0), toXml(*pot));
  SaveGame::setSaveID(1);
}

void seedStore(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  Prefs::open(data / "prefs.sqlite");
  seedKeys();
  Prefs::close();
  const std::vector<uint8_t> grey(size_t(8 * 8 * 4), 128);
  std::vector<uint8_t> png;
  ASSERT_TRUE(encodePng(grey.data(), 8, 8, png));
  ASSERT_TRUE(writeFileBytes((data / "Dzban0.png").string(), png));
}

struct GameRun {
  int status = 0;  // as std::system gives it
  std::string log;
};

GameRun runGame(const std::filesystem::path& dir, const std::string& name, const std::filesystem::path& data,
            const std::string& script, int frames) {
  const std::string logFile = (dir / (name + ".log")).string();
  std::string cmd = "MESA_SHADER_CACHE_DISABLE=true exec " + appBinary() +
                    " --headless --scene Glazely --fixed-dt 0.02 --seed 5 --size 720x1280 --render none --frames " +
                    std::to_string(frames) + " --data-dir '" + data.string() + "' --log-file '" + logFile + "'";
  if (!script.empty()) {
    const std::string file = (dir / (name + ".txt")).string();
    std::ofstream(file) << script;
    cmd += " --input-script '" + file + "'";
  }
  GameRun r;
  r.status = std::system((cmd + " > '" + logFile + ".out' 2>&1").c_str());
  r.log = slurp(logFile) + slurp(logFile + ".out");
  return r;
}

bool killed(int status) {
  return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
         (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
}

// What the store holds, read as the next start would find it.
struct Stored {
  int coins = -1;
  int saveId = -1;
  bool collectionWhole = false;
  bool thumbnail = false;
  std::optional<DzbanekSave> working;
};

Stored readStore(const std::filesystem::path& data) {
  Stored s;
  Prefs::open(data / "prefs.sqlite");
  s.coins = SaveGame::getKapucha();
  s.saveId = SaveGame::getSaveID();
  s.collectionWhole = fromXml(Prefs::GetString(pot_keys::collectionKey(0))).has_value();
  if (Prefs::HasKey(pot_keys::kTempDzban)) s.working = fromXml(Prefs::GetString(pot_keys::kTempDzban));
  Prefs::close();
  s.thumbnail = std::filesystem::exists(data / "Dzban0.png");
  return s;
}

float widest(const DzbanekSave& pot) {
  float w = 0;
  for (const Vector3& s : pot.Skale) w = std::max(w, s.x);
  return w;
}

float shapeDistance(const DzbanekSave& a, const DzbanekSave& b) {
  float d = std::abs(a.height - b.height);
  for (size_t i = 0; i < a.Skale.size() && i < b.Skale.size(); ++i)
    d = std::max({d, std::abs(a.Skale[i].x - b.Skale[i].x), std::abs(a.Skale[i].z - b.Skale[i].z)});
  return a.Skale.size() == b.Skale.size() ? d : 1e9f;
}

TEST_F(KillTest, AKillAtAnyFrameLosesAtMostTheStrokeInHandAndTheNextStartGivesThePotBack) {
  if (!std::filesystem::exists(appBinary())) GTEST_SKIP() << "glazely is not built";

  // Times and screen points of the session from this run of the scene, as
  // the playthrough finds them: Create in the main menu, then the pot. The
  // scene starts anew on the same store as the runs', so its menu is theirs.
  seedKeys();
  startRun();
  GameMenu* menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 500 && (menu->menu_is_being_switched || menu->menu_state != MenuState::MainMenu); ++i)
    frames(1, kDt);
  frames(10, kDt);
  GameObject* create = nullptr;
  std::vector<Button*> buttons;
  menu->MainMenuPage->gameObject().getComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    if (button->ButtonID == Buttons::Create) create = &button->gameObject();
  ASSERT_NE(create, nullptr);
  const Vector3 c = menu->GUICamera->worldToScreenPoint(create->transform().position());
  const float tapAt = Time::time() + 0.1f;
  enterShaping();
  const float shortFrom = Time::time() + 0.3f, shortTo = shortFrom + 1.5f;
  const float longFrom = shortTo + 0.5f, longTo = longFrom + 4.0f;  // longer than the few seconds between commits
  const Vector2 a1 = screenOf({1.0f, 0.8f, 0}), b1 = screenOf({2.2f, 0.8f, 0});
  const Vector2 a2 = screenOf({0.6f, 0.35f, 0}), b2 = screenOf({3.0f, 0.35f, 0});
  const std::string session =
      fmt::format("at {:.2f} tap {:.0f} {:.0f}\n", tapAt, c.x, kHeight - c.y) +
      fmt::format("drag {:.2f} {:.2f} {:.1f} {:.1f} {:.1f} {:.1f}\n", shortFrom, shortTo, a1.x, kHeight - a1.y, b1.x,
                  kHeight - b1.y) +
      fmt::format("drag {:.2f} {:.2f} {:.1f} {:.1f} {:.1f} {:.1f}\n", longFrom, longTo, a2.x, kHeight - a2.y, b2.x,
                  kHeight - b2.y);
  const int sessionFrames = int((longTo + 1.0f) / kDt);

  // Two kills at the frames that tell most (just after the short stroke, and
  // in the long stroke after its first commit) and two at seeded frames
  // anywhere in the session.
  std::mt19937 dice(19);
  std::vector<float> kills = {shortTo + 0.2f, longFrom + 3.3f};
  for (int i = 0; i < 2; ++i) kills.push_back(0.5f + float(dice() % 10000u) / 10000.0f * (longTo + 0.5f));

  TempDir dir;
  std::optional<DzbanekSave> afterShort;
  for (size_t k = 0; k < kills.size(); ++k) {
    SCOPED_TRACE(fmt::format("killed at {:.2f} s", kills[k]));
    const std::filesystem::path data = dir / fmt::format("data{}", k);
    seedStore(data);
    const GameRun crash = runGame(dir.path(), fmt::format("crash{}", k), data, session + fmt::format("at {:.2f} kill\n", kills[k]),
                              sessionFrames + 100);
    ASSERT_TRUE(killed(crash.status)) << crash.status << "\n" << crash.log;

    const Stored before = readStore(data);
    EXPECT_EQ(before.coins, kCoins);
    EXPECT_EQ(before.saveId, 1);
    EXPECT_TRUE(before.collectionWhole && before.thumbnail) << "the collection pot and its picture";
    if (kills[k] > shortTo + 0.1f) {
      ASSERT_TRUE(before.working.has_value()) << "the working pot was committed when the short stroke ended\n" << crash.log;
      EXPECT_GT(widest(*before.working), 1.15f) << "and it is the shaped pot";
    }
    if (k == 0) afterShort = before.working;
    if (k == 1 && afterShort && before.working)
      EXPECT_GT(shapeDistance(*before.working, *afterShort), 0.05f)
          << "a long stroke is committed while it goes on, not only when it ends";

    const GameRun restart = runGame(dir.path(), fmt::format("restart{}", k), data, "", 40);
    ASSERT_EQ(restart.status, 0) << restart.log;
    const Stored after = readStore(data);
    EXPECT_EQ(after.coins, kCoins);
    EXPECT_TRUE(after.collectionWhole && after.thumbnail);
    if (before.working) {
      ASSERT_TRUE(after.working.has_value()) << restart.log;
      EXPECT_LT(shapeDistance(*after.working, *before.working), 1e-3f) << "the player got the pot back\n" << restart.log;
      EXPECT_NE(restart.log.find("its working pot is put back"), std::string::npos) << restart.log;
    }
  }

  // A pot put back after a crash that crashes the game again is set aside.
  {
    const std::filesystem::path data = dir / "twice";
    seedStore(data);
    const GameRun first = runGame(dir.path(), "twice1", data, session + fmt::format("at {:.2f} kill\n", shortTo + 0.2f),
                              sessionFrames + 100);
    ASSERT_TRUE(killed(first.status)) << first.log;
    const GameRun second = runGame(dir.path(), "twice2", data, "at 0.5 kill\n", 100);
    ASSERT_TRUE(killed(second.status)) << second.log;
    EXPECT_NE(second.log.find("its working pot is put back"), std::string::npos) << second.log;
    const GameRun third = runGame(dir.path(), "twice3", data, "", 40);
    ASSERT_EQ(third.status, 0) << third.log;
    EXPECT_NE(third.log.find("crashed the game twice"), std::string::npos) << third.log;
    const Stored s = readStore(data);
    EXPECT_EQ(s.coins, kCoins);
    EXPECT_TRUE(s.collectionWhole && s.thumbnail);
    if (s.working) EXPECT_LE(widest(*s.working), 1.1f) << "a new pot";
  }
}

}  // namespace
}  // namespace glz::test
