/*
 * Checks the audio layer through generated WAV files: clip loading, source playback, listener
 * volume and pause, music and streaming. Most tests run on the silent mode, where playback
 * advances only as frames are stepped, so positions and endings can be computed exactly. The
 * fixture writes its clips into a temporary folder registered as a resource root, and tests then
 * load them by path without extension. A derived fixture opens a real SDL mixer on the disk driver
 * for what silence cannot show, decoding and stream volume, and its tests skip when that driver is
 * absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio.h"
#include "support/wav_file.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

// A mono tone of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
  // The 3000 peak stays far inside the int16_t range, so the cast cannot overflow.
  test::writeMonoWav(file, seconds, [](uint32_t i) { return int16_t(3000 * std::sin(i * 0.06)); });
}

// Resource roots, the clip cache, the listener and the mixer are static state, so SetUp puts them
// in a known condition and TearDown undoes it.
class AudioTest : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::filesystem::create_directories(dir / "sounds");
    writeWav(dir / "sounds" / "knock.wav", 0.5f);
    writeWav(dir / "sounds" / "forest.wav", 2.0f);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it. It opens with the RIFF tag but has no valid chunks after it.
    std::ofstream(dir / "sounds" / "broken.wav") << "RIFF but not really";
    Resources::clearCache();
    Resources::addRoot(dir.path());
    EXPECT_EQ(Audio::open(true), Audio::Mode::Silent);
    // Another test may leave these changed; the device test, for one, ends with the listener at
    // 0.5.
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
  }
  void TearDown() override {
    // Objects go first, while the mixer is still open and the clips they refer to are still
    // registered.
    world->clear(true);
    Resources::clearCache();
    Resources::clearRoots();
    Audio::close();
    WorldTest::TearDown();
  }

  AudioSource& source(const char* clip, bool loop = false) {
    GameObject& o = GameObject::create("Speaker");
    // The object stays inactive while it is set up, because a source plays on awake by default and
    // would otherwise start before its clip and flags are set.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = Resources::load<AudioClip>(clip);
    s.loop = loop;
    s.playOnAwake = false;
    o.setActive(true);
    return s;
  }

  test::TempDir dir;
};

// An eighth of a second is exact in binary, so summed frames hit clip lengths without rounding:
// four frames are exactly the 0.5 s knock.
constexpr float kDt = 0.125f;

TEST_F(AudioTest, ClipsLoadWithTheirLengthAndBadFilesAreRefused) {
  auto knock = Resources::load<AudioClip>("sounds/knock");
  ASSERT_TRUE(knock);
  EXPECT_NEAR(knock->length(), 0.5f, 1e-3);
  EXPECT_EQ(knock->name, "knock");
  EXPECT_FALSE(Resources::load<AudioClip>("sounds/missing"));
  EXPECT_FALSE(Resources::load<AudioClip>("sounds/broken"));
  EXPECT_TRUE(log->contains("Audio clip " + (dir / "sounds" / "broken.wav").string() + ": "));
}

TEST_F(AudioTest, PlayingAdvancesInEngineTimeAndEnds) {
  AudioSource& s = source("sounds/knock");
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GE(s.channel(), 0);
  // Three frames give 0.375 s of the 0.5 s clip; the fourth reaches the end, which rewinds the
  // time to 0 and gives the channel back.
  frames(3, kDt);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.375f, 1e-3);
  frames(1, kDt);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  EXPECT_EQ(s.channel(), -1);

  AudioSource& music = source("sounds/forest", true);
  music.pitch = 2;
  music.play();
  // Nine frames are 1.125 s of engine time; pitch 2 makes that 2.25 s of clip, which wraps to
  // 0.25.
  frames(9, kDt);  // 2.25 s of a 2 s loop at double speed
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.25f, 1e-2);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndTheListenerReachTheMixer) {
  AudioSource& s = source("sounds/forest", true);
  s.play();
  s.volume = 0.5f;
  frames(1, kDt);
  // Mixer volumes run to 128, so 0.5 gives 64. The listener's change below is expected at once,
  // without a frame, and halves it to 32.
  EXPECT_EQ(Audio::channelVolume(s.channel()), 64);
  AudioListener::setVolume(0.5f);
  EXPECT_EQ(Audio::channelVolume(s.channel()), 32);
  s.mute = true;
  frames(1, kDt);
  EXPECT_EQ(Audio::channelVolume(s.channel()), 0);
  EXPECT_TRUE(s.isPlaying());  // muted sources go on playing
  AudioListener::setVolume(1);

  // A one-shot at a volume scale follows the source's mute as well.
  s.mute = false;
  s.playOneShot(Resources::load<AudioClip>("sounds/knock"), 0.4f);
  int shot = -1;
  // playOneShot is not asked for a channel, so the shot is found by its volume. 0.5 × 0.4 × 128 is
  // 25.6, which must round to 26; the source's own channel is excluded.
  for (int ch = 0; ch < 32; ++ch)
    if (ch != s.channel() && Audio::channelVolume(ch) == 26) shot = ch;  // 0.5 × 0.4 × 128
  ASSERT_GE(shot, 0);
  s.mute = true;
  frames(1, kDt);
  EXPECT_EQ(Audio::channelVolume(shot), 0);
}

TEST_F(AudioTest, PauseHoldsTheClockAndDisablingStops) {
  AudioSource& s = source("sounds/knock");
  s.play();
  frames(1, kDt);
  AudioListener::setPause(true);
  // Had the clock run on, these four frames would have taken the clip to 0.625 s, past its end, so
  // still playing at 0.125 s proves the hold.
  frames(4, kDt);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.125f, 1e-3);
  AudioListener::setPause(false);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.channel(), -1);
}

TEST_F(AudioTest, PlayOnAwakeFromSceneData) {
  auto objects = build(R"({"objects": [
      {"name": "Theme", "components": [{"type": "AudioSource", "clip": "sounds/forest", "loop": true,
                                          "volume": 0.25}]},
      {"name": "Sold", "components": [{"type": "AudioSource", "clip": "sounds/knock", "playOnAwake": false}]}]})");
  ASSERT_EQ(objects.size(), 2u);
  auto* theme = objects[0]->getComponent<AudioSource>();
  auto* sold = objects[1]->getComponent<AudioSource>();
  // Theme leaves playOnAwake out of its data and starts, which pins the default to true.
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_FLOAT_EQ(theme->volume, 0.25f);
  EXPECT_FALSE(sold->isPlaying());
  // The message starts the source by method name, without a typed call.
  objects[1]->sendMessage("Play");
  EXPECT_TRUE(sold->isPlaying());
}

TEST_F(AudioTest, MusicFadesOutInEngineTime) {
  EXPECT_FALSE(Music::play("music/none"));
  EXPECT_TRUE(log->contains("Music: music/none was not found"));
  ASSERT_TRUE(Music::play("sounds/forest", false));
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_EQ(Music::current(), "sounds/forest");
  frames(4, kDt);
  EXPECT_NEAR(Music::time(), 0.5f, 1e-3);
  Music::stop(0.5f);
  // The fade lasts 0.5 s: after three frames, 0.375 s, the track still counts as playing, and the
  // fourth ends it.
  frames(3, kDt);
  EXPECT_TRUE(Music::isPlaying());
  frames(1, kDt);
  EXPECT_FALSE(Music::isPlaying());
  ASSERT_TRUE(Music::play("sounds/forest", false));
  frames(17, kDt);  // a track that does not loop ends by itself
  EXPECT_FALSE(Music::isPlaying());
}

TEST_F(AudioTest, TheSilentDriverDecodesNothingAndStillKeepsChannels) {
  auto knock = Resources::load<AudioClip>("sounds/knock");
  ASSERT_TRUE(knock);
  EXPECT_FALSE(knock->decoded());
  AudioSource& s = source("sounds/knock");
  s.play();
  s.playOneShot(knock, 0.5f);
  EXPECT_GE(s.channel(), 0);  // the shared silence plays in its place
  EXPECT_FALSE(knock->decoded());
  // A WAV cut short plays what it has; one without samples is refused.
  std::ifstream whole(dir / "sounds" / "forest.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // Keeps the 44-byte header and 44100 bytes of 16-bit samples. That is 22050 samples, half a
  // second, so the length must come from the data present and not from the 2 s the header
  // declares.
  std::ofstream(dir / "sounds" / "cut.wav", std::ios::binary) << bytes.substr(0, 44 + 44100);
  // 36 bytes end just before the data chunk's header, so the format is readable but there are no
  // samples.
  std::ofstream(dir / "sounds" / "empty.wav", std::ios::binary) << bytes.substr(0, 36);
  auto cut = Resources::load<AudioClip>("sounds/cut");
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->length(), 0.5f, 1e-3);
  EXPECT_FALSE(Resources::load<AudioClip>("sounds/empty"));
  EXPECT_TRUE(log->contains("empty.wav: no samples"));
}

TEST_F(AudioTest, AStreamedSourceHasTheMusicStreamInsteadOfAChannel) {
  AudioSource& theme = source("sounds/forest", true);
  theme.stream = true;
  theme.play();
  EXPECT_EQ(Audio::streamingSource(), &theme);
  EXPECT_EQ(theme.channel(), -1);
  EXPECT_FALSE(theme.clip->decoded());
  // 2.5 s less one 2 s pass leaves 0.5.
  frames(20, kDt);  // 2.5 s of a 2 s loop
  EXPECT_TRUE(theme.isPlaying());
  EXPECT_NEAR(theme.time(), 0.5f, 1e-2);
  // The last streamed source to play takes it; stopping the other leaves it.
  AudioSource& kiln = source("sounds/knock");
  kiln.stream = true;
  kiln.play();
  EXPECT_EQ(Audio::streamingSource(), &kiln);
  // Only the source that holds the stream may release it, so stopping the displaced one must not
  // silence kiln.
  theme.stop();
  EXPECT_EQ(Audio::streamingSource(), &kiln);
  frames(5, kDt);  // a stream that does not loop ends with its clip
  EXPECT_FALSE(kiln.isPlaying());
  EXPECT_EQ(Audio::streamingSource(), nullptr);
  // A Music track takes the stream as well.
  theme.play();
  ASSERT_TRUE(Music::play("sounds/forest"));
  EXPECT_EQ(Audio::streamingSource(), nullptr);
}

// A real mixer device: SDL's disk driver writes what the game plays to a file.
class AudioDeviceTest : public AudioTest {
protected:
  // Repeats the base set-up instead of calling it, since AudioTest::SetUp would open the silent
  // mode. The variables must be set before Audio::open, where SDL picks its driver.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    test::WorldTest::SetUp();
    std::filesystem::create_directories(dir / "sounds");
    writeWav(dir / "sounds" / "knock.wav", 0.5f);
    writeWav(dir / "sounds" / "forest.wav", 2.0f);
    Resources::clearCache();
    Resources::addRoot(dir.path());
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    // A failed open is only recorded here; each test checks the flag and skips.
    device = Audio::open(false) == Audio::Mode::Device;
  }
  void TearDown() override {
    // Audio closes before the variables are cleared, so later tests in this process get SDL's
    // usual driver choice.
    AudioTest::TearDown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }
  bool device = false;
};

TEST_F(AudioDeviceTest, ClipsDecodeOnFirstPlayAndMusicStreamsAtTheSourcesVolume) {
  if (!device) GTEST_SKIP() << "SDL has no disk audio driver here";
  auto knock = Resources::load<AudioClip>("sounds/knock");
  ASSERT_TRUE(knock);
  EXPECT_FALSE(knock->decoded());
  AudioSource& s = source("sounds/knock");
  s.play();
  EXPECT_TRUE(knock->decoded());
  EXPECT_GE(s.channel(), 0);

  AudioSource& theme = source("sounds/forest", true);
  theme.stream = true;
  theme.volume = 0.5f;
  theme.play();
  EXPECT_FALSE(theme.clip->decoded());
  // Stream volume uses the same 128 scale: 0.5 gives 64, 0.25 gives 32, and the listener at 0.5
  // brings that to 16. With no stream it reads -1.
  EXPECT_EQ(Audio::streamVolume(), 64);
  theme.volume = 0.25f;
  frames(1, kDt);
  EXPECT_EQ(Audio::streamVolume(), 32);
  AudioListener::setVolume(0.5f);  // the listener does not undo the source's volume
  frames(1, kDt);
  EXPECT_EQ(Audio::streamVolume(), 16);
  theme.stop();
  EXPECT_EQ(Audio::streamVolume(), -1);
}

// The room's music as the build makes it: long Ogg Vorbis loops that the
// mixer streams from their files.
TEST_F(AudioDeviceTest, TheRoomsMusicIsLongOggThatStreamsFromItsFile) {
  if (!device) GTEST_SKIP() << "SDL has no disk audio driver here";
  // Needs the built assets on disk; TearDown clears this root along with the temporary one.
  Resources::addRoot(GLZ_BINARY_DIR "/assets");
  for (const char* name : {"music/workshop", "music/kiln", "music/auction"}) {
    SCOPED_TRACE(name);
    AudioSource& theme = source(name, true);
    ASSERT_TRUE(theme.clip);
    EXPECT_EQ(theme.clip->file.extension(), ".ogg");
    EXPECT_GE(theme.clip->length(), 90.0f) << "long enough not to tire";
    theme.stream = true;
    theme.volume = 0.5f;
    theme.play();
    EXPECT_EQ(Audio::streamVolume(), 64) << "the mixer opened the stream";
    frames(2, kDt);
    EXPECT_TRUE(theme.isPlaying());
    EXPECT_FALSE(theme.clip->decoded());
    // Stopping brings the stream volume back to -1, so the next track's 64 cannot be left over
    // from this one.
    theme.stop();
  }
  EXPECT_FALSE(log->contains("cannot be streamed"));
}

}  // namespace
}  // namespace glz
