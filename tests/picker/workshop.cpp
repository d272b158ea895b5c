/*
 * Runs the real workshop scene inside a test. SetUp points assets, data folder and screen at test
 * values, empties the store and calls startRun, which a test may call again for the next run on
 * the same store. Each startRun replaces the world and the picker, so pointers into the old scene
 * go stale. enterShaping then drives the menu frame by frame, and screenOf turns world points into
 * touch positions.
 */
#include "picker/workshop.h"

#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"

namespace glz::test {

void Workshop::SetUp() {
  WorldTest::SetUp();
  Resources::clearRoots();
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  DataFolder::setOverride(data.path());
  Prefs::DeleteAll();
  Screen::setSize(kWidth, kHeight);
  Input::reset();
  Input::setScreenSize(kWidth, kHeight);
  startRun();
}

void Workshop::TearDown() {
  input_ = {};
  Input::reset();
  Prefs::DeleteAll();
  WorldTest::TearDown();
  DataFolder::setOverride({});
}

void Workshop::startRun(bool crash) {
  if (world && picker && !crash) world->quit();
  // The connection belongs to the old world, so it is dropped before that world is destroyed.
  input_ = {};
  world.reset();
  world = std::make_unique<World>();
  input_ = Input::attach(*world);
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely")) << ::testing::PrintToString(log->lines());
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  frames(1, kDt);
}

void Workshop::enterShaping() {
  GameMenu* menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  auto settle = [&](MenuState state) {
    for (int i = 0; i < 500 && (menu->menu_is_being_switched || menu->menu_state != state); ++i) frames(1, kDt);
    ASSERT_EQ(menu->menu_state, state);
    ASSERT_FALSE(menu->menu_is_being_switched);
  };
  settle(MenuState::MainMenu);
  menu->HandleButton(Buttons::Create);
  settle(MenuState::Modeling);
  // The camera flight may outlast the fades.
  Vector2 seen = screenOf({1, 1, 0});
  for (int i = 0; i < 500; ++i) {
    frames(1, kDt);
    const Vector2 now = screenOf({1, 1, 0});
    // Two frames with exactly the same screen point mean the camera has stopped.
    if (now == seen) break;
    seen = now;
  }
  ASSERT_EQ(picker->toolMode(), ToolMode::Gniecenie);
}

Vector2 Workshop::screenOf(const Vector3& p) const {
  const Vector3 s = Camera::main()->worldToScreenPoint(p);
  return {s.x, s.y};
}

}  // namespace glz::test
