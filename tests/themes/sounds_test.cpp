// The sound switch's and the volume setting's listeners, the volume slider,
// the shared sounds playing the workshop's cues, the light and shader start-up
// adjustments.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "controls/buttons/commons.h"
#include "controls/input/touch_input.h"
#include "controls/sound_cues.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/core/resources.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "support/wav_file.h"
#include "support/test_world.h"
#include "themes/light_settings.h"
#include "support/temp_dir.h"
#include "themes/sounds.h"
#include "themes/volume_slider.h"

namespace glz::test {
namespace {

// Builds small scenes from JSON, changes a setting through SaveGame or raises a cue through
// SoundCues, and reads the effect back from the AudioSource, material or transform that listens.
// The fixture opens the audio layer and empties the preferences around each test, because the
// volume is stored there and would carry over into the next one. Scenes need a frame after
// building before their components are checked, while later changes of a setting are often checked
// with no frame in between, so listeners must react at once. Screen size, touches and the
// listener's volume live outside the world, so tests that change them put them back by hand.
class ShellThemesSound : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Audio::ensureOpen();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    // Destroys the scene before the preferences are emptied, so whatever a component might store
    // on its way out is wiped as well.
    world.reset();
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }
  // The object must exist in the current world: the lookup's result is dereferenced without a
  // check, so a misspelt name crashes instead of failing an expectation.
  AudioSource* source(const char* name) { return World::current()->findObject(name)->getComponent<AudioSource>(); }
};

// Only objects that carry an AudioMute follow the switch. Music has one, Free has not, and Later
// has one but starts inactive, so it is not running when the switch goes off.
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

  // Later is inactive here, so it is picked out of the world's whole object list instead of going
  // through findObject.
  GameObject* later = nullptr;
  for (auto& o : World::current()->objects())
    if (o->name() == "Later") later = o.get();
  // This first activation comes after the switch went off. There is no change left to hear, so the
  // source ends up muted only if the current state is read on start.
  later->setActive(true);
  frames(1);
  EXPECT_TRUE(later->getComponent<AudioSource>()->mute);
  // Switched back while it was off: it reads the switch again when it returns.
  later->setActive(false);
  SaveGame::SoundONOFF(1);
  // No frame runs between this call and the check, so the switch has to be read during activation
  // itself and not in a later update.
  later->setActive(true);
  EXPECT_FALSE(later->getComponent<AudioSource>()->mute);
  EXPECT_FALSE(source("Music")->mute);
}

TEST_F(ShellThemesSound, TheIconShowsTheSwitch) {
  // Both materials use the same shader, so the comparisons below tell them apart by object
  // identity, not by content.
  auto on = std::make_shared<Material>("Unlit/Transparent");
  auto off = std::make_shared<Material>("Unlit/Transparent");
  build(R"({"objects": [{"name": "Icon", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
    {"type": "MeshRenderer"}, {"type": "SoundButtonIcon"}]}]})");
  auto* icon = World::current()->findObject("Icon")->getComponent<SoundButtonIcon>();
  // The materials are assigned before the first frame, so the icon already has both when it starts
  // and picks one.
  icon->IconON = on;
  icon->IconOFF = off;
  frames(1);
  auto* r = icon->getComponent<Renderer>();
  EXPECT_EQ(r->sharedMaterial(), on);
  // The icon must swap inside this call, since the renderer is checked without running a frame.
  SaveGame::SoundONOFF(0);
  EXPECT_EQ(r->sharedMaterial(), off);
  SaveGame::SoundONOFF(1);
  EXPECT_EQ(r->sharedMaterial(), on);
}

// A silent mono WAV of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
  test::writeMonoWav(file, seconds, [](uint32_t) { return int16_t(0); });
}

TEST_F(ShellThemesSound, TheVolumeSettingIsStoredAndReachesTheMusicAndEverySound) {
  EXPECT_EQ(SaveGame::SoundVolume(), 100);  // a fresh install plays at full volume
  build(R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "volume": 0.5, "stream": true}, {"type": "AudioMute"}]},
    {"name": "Tap", "components": [{"type": "AudioSource", "volume": 0.8}, {"type": "AudioMute"}]}
  ]})");
  frames(1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  // The setting is a whole percentage and the listener takes a fraction: 40 is stored as 40 and
  // heard as 0.4. A source's effective volume is its own volume times that, so Music gives 0.5 x
  // 0.4 = 0.2 and Tap 0.8 x 0.4 = 0.32.
  SaveGame::SoundVolume(40);
  EXPECT_EQ(Prefs::GetInt("SoundVolume"), 40);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(source("Music")->effectiveVolume(), 0.2f);
  EXPECT_FLOAT_EQ(source("Tap")->effectiveVolume(), 0.32f);
  // The switch still mutes at any volume, and turning it back keeps the volume.
  SaveGame::SoundONOFF(0);
  EXPECT_EQ(source("Tap")->effectiveVolume(), 0.0f);
  SaveGame::SoundONOFF(1);
  EXPECT_FLOAT_EQ(source("Tap")->effectiveVolume(), 0.32f);

  // The next run starts at the stored volume.
  world.reset();
  // The listener's volume outlives the world. Without this reset the 0.4 expected below could be
  // left over from the first run instead of being read from the preferences, which are
  // deliberately not cleared here.
  AudioListener::setVolume(1);
  world = std::make_unique<World>();
  build(R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "stream": true}, {"type": "AudioMute"}]}]})");
  frames(1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  // Besides checking the way back up, this leaves the listener at full volume, which TearDown does
  // not do.
  SaveGame::SoundVolume(100);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(ShellThemesSound, TheSliderSetsTheVolumeUnderTheFingerAndShowsItOnTheKnobAndTheBar) {
  // A 200 x 200 screen, 20 pixels a unit, the origin at its centre.
  Screen::setSize(200, 200);
  GameObject& cam = GameObject::create("GUICamera");
  cam.transform().setPosition({0, 0, 10});
  auto& camera = cam.addComponent<Camera>();
  camera.orthographic = true;
  // Half the visible height in units: 200 pixels over 10 units gives the 20 pixels a unit that px
  // relies on.
  camera.orthographicSize = 5;
  cam.addComponent<Commons>().GUICamera = &camera;
  // Set before the scene exists, so the slider has to read the stored level when it starts.
  SaveGame::SoundVolume(50);
  build(R"({"objects": [
    {"name": "Slider", "position": [1, 2, 0], "components": [
      {"type": "VolumeSlider", "Knob": {"ref": "knob"}, "Fill": {"ref": "fill"}, "Length": 4},
      {"type": "BoxCollider", "size": [5, 1, 0.05]}],
     "children": [{"id": "knob", "name": "Knob"}, {"id": "fill", "name": "Fill", "position": [-2, 0, 0]}]},
    {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "AudioMute"}]}
  ]})");
  Input3::touches.clear();
  frames(1);
  auto* slider = World::current()->findObject("Slider")->getComponent<VolumeSlider>();
  GameObject* knob = World::current()->findObject("Knob");
  EXPECT_FLOAT_EQ(slider->level(), 0.5f);
  // The knob's local x is (level - 0.5) x Length, so a level of 0.5 sits at 0, 0.25 at -1 and 0.75
  // at 1.
  EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 0.0f);
  // Turns world units into screen pixels around the centre: px(2.2, 3.5) is (144, 170).
  auto px = [](float x, float y) { return Vector3{100 + 20 * x, 100 + 20 * y, 0}; };
  // Replaces the whole touch list, so each simulated frame sees exactly one finger in the given
  // phase.
  auto frameWith = [&](Vector3 at, TouchPhase phase) {
    Input3::touches = {{at, phase}};
    frames(1);
  };
  int taps = 0;
  // The comparison adds 1 for a Tap cue and 0 for any other, so other cues do not disturb the
  // count.
  Connection<SoundCue> cues(SoundCues::onCue, [&](SoundCue c) { taps += c == SoundCue::Tap; });
  // Pressed at the track's left quarter, slid off it upward and past its
  // right end: the level follows the finger's x and stops at the end.
  frameWith(px(0, 2), TouchPhase::Began);  // x 1 - 1 of a 4-unit track from -1 to 3: a quarter
  EXPECT_EQ(SaveGame::SoundVolume(), 25);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f) << "heard while sliding";
  EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -1.0f);
  EXPECT_FLOAT_EQ(World::current()->findObject("Fill")->transform().localScale().x, 0.25f);
  // The collider covers y 1.5 to 2.5, so at 3.5 the finger is off it and only the earlier grab
  // keeps the slider following. The level is (2.2 + 1) / 4 = 0.8.
  frameWith(px(2.2f, 3.5f), TouchPhase::Moved);
  EXPECT_EQ(SaveGame::SoundVolume(), 80);
  // (9 + 1) / 4 would be 2.5, so the level has to be clamped to 1.
  frameWith(px(9, 3.5f), TouchPhase::Moved);
  EXPECT_EQ(SaveGame::SoundVolume(), 100);
  EXPECT_EQ(taps, 0);
  // The release frame's own position still counts: x -1 is the track's left end, so the level
  // drops from 100 to 0 here.
  frameWith(px(-1, 2), TouchPhase::Ended);
  EXPECT_EQ(SaveGame::SoundVolume(), 0);
  EXPECT_EQ(taps, 1) << "the release is heard at the new volume";
  EXPECT_FALSE(slider->grabbed());
  // A press elsewhere does not take the knob.
  frameWith(px(0, -3), TouchPhase::Began);
  frameWith(px(0, -3), TouchPhase::Ended);
  EXPECT_EQ(SaveGame::SoundVolume(), 0);
  // A setting changed elsewhere moves the knob.
  SaveGame::SoundVolume(75);
  // No frame has run since the setting changed, so the knob moves from the change itself.
  EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 1.0f);
  // Touches and screen size are shared by all tests in the process, so both are put back.
  Input3::touches.clear();
  Screen::setSize(720, 1280);
}

TEST_F(ShellThemesSound, EachCuePlaysItsSoundAndTheClayLoopFadesOutAfterTheFinger) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "sounds");
  for (const char* name : {"tap", "clay", "paint", "stamp", "sale", "coins", "mail"})
    writeWav(dir / "sounds" / (std::string(name) + ".wav"), 0.5f);
  // Cached resources are dropped before the temporary folder becomes a root, so the clip names
  // resolve to the files just written.
  Resources::clearCache();
  Resources::addRoot(dir.path());
  build(R"({"objects": [
    {"name": "Sounds", "components": [{"type": "Sounds", "Tap": {"ref": "tap"}, "Clay": {"ref": "clay"},
      "Paint": {"ref": "paint"}, "Stamp": {"ref": "stamp"}, "Sale": {"ref": "sale"}, "Coins": {"ref": "coins"},
      "Mail": {"ref": "mail"},
      "ClayVolume": 0.6, "ClayFadeSpeed": 2}],
     "children": [
      {"id": "tap", "name": "tap", "components": [{"type": "AudioSource", "clip": "sounds/tap", "playOnAwake": false}]},
      {"id": "clay", "name": "clay", "components": [{"type": "AudioSource", "clip": "sounds/clay", "playOnAwake": false}]},
      {"id": "paint", "name": "paint", "components": [{"type": "AudioSource", "clip": "sounds/paint", "playOnAwake": false}]},
      {"id": "stamp", "name": "stamp", "components": [{"type": "AudioSource", "clip": "sounds/stamp", "playOnAwake": false}]},
      {"id": "sale", "name": "sale", "components": [{"type": "AudioSource", "clip": "sounds/sale", "playOnAwake": false}]},
      {"id": "coins", "name": "coins", "components": [{"type": "AudioSource", "clip": "sounds/coins", "playOnAwake": false}]},
      {"id": "mail", "name": "mail", "components": [{"type": "AudioSource", "clip": "sounds/mail", "playOnAwake": false}]}
     ]}
  ]})");
  frames(1);
  const char* names[] = {"tap", "clay", "paint", "stamp", "sale", "coins", "mail"};
  const struct {
    SoundCue cue;
    const char* plays;
  } cases[] = {{SoundCue::Tap, "tap"},     {SoundCue::ClayTouch, "clay"}, {SoundCue::Paint, "paint"},
               {SoundCue::Stamp, "stamp"}, {SoundCue::Sale, "sale"},      {SoundCue::Coins, "coins"},
               {SoundCue::Mail, "mail"}};
  // Everything is stopped before each cue, so a sound still running from the previous case cannot
  // count. All seven sources are then checked, which also catches a cue that starts a second
  // sound.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plays);
    for (const char* n : names) source(n)->stop();
    SoundCues::raise(c.cue);
    for (const char* n : names) EXPECT_EQ(source(n)->isPlaying(), std::string(n) == c.plays) << n;
  }
  // The clay loops, swells to its volume while the finger stays, and fades
  // out and stops once it has left.
  AudioSource* clay = source("clay");
  clay->stop();
  SoundCues::raise(SoundCue::ClayTouch);
  EXPECT_TRUE(clay->loop);
  EXPECT_EQ(clay->volume, 0.0f);
  // Each frame adds 2 x 0.05 = 0.1, so ClayVolume 0.6 is reached after six frames and the other
  // four show that it goes no higher.
  frames(10, 0.05f);  // 2 a second for half a second
  EXPECT_NEAR(clay->volume, 0.6f, 1e-4f);
  // One second against a clip of half a second.
  frames(20, 0.05f);  // longer than the clip: it loops
  EXPECT_TRUE(clay->isPlaying());
  SoundCues::raise(SoundCue::ClayRelease);
  // Two steps down: 0.6 - 2 x 0.1 = 0.4, still audible and therefore still playing.
  frames(2, 0.05f);
  EXPECT_NEAR(clay->volume, 0.4f, 1e-4f);
  EXPECT_TRUE(clay->isPlaying());
  SoundCues::raise(SoundCue::ClayTouch);  // back before it faded: it swells again
  // The swell goes on from 0.4 to 0.5. Starting over from silence would give 0.1.
  frames(1, 0.05f);
  EXPECT_NEAR(clay->volume, 0.5f, 1e-4f);
  SoundCues::raise(SoundCue::ClayRelease);
  // Five frames take 0.5 down to 0, and the sixth leaves room for rounding before the stop is
  // checked.
  frames(6, 0.05f);
  EXPECT_FALSE(clay->isPlaying());

  // With the silent driver nothing was ever decoded.
  for (const char* n : names) EXPECT_FALSE(source(n)->clip->decoded()) << n;
  // A disabled Sounds hears no cue.
  AudioSource* tap = source("tap");
  // Stopped first, so a source found playing afterwards could only have been started by the cue.
  tap->stop();
  World::current()->findObject("Sounds")->getComponent<Sounds>()->setEnabled(false);
  SoundCues::raise(SoundCue::Tap);
  EXPECT_FALSE(tap->isPlaying());
  Resources::clearCache();
}

TEST_F(ShellThemesSound, LightSettingsSetsItsLightsIntensityAtStart) {
  // Lamp's own 0.5 is replaced by 1.15, which the scene never mentions and so comes from
  // LightSettings itself. Bare has no Light, and the frame must still run through.
  build(R"({"objects": [{"name": "Lamp", "components": [{"type": "Light", "intensity": 0.5}, {"type": "LightSettings"}]},
                        {"name": "Bare", "components": [{"type": "LightSettings", "intensity": 2}]}]})");
  frames(1);
  EXPECT_FLOAT_EQ(World::current()->findObject("Lamp")->getComponent<Light>()->intensity, 1.15f);
}

// The rows sit on the edges: with 2 cores, 512 MB is weak and 513 is not; a single core is weak
// even with 2048 MB. "NVIDIA Tegra 3" is not weak, so a name that merely begins with the Tegra's
// does not match.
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
