// The sound switch's listeners, the light and shader start-up adjustments.
#include <gtest/gtest.h>

#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "support/test_world.h"
#include "themes/light_settings.h"
#include "themes/sounds.h"

namespace glz::test {
namespace {

class ShellThemesSound : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Audio::ensureOpen();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    world.reset();
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }
  AudioSource* source(const char* name) { return World::current()->findObject(name)->getComponent<AudioSource>(); }
};

TEST_F(ShellThemesSound, EveryObeyingSourceFollowsTheSwitchIncludingSourcesEnabledLater) {
  build(R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "AudioMute"}]},
    {"name": "Free", "components": [{"type": "AudioSource"}]},
    {"id": "later", "name": "Later", "active": false, "components": [{"type": "AudioSource"}, {"type": "AudioMute"}]}
  ]})");
  frames(1);
  EXPECT_FALSE(source("Music")->mute);
  SaveGame::SoundONOFF(0);
  EXPECT_TRUE(source("Music")->mute);
  EXPECT_FALSE(source("Free")->mute);  // not one of the switch's listeners

  GameObject* later = nullptr;
  for (auto& o : World::current()->objects())
    if (o->name() == "Later") later = o.get();
  later->setActive(true);
  frames(1);
  EXPECT_TRUE(later->getComponent<AudioSource>()->mute);
  // Switched back while it was off: it reads the switch again when it returns.
  later->setActive(false);
  SaveGame::SoundONOFF(1);
  later->setActive(true);
  EXPECT_FALSE(later->getComponent<AudioSource>()->mute);
  EXPECT_FALSE(source("Music")->mute);
}

TEST_F(ShellThemesSound, TheIconShowsTheSwitch) {
  auto on = std::make_shared<Material>("Unlit/Transparent");
  auto off = std::make_shared<Material>("Unlit/Transparent");
  build(R"({"objects": [{"name": "Icon", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
    {"type": "MeshRenderer"}, {"type": "SoundButtonIcon"}]}]})");
  auto* icon = World::current()->findObject("Icon")->getComponent<SoundButtonIcon>();
  icon->IconON = on;
  icon->IconOFF = off;
  frames(1);
  auto* r = icon->getComponent<Renderer>();
  EXPECT_EQ(r->sharedMaterial(), on);
  SaveGame::SoundONOFF(0);
  EXPECT_EQ(r->sharedMaterial(), off);
  SaveGame::SoundONOFF(1);
  EXPECT_EQ(r->sharedMaterial(), on);
}

TEST_F(ShellThemesSound, LightSettingsSetsItsLightsIntensityAtStart) {
  build(R"({"objects": [{"name": "Lamp", "components": [{"type": "Light", "intensity": 0.5}, {"type": "LightSettings"}]},
                        {"name": "Bare", "components": [{"type": "LightSettings", "intensity": 2}]}]})");
  frames(1);
  EXPECT_FLOAT_EQ(World::current()->findObject("Lamp")->getComponent<Light>()->intensity, 1.15f);
}

TEST(ShellThemesShader, WeakDevicesAreFewCoresLittleMemoryOrTheTegra) {
  struct Case {
    int cores;
    long long mb;
    const char* gpu;
    bool weak;
  } cases[] = {
      {4, 2048, "Mesa llvmpipe", false}, {1, 2048, "Mesa llvmpipe", true}, {2, 512, "Adreno", true},
      {2, 513, "Adreno", false},         {8, 4096, "NVIDIA Tegra", true},  {8, 4096, "NVIDIA Tegra 3", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShaderControl::IsWeakDevice(c.cores, c.mb, c.gpu), c.weak) << c.cores << " " << c.mb << " " << c.gpu;
}

}  // namespace
}  // namespace glz::test
