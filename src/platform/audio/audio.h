#pragma once
// Sound: clips played by audio sources, one music track, and the listener's
// global volume and pause. SDL2_mixer does the mixing. Headless runs, and
// machines where no sound device opens, use SDL's silent driver; the state the
// game reads (isPlaying, time, volumes) is kept in engine time either way, so
// it behaves the same with or without sound.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

struct Mix_Chunk;

namespace glz {

// A sound asset (".wav", ".ogg"): "sounds/knock" loads sounds/knock.wav.
// Loading reads only the file's header (its length); the samples are decoded
// when the clip first plays on a sound device, and never with the silent
// driver, which plays a shared moment of silence in their place.
class AudioClip {
public:
  AudioClip();
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;
  std::filesystem::path file;
  float length() const { return length_; }  // seconds

  // The mixer's copy of the samples, decoded on first use (again after the
  // device reopens); the shared silence with the silent driver.
  Mix_Chunk* chunk();
  // Whether the samples are decoded in memory now.
  bool decoded() const { return chunk_ != nullptr; }
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);

private:
  friend class Audio;
  Mix_Chunk* chunk_ = nullptr;
  float length_ = 0;
  bool loadFailed_ = false;  // said once, not tried every play
};

class AudioSource : public Component {
  GLZ_COMPONENT(AudioSource)
public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;  // speeds the playhead; the mixer plays at the normal pitch
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  // Long tracks (the room's music): played from the file as they go, through
  // the mixer's one music stream, instead of decoded whole. The last streamed
  // source to play has the stream.
  bool stream = false;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  // Another clip over this one, at volume × volumeScale; it obeys mute and
  // volume and ends by itself (isPlaying does not count it).
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  // The mixer channel of the clip (-1 without sound or when streamed) and
  // the volume it gets.
  int channel() const { return channel_; }
  float effectiveVolume() const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  friend class Audio;
  bool playing_ = false;
  float time_ = 0;
  int64_t startFrame_ = -1;
  int channel_ = -1;
};

// Scenes may carry one; the volume and pause are global.
class AudioListener : public Component {
  GLZ_COMPONENT(AudioListener)
public:
  static float volume();
  static void setVolume(float volume);  // 0..1, every sound and the music
  static bool pause();
  static void setPause(bool paused);
};

// One background track, streamed.
class Music {
public:
  // A resource path ("music/forest" finds music/forest.ogg); false when missing.
  static bool play(std::string_view path, bool loop = true, float fadeInSeconds = 0);
  static void stop(float fadeOutSeconds = 0);
  static bool isPlaying();
  static float time();
  static float volume();
  static void setVolume(float volume);
  static const std::string& current();
};

class Audio {
public:
  enum class Mode { Closed, Device, Silent, Unavailable };

  // Opens the sound device, or SDL's silent driver when silent is asked for or
  // no device opens (one log line says so). Never fails the program.
  static Mode open(bool silent);
  static void close();
  static Mode mode();
  // Opens the silent driver if nothing is open yet (clips loaded in tests).
  static void ensureOpen();

  // A mixer channel's volume, 0..128 (-1 without sound); for tests and the console.
  static int channelVolume(int channel);
  // The streamed source playing now (null when none), and the stream's
  // volume 0..128 (-1 when nothing streams on a device); for tests.
  static const AudioSource* streamingSource();
  static int streamVolume();
};

}  // namespace glz
