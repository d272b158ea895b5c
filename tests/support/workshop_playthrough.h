#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
// The workshop as the game loads it, on a headless GL context, played by a
// scripted finger. Shared by the playthrough suites; header-only because
// those suites link every library anyway.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera.h"
#include "platform/render/headless_context.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "text/text_manager.h"

namespace glz::test {

class WorkshopPlaythrough : public WorldTest {
protected:
  static int sizeFromEnv(int axis, int fallback) {
    const char* v = std::getenv("GLZ_PLAYTHROUGH_SIZE");
    int w = 0, h = 0;
    if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 100 || h < 100) return fallback;
    return axis == 0 ? w : h;
  }
  // 360 x 640 unless GLZ_PLAYTHROUGH_SIZE says otherwise ("1280x720"), so
  // that a playthrough can be looked at on other screens by hand.
  static inline const int kW = sizeFromEnv(0, 360), kH = sizeFromEnv(1, 640);
  // The language a playthrough sets: English unless GLZ_PLAYTHROUGH_LANGUAGE names another.
  static std::string playthroughLanguage() {
    const char* v = std::getenv("GLZ_PLAYTHROUGH_LANGUAGE");
    return v && *v ? v : "English";
  }
  static constexpr float kDt = 1.0f / 30;

  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    Resources::clearRoots();
    Resources::clearCache();
    Resources::addRoot(GLZ_BINARY_DIR "/assets");
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    DataFolder::setOverride(data.path());
    Prefs::DeleteAll();
    TextManager::Reset();
    std::string error;
    if (!gl.create(kW, kH, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
    Input::reset();
    Input::setScreenSize(kW, kH);
    playing = player.attach(*world);
  }
  void TearDown() override {
    playing = {};
    world.reset();
    gl.destroy();
    Input::reset();
    Prefs::DeleteAll();
    TextManager::Reset();
    Resources::clearCache();
    Resources::clearRoots();
    DataFolder::setOverride({});
    WorldTest::TearDown();
  }

  // The workshop scene as the game loads it (assets/scenes/Glazely.json), and its menu.
  void loadWorkshop() {
    buildObjectsFromJson(slurp(GLZ_SOURCE_DIR "/assets/scenes/Glazely.json"), "scenes/Glazely.json");
    menu = GameMenu::instance;
    ASSERT_NE(menu, nullptr) << "the workshop scene has its menu";
  }

  void seconds(float s) { frames(int(s / kDt + 0.5f), kDt); }
  // Runs frames until the menu has finished switching pages.
  void settle() {
    for (int i = 0; i < 400 && (menu->menu_is_being_switched || i < 2); ++i) frames(1, kDt);
  }
  // Plays an input script to its end (at most maxFrames frames), then two more frames.
  void play(const std::string& text, int maxFrames = 30 * 20) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, "playthrough", script, error)) << error;
    player.setScript(std::move(script));
    for (int i = 0; i < maxFrames && !player.finished(); ++i) frames(1, kDt);
    frames(2, kDt);
  }
  // A finger taps the button where the interface camera shows it.
  void tapOn(GameObject& button, int maxFrames = 30 * 20) {
    const Vector3 s = menu->GUICamera->worldToScreenPoint(button.transform().position());
    play(fmt::format("at {:.3f} tap {:.0f} {:.0f}\n", Time::time() + 0.1f, s.x, Input::screenHeight() - s.y), maxFrames);
  }
  // The menu takes the press if it starts a switch within half a second.
  bool menuSwitches() {
    for (int i = 0; i < 15; ++i) {
      if (menu->menu_is_being_switched) return true;
      frames(1, kDt);
    }
    return false;
  }

  TempDir data;
  HeadlessContext gl;
  ScriptedInput player;
  Connection<> playing;
  GameMenu* menu = nullptr;
};

}  // namespace glz::test
