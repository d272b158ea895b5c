// ThemeControl: the darkening, the swap at the dark point (pictures, music,
// pot, the fired look after the kiln, the kiln's fire effect), a switch to
// the theme already current, the instant leave, the start theme and the
// theme table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoration/kiln.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"
#include "support/test_world.h"
#include "themes/theme_control.h"

namespace glz {

// Stands in for the pot controller: counts loads and the fired look.
class FakePot : public Component, public PotControllerPort {
  GLZ_COMPONENT(FakePot)
public:
  std::vector<std::string> loads;
  std::vector<bool> wypal;
  DzbanekSave* getSave() override { return nullptr; }
  void Save() override {}
  void Reset(bool) override {}
  void Load(std::string_view name) override { loads.emplace_back(name); }
  void Wypal(bool mode) { wypal.push_back(mode); }
};

GLZ_REGISTER(FakePot, Component) { t.method("Wypal", &FakePot::Wypal); }

namespace test {
namespace {

void expectNear(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

class ShellThemes : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    Audio::ensureOpen();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    world.reset();
    Prefs::DeleteAll();
    Resources::clearRoots();
    Resources::clearCache();
    WorldTest::TearDown();
  }

  // Lights, a background quad, the kiln's fire effect under a menu, the pot
  // and the controller with the authored table (its pictures need not exist).
  void makeScene(const std::string& table = "_themes/themes") {
    build(R"({"objects": [
      {"name": "SaveGame", "components": [{"type": "SaveGame"}]},
      {"name": "Pot", "components": [{"type": "FakePot"}]},
      {"id": "l1", "name": "Light 1", "components": [{"type": "Light"}]},
      {"id": "l2", "name": "Light 2", "components": [{"type": "Light", "lightType": 2}]},
      {"id": "bg", "name": "Background", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
        {"type": "MeshRenderer", "materials": [{"shader": "Diffuse"}]}]},
      {"id": "kiln", "name": "Kiln", "components": [{"type": "Burn", "NormalFX": {"ref": "fx"}}],
       "children": [{"id": "fx", "name": "NormalFX"}]},
      {"name": "Menu", "components": [{"type": "GameMenu", "burnController": {"ref": "kiln"}}]},
      {"name": "Themes", "components": [
        {"type": "ThemeControl", "Light1": {"ref": "l1"}, "Light2": {"ref": "l2"}, "Background": {"ref": "bg"},
         "ThemeTable": ")" +
          table + R"("},
        {"type": "AudioSource"}]}
    ]})");
    theme = ThemeControl::instance;
    pot = World::current()->findObject("Pot")->getComponent<FakePot>();
    frames(1);
  }
  GameObject& fireEffect() { return World::current()->findObject("Kiln")->transform().find("NormalFX")->gameObject(); }

  // Frames until the running change has brightened again (or 5 s).
  void untilSteady() {
    for (int i = 0; i < 300 && theme->fade_out; ++i) frames(1);
    frames(2);
  }

  ThemeControl* theme = nullptr;
  FakePot* pot = nullptr;
};

TEST_F(ShellThemes, AChangeDarkensToTheFadeColourThenSwapsEverythingOnceAndBrightens) {
  makeScene();
  frames(90);  // the first brightening
  const Color before = theme->Light1->color;
  expectNear(before, theme->GniecenieTheme.Color1);
  SaveGame::instance->sheduled_for_load_id = -1;
  theme->SwithTheme(Themes::Kolekcja, true);
  EXPECT_TRUE(theme->fade_out);
  // Halfway through the darkening the lights are between the two.
  frames(int(theme->GniecenieTheme.FadeInTime * 60 / 2));
  EXPECT_LT(theme->Light1->color.r, before.r);
  EXPECT_GT(theme->Light1->color.r, theme->KolekcjaTheme.FadeColor.r);
  // At the dark point: the lights reach the fade colour and the swap runs.
  for (int i = 0; i < 120 && theme->current_theme_type != Themes::Kolekcja; ++i) frames(1);
  expectNear(theme->Light1->color, theme->KolekcjaTheme.FadeColor);
  EXPECT_EQ(theme->current_theme.BackgroundTextureName, "bkg_shelf");
  EXPECT_EQ(pot->loads, (std::vector<std::string>{"TempDzban"}));
  untilSteady();
  frames(int(theme->KolekcjaTheme.FadeOutTime * 60) + 2);
  expectNear(theme->Light1->color, theme->KolekcjaTheme.Color1);
  expectNear(RenderSettings::ambientLight(), theme->KolekcjaTheme.Ambient);
  EXPECT_EQ(pot->loads.size(), 1u);  // once, although the room stays dark for several frames
  EXPECT_TRUE(pot->wypal.empty());
}

TEST_F(ShellThemes, ASwitchToTheThemeAlreadyCurrentDoesNothingAlsoDuringAnotherFade) {
  makeScene();
  frames(90);
  theme->SwithTheme(Themes::Gniecenie, true);
  EXPECT_FALSE(theme->fade_out);
  EXPECT_FALSE(theme->podmien_dzbanek);

  theme->SwithTheme(Themes::Aukcja, false);
  frames(5);
  const float started = theme->operation_start_time;
  theme->SwithTheme(Themes::Gniecenie, true);  // still the current type during the fade
  EXPECT_EQ(theme->target_theme_type, Themes::Aukcja);
  EXPECT_EQ(theme->operation_start_time, started);
  EXPECT_FALSE(theme->podmien_dzbanek);
}

TEST_F(ShellThemes, LeavingTheKilnShowsThePotFiredAtTheDarkPointAndTheForestLightsTheFire) {
  makeScene();
  frames(90);
  struct Step {
    Themes to;
    bool fire;          // the kiln's fire effect afterwards
    size_t wypalCalls;  // Wypal(true) so far
  } steps[] = {
      {Themes::Wypalanie, true, 0},  // bkg_forest: the fire burns
      {Themes::Malowanie, false, 1}, // leaving the kiln: fired pot, fire out
      {Themes::Aukcja, false, 1},
      {Themes::Wypalanie, true, 1},
      {Themes::Kolekcja, false, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(int(s.to));
    theme->SwithTheme(s.to, false);
    untilSteady();
    EXPECT_EQ(theme->current_theme_type, s.to);
    EXPECT_EQ(fireEffect().activeSelf(), s.fire);
    EXPECT_EQ(pot->wypal.size(), s.wypalCalls);
  }
  for (bool mode : pot->wypal) EXPECT_TRUE(mode);
}

TEST_F(ShellThemes, LeavingAThemeThatFadesInNoTimeSwapsAtOnce) {
  makeScene();
  frames(90);
  theme->current_theme.FadeInTime = 0;
  SaveGame::instance->sheduled_for_load_id = -1;
  theme->SwithTheme(Themes::Photo, true);
  EXPECT_FALSE(theme->fade_out);
  EXPECT_EQ(theme->current_theme_type, Themes::Photo);
  EXPECT_EQ(theme->current_theme.BackgroundTextureName, "bkg_photo");
  EXPECT_EQ(pot->loads.size(), 1u);
  frames(int(theme->PhotoTheme.FadeOutTime * 60) + 2);
  expectNear(theme->Light1->color, theme->PhotoTheme.Color1);
}

TEST_F(ShellThemes, TheRoomStartsInTheThemeOfTheStageAndOfTheCollection) {
  struct Case {
    int createState, startInCollection;
    bool pot;
    const char* background;
  } cases[] = {
      {0, 0, false, "bkg_workshop"}, {2, 0, false, "bkg_studio"},  // painting stage, type still Gniecenie
      {1, 1, true, "bkg_shelf"},     {1, 1, false, "bkg_workshop"},  // an empty collection is not opened
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    world.reset();
    world = std::make_unique<World>();
    Prefs::DeleteAll();
    SaveGame::setCreateState(c.createState);
    Prefs::SetInt(GameMenu::kStartInCollectionKey, c.startInCollection);
    if (c.pot) {
      SaveGame::setSaveID(1);
      Prefs::SetString("Dzban0", "<pot>");
    }
    makeScene();
    EXPECT_EQ(theme->current_theme.BackgroundTextureName, c.background);
    EXPECT_EQ(theme->current_theme_type, Themes::Gniecenie);
    EXPECT_EQ(theme->Light1->color, Color(0, 0, 0, 1));  // from black ...
    frames(65);
    expectNear(theme->Light1->color, theme->current_theme.Color1);  // ... to the theme in 1 s
  }
}

TEST_F(ShellThemes, ADamagedThemeTableKeepsTheScenesThemesAndSaysWhy) {
  makeScene("");
  const ThemeControl::Theme kept = theme->AukcjaTheme;
  std::string error;
  EXPECT_FALSE(theme->LoadThemes(R"({"Gniecenie": {"Color1": [1, 0, 0, 1]}})", error));
  EXPECT_NE(error.find("Wypalanie"), std::string::npos) << error;
  EXPECT_FALSE(theme->LoadThemes(R"({"Gniecenie": )", error));
  EXPECT_FALSE(theme->LoadThemes(R"({"Gniecenie": {"Colour1": [1, 0, 0, 1]}, "Wypalanie": {}, "Malowanie": {},
                                     "Kolekcja": {}, "Aukcja": {}, "Photo": {}})", error));
  EXPECT_NE(error.find("Colour1"), std::string::npos) << error;
  EXPECT_EQ(theme->AukcjaTheme.BackgroundTextureName, kept.BackgroundTextureName);
  EXPECT_NE(theme->GniecenieTheme.Color1, Color(1, 0, 0, 1));

  world.reset();
  world = std::make_unique<World>();
  makeScene("_themes/no_such_table");
  EXPECT_TRUE(log->contains("ThemeControl: theme table _themes/no_such_table: not found"));
}

TEST_F(ShellThemes, TheAuthoredTableHasSixThemesWithPicturesAndTheKilnInTheForest) {
  makeScene();
  EXPECT_EQ(theme->WypalanieTheme.BackgroundTextureName, ThemeControl::kForestBackground);
  for (Themes t : {Themes::Gniecenie, Themes::Wypalanie, Themes::Malowanie, Themes::Kolekcja, Themes::Aukcja,
                   Themes::Photo}) {
    const auto& th = theme->ThemeFor(t);
    EXPECT_FALSE(th.BackgroundTextureName.empty()) << int(t);
    EXPECT_FALSE(th.WheelTextureName.empty()) << int(t);
    EXPECT_GT(th.FadeInTime, 0) << int(t);
    EXPECT_GT(th.FadeOutTime, 0) << int(t);
  }
}

}  // namespace
}  // namespace test
}  // namespace glz
