// The program itself, headless, with a scripted finger: two seconds of
// dragging outward across the pot leave a visibly wider pot in the store and
// on the screen than the same run without the drag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

namespace glz::test {
namespace {

using Playthrough = Workshop;

struct RunResult {
  std::optional<DzbanekSave> pot;
  int createState = 0;
  Image shot;
};

// Runs the program for `frames` frames of 0.02 s with the given input script
// (none: no input), and reads back its stored working pot and screenshot.
RunResult runGame(const TempDir& dir, const std::string& name, const std::string& script, int frames) {
  RunResult r;
  const char* env = std::getenv("GLAZELY_BINARY");
  const std::string app = env && *env ? env : GLZ_APP_BINARY;
  const std::string data = (dir.path() / (name + "-data")).string();
  const std::string shot = (dir.path() / (name + ".png")).string();
  const std::string logFile = (dir.path() / (name + ".log")).string();
  // A player who has read the first mail: the main menu offers Create.
  std::filesystem::create_directories(data);
  Prefs::open(std::filesystem::path(data) / "prefs.sqlite");
  SaveGame::FirstEmail(1);
  Prefs::close();
  std::string cmd = "MESA_SHADER_CACHE_DISABLE=true " + app +
                    " --headless --scene Glazely --fixed-dt 0.02 --frames " + std::to_string(frames) +
                    " --seed 5 --size 720x1280 --render screenshots --screenshot " + shot + " --data-dir " + data;
  if (!script.empty()) {
    const std::string file = (dir.path() / (name + ".txt")).string();
    std::ofstream(file) << script;
    cmd += " --input-script " + file;
  }
  const int status = std::system((cmd + " > " + logFile + " 2>&1").c_str());
  std::stringstream log;
  log << std::ifstream(logFile).rdbuf();
  EXPECT_EQ(status, 0) << log.str();
  EXPECT_NE(log.str().find("OnApplicationQuit"), std::string::npos) << log.str();

  Prefs::open(std::filesystem::path(data) / "prefs.sqlite");
  r.pot = fromXml(Prefs::GetString(pot_keys::kTempDzban));
  r.createState = SaveGame::getCreateState();
  Prefs::close();
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(readFileBytes(shot, bytes));
  EXPECT_TRUE(decodeImage(bytes.data(), bytes.size(), r.shot));
  return r;
}

// Columns of clay around the axis in one picture row: the clay, highlights
// included, is a deeper red than the brick wall behind it (wall about
// (130, 90, 57), clay from (100, 50, 27) in shade to (255, 157, 93) in the
// highlight).
int silhouetteWidth(const Image& img, int axisX, int rowFromTop) {
  auto clay = [&](int x) {
    const uint8_t* p = &img.rgba[(size_t(rowFromTop) * size_t(img.width) + size_t(x)) * 4];
    return p[0] > 60 && float(p[2]) < 0.4f * float(p[0]) && float(p[1]) < 0.66f * float(p[0]);
  };
  int left = axisX, right = axisX;
  while (left > 0 && clay(left - 1)) --left;
  while (right + 1 < img.width && clay(right + 1)) ++right;
  return right - left + 1;
}

TEST_F(Playthrough, DraggingOnThePotForTwoSecondsLeavesAWiderPotInTheStoreAndOnScreen) {
  const char* env = std::getenv("GLAZELY_BINARY");
  if (!std::filesystem::exists(env && *env ? env : GLZ_APP_BINARY)) GTEST_SKIP() << "glazely is not built";

  // The game opens on the main menu: the script taps Create there (shown once
  // the first mail was read, as the runs' stores say) once the menu has come
  // up, as a player would, and drags once the camera has flown
  // in to the pot. This run of the scene gives the times and screen points.
  GameMenu* menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 500 && (menu->menu_is_being_switched || menu->menu_state != MenuState::MainMenu); ++i)
    frames(1, kDt);
  // The runs' players have read the first mail: their menus offer Create, and
  // the menu's column places it beside the mailbox button. So does this one.
  SaveGame::FirstEmail(1);
  frames(10, kDt);
  GameObject* create = nullptr;
  std::vector<Button*> buttons;
  menu->MainMenuPage->gameObject().getComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    if (button->ButtonID == Buttons::Create) create = &button->gameObject();
  ASSERT_NE(create, nullptr) << "the main menu has Create";
  const Vector3 c = menu->GUICamera->worldToScreenPoint(create->transform().position());
  const float tapAt = Time::time() + 0.1f;
  enterShaping();
  const float dragFrom = Time::time() + 0.3f;

  // Screen points of the drag from the scene's own camera (top-left origin,
  // as input scripts give them): outward along the pot's belly, 0.012 units
  // a frame (a finger slower than 0.01 a frame counts as resting).
  const float y = 0.8f;
  const Vector2 a = screenOf({1.0f, y, 0}), b = screenOf({2.2f, y, 0});
  const std::string tap = fmt::format("at {:.2f} tap {:.0f} {:.0f}\n", tapAt, c.x, kHeight - c.y);
  const std::string script = tap + fmt::format("drag {:.2f} {:.2f} {:.1f} {:.1f} {:.1f} {:.1f}\n", dragFrom,
                                               dragFrom + 2.0f, a.x, kHeight - a.y, b.x, kHeight - b.y);
  const Vector2 axis = screenOf({0, y, 0});
  const int frameCount = int((dragFrom + 2.3f) / kDt + 0.5f);

  // Both runs start shaping: only the drag tells them apart.
  TempDir dir;
  const RunResult plain = runGame(dir, "plain", tap, frameCount);
  const RunResult shaped = runGame(dir, "shaped", script, frameCount);
  ASSERT_TRUE(plain.pot && shaped.pot) << "the working pot is stored when the game quits";
  EXPECT_EQ(plain.createState, 1) << "Create in the main menu started a pot";

  float plainWidest = 0, shapedWidest = 0;
  for (int i = 0; i < 7; ++i) {
    plainWidest = std::max(plainWidest, plain.pot->Skale[size_t(i)].x);
    shapedWidest = std::max(shapedWidest, shaped.pot->Skale[size_t(i)].x);
  }
  EXPECT_LE(plainWidest, 1.1f) << "a new pot is nearly cylindrical";
  EXPECT_GT(shapedWidest, 1.6f) << "two seconds of dragging widen the belly by more than half";

  const int row = int(kHeight - axis.y);
  const int plainWidth = silhouetteWidth(plain.shot, int(axis.x), row);
  const int shapedWidth = silhouetteWidth(shaped.shot, int(axis.x), row);
  RecordProperty("plain_width_px", plainWidth);
  RecordProperty("shaped_width_px", shapedWidth);
  EXPECT_GT(plainWidth, 150) << "the pot is seen";
  EXPECT_GT(float(shapedWidth), 1.3f * float(plainWidth)) << plainWidth << " -> " << shapedWidth << " pixels";
}

}  // namespace
}  // namespace glz::test
