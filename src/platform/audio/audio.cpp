/*
 * Drives SDL_mixer from audio sources and a single background track, while positions and playing
 * flags are counted in engine time rather than read back from the mixer. The types share one
 * AudioState: its channel table mirrors the mixer's channels by index, and its stream owner
 * decides whether a source or Music controls the mixer's one music stream. Starting a sound claims
 * a channel or the stream, AudioSource::update() then advances the playhead, refreshes volumes and
 * gives channels back. Mixer calls need an open mixer, so most entry points check the mode first
 * and still keep their own state when there is none.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace glz {
namespace {

// The table starts at 32 entries and doubles when full, 32 to 64 to 128, and stops there.
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 128;

// Who plays on each mixer channel. All changes happen on the main thread;
// the mixer's own thread only plays what it is told.
struct Channel {
  // Null marks the channel as free; takeChannel() looks at nothing else.
  AudioSource* owner = nullptr;
  bool oneShot = false;
  float scale = 1;
  float remaining = 0;  // one-shots: seconds of engine time left
};

struct AudioState {
  Audio::Mode mode = Audio::Mode::Closed;
  std::vector<Channel> channels;
  // Raw pointers, not owners: the AudioClip constructor adds itself and the destructor removes
  // itself.
  std::vector<AudioClip*> clips;  // alive, so closing can free their samples
  float listenerVolume = 1;
  bool paused = false;
  bool warnedChannels = false;
  // Music.
  Mix_Music* music = nullptr;
  std::string musicPath;
  bool musicPlaying = false;
  bool musicLoop = true;
  float musicVolume = 1;
  // Engine time when the track began; Music::time() and isPlaying() are computed from it.
  double musicStart = 0;
  double musicDuration = -1;  // unknown
  double musicStopAt = -1;    // a fade-out ends it
  // The streamed source's track (kept open for the next play of the same file).
  Mix_Music* stream = nullptr;
  std::filesystem::path streamFile;
  // While set, the mixer's music volume belongs to this source and applyMusicVolume() leaves it
  // alone.
  const AudioSource* streamOwner = nullptr;
  // What clips play with the silent driver.
  Mix_Chunk* silence = nullptr;
};

// Never destroyed: clips cached by the resources (and by components of
// objects that outlive the frame loop) are destroyed at exit after any
// function-local static would be, and their destructors still look here.
AudioState& state() {
  static AudioState* s = new AudioState;
  return *s;
}

// Closed and Unavailable both mean there is no mixer to call.
bool mixerOpen() {
  Audio::Mode m = state().mode;
  return m == Audio::Mode::Device || m == Audio::Mode::Silent;
}

// Maps 0..1 to the mixer's 0..128 and clamps first, so 0.5 gives 64 and 1.7 gives 128.
int toMixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void applyMusicVolume() {
  if (mixerOpen() && !state().streamOwner) Mix_VolumeMusic(toMixVolume(state().musicVolume * state().listenerVolume));
}

// The one-shot scale is applied after effectiveVolume() has clamped the source's volume, so a
// scale above 1 can lift a quiet source: volume 0.25 with scale 2 gives 0.5, or 64 in the mixer. A
// channel without an owner yields 0.
float channelVolume(const Channel& c) {
  return c.owner ? c.owner->effectiveVolume() * (c.oneShot ? c.scale : 1.0f) : 0.0f;
}

void applyChannel(int index) {
  if (!mixerOpen() || index < 0 || index >= int(state().channels.size())) return;
  Mix_Volume(index, toMixVolume(channelVolume(state().channels[size_t(index)])));
}

// A free channel (more are made when all are busy); -1 when none can be had.
int takeChannel(AudioSource* owner, bool oneShot, float scale) {
  AudioState& s = state();
  for (size_t i = 0; i < s.channels.size(); ++i) {
    if (s.channels[i].owner) continue;
    s.channels[i] = {owner, oneShot, scale, 0};
    return int(i);
  }
  if (int(s.channels.size()) >= kMaxChannels) {
    if (!s.warnedChannels) Log::warning("Audio: every mixer channel is busy; a sound is skipped");
    s.warnedChannels = true;
    return -1;
  }
  // The old size is the index of the first new entry: growing from 32 to 64 hands out channel 32.
  // The table and the mixer must be resized together, because a table index is used directly as a
  // mixer channel number.
  size_t index = s.channels.size();
  s.channels.resize(std::min(s.channels.size() * 2, size_t(kMaxChannels)));
  Mix_AllocateChannels(int(s.channels.size()));
  s.channels[index] = {owner, oneShot, scale, 0};
  return int(index);
}

// The owner check makes a stale index harmless, since a channel that has passed to another source
// is left alone. With halt false the entry is freed but the mixer plays out what it still has.
void releaseChannel(int index, const AudioSource* owner, bool halt) {
  AudioState& s = state();
  if (index < 0 || index >= int(s.channels.size()) || s.channels[size_t(index)].owner != owner) return;
  if (halt && mixerOpen()) Mix_HaltChannel(index);
  s.channels[size_t(index)] = {};
}

bool startMixer(bool silent) {
  // SDL picks its driver while the audio subsystem starts, so the hint has to be set before that.
  if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undo the subsystem start, so that a second attempt with the silent driver initialises from
    // scratch.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  return true;
}

// ------------------------------------------- clip lengths, without decoding

uint32_t readLittle(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  // Goes from the last byte to the first, as the last is the most significant: 44 AC 00 00 (hex)
  // becomes 0xAC44, or 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A WAV file's length from its "fmt " and "data" chunks; false with the reason.
bool wavSeconds(const std::filesystem::path& file, float& seconds, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  // The real size is needed to limit the data chunk's claimed size; reading then resumes at byte
  // 12, just after the RIFF header.
  in.seekg(0, std::ios::end);
  const auto fileSize = uint64_t(in.tellg());
  in.seekg(12);
  uint32_t byteRate = 0;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const uint32_t size = readLittle(head + 4, 4);
    const auto at = uint64_t(in.tellg());
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      // Bytes 8 to 11 of the format chunk hold the average bytes per second, which is enough to
      // turn a data size into a length.
      byteRate = readLittle(fmt + 8, 4);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // Samples ahead of any format chunk cannot be measured, so this ends in the "no sample
      // format" error.
      if (byteRate == 0) break;
      // A file cut short plays what it has.
      const uint64_t bytes = std::min<uint64_t>(size, fileSize > at ? fileSize - at : 0);
      // For 16-bit stereo at 44100 Hz the rate is 176400, so 352800 bytes last 2 seconds.
      seconds = float(double(bytes) / double(byteRate));
      return true;
    }
    in.clear();
    // Chunks are padded to an even size: one of 5 bytes is followed by the next after 6. Seeking
    // from the chunk's start also skips whatever part of a format chunk was not read.
    in.seekg(std::streamoff(at + size + (size & 1)));
  }
  error = byteRate == 0 ? "no sample format" : "no samples";
  return false;
}

// A moment of silence in the mixer's format, played in place of every clip
// by the silent driver so that channels, volumes and lengths behave the same.
Mix_Chunk* silence() {
  AudioState& s = state();
  if (!s.silence) {
    // Mix_QuickLoad_RAW refers to this buffer without copying it, so the buffer has to outlive the
    // chunk; hence static.
    static std::vector<Uint8> zeros(4096, 0);
    s.silence = Mix_QuickLoad_RAW(zeros.data(), Uint32(zeros.size()));
  }
  return s.silence;
}

void releaseSilence() {
  AudioState& s = state();
  if (s.silence) Mix_FreeChunk(s.silence);
  s.silence = nullptr;
}

// ---------------------------------------------------- the streamed source

void applyStreamVolume(const AudioSource& source) {
  if (state().mode == Audio::Mode::Device) Mix_VolumeMusic(toMixVolume(source.effectiveVolume()));
}

// The source takes the mixer's music stream; only a sound device opens the file.
void startStream(const AudioSource& source) {
  AudioState& s = state();
  // Ownership is recorded before the device check, so streamingSource() answers the same with the
  // silent driver.
  s.streamOwner = &source;
  s.musicPlaying = false;  // one music at a time: a Music track gives way
  if (s.mode != Audio::Mode::Device || !source.clip || source.clip->file.empty()) return;
  // Replaying the same file reuses the open stream; another file needs the old one halted and
  // freed first.
  if (s.stream && s.streamFile != source.clip->file) {
    Mix_HaltMusic();
    Mix_FreeMusic(s.stream);
    s.stream = nullptr;
  }
  if (!s.stream) {
    s.streamFile = source.clip->file;
    s.stream = Mix_LoadMUS(s.streamFile.string().c_str());
    if (!s.stream) {
      Log::error("Audio clip " + s.streamFile.string() + " cannot be streamed: " + Mix_GetError());
      return;
    }
  }
  applyStreamVolume(source);
  // For music a count of 1 plays once, unlike Mix_PlayChannel, where 0 does.
  Mix_PlayMusic(s.stream, source.loop ? -1 : 1);
  if (s.paused) Mix_PauseMusic();
}

void stopStream(const AudioSource& source, bool halt) {
  AudioState& s = state();
  // A source that has lost the stream must not halt its successor's sound. The file stays open in
  // s.stream for a later play.
  if (s.streamOwner != &source) return;
  if (halt && s.mode == Audio::Mode::Device) Mix_HaltMusic();
  s.streamOwner = nullptr;
}

void releaseStream() {
  AudioState& s = state();
  if (s.stream) {
    Mix_HaltMusic();
    Mix_FreeMusic(s.stream);
  }
  s.stream = nullptr;
  s.streamFile.clear();
  s.streamOwner = nullptr;
}

// Registers the loader for sound assets.
[[maybe_unused]] const bool gLoaderRegistered = [] {
  // Runs during static initialisation, so .wav and .ogg assets have a loader without any explicit
  // setup call.
  Resources::registerLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::filesystem::path& file) { return AudioClip::load(file); });
  return true;
}();

}  // namespace

// ------------------------------------------------------------------ Audio

Audio::Mode Audio::open(bool silent) {
  AudioState& s = state();
  // An open mixer is kept as it is, whatever silent says; after Unavailable a new call tries
  // again.
  if (mixerOpen()) return s.mode;
  if (!silent && startMixer(false)) {
    s.mode = Mode::Device;
  } else {
    // Read the error now, because the second startMixer() may replace it.
    std::string why = silent ? "" : SDL_GetError();
    if (startMixer(true)) {
      s.mode = Mode::Silent;
      if (silent) Log::info("Audio: silent (headless run)");
      else Log::warning("Audio: no sound device could be opened (" + why + "); the game runs without sound");
    } else {
      s.mode = Mode::Unavailable;
      Log::warning(std::string("Audio: the mixer could not be started (") + SDL_GetError() +
                   "); the game runs without sound");
    }
  }
  if (mixerOpen()) {
    s.channels.assign(kFirstChannels, Channel{});
    Mix_AllocateChannels(kFirstChannels);
    applyMusicVolume();
  }
  return s.mode;
}

void Audio::ensureOpen() {
  // Unavailable is not retried here, so a failed start does not repeat its warning with each clip
  // loaded.
  if (state().mode == Mode::Closed) open(true);
}

void Audio::close() {
  AudioState& s = state();
  if (!mixerOpen()) {
    s.mode = Mode::Closed;
    return;
  }
  // Playback stops first, then streams and samples are freed, and the mixer closes last, since
  // freeing needs it open.
  Mix_HaltChannel(-1);
  releaseStream();
  releaseSilence();
  Mix_HaltMusic();
  if (s.music) Mix_FreeMusic(s.music);
  s.music = nullptr;
  s.musicPlaying = false;
  for (AudioClip* c : s.clips) {
    if (c->chunk_) Mix_FreeChunk(c->chunk_);
    // Cleared so the clip's destructor does not free it again and chunk() decodes anew after a
    // reopening.
    c->chunk_ = nullptr;
  }
  // Sources keep their state; they simply have no channel now.
  for (Channel& c : s.channels)
    if (c.owner && !c.oneShot) c.owner->channel_ = -1;
  s.channels.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Drops the forced silent driver, so a later open(false) can look for a real device.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  s.mode = Mode::Closed;
}

Audio::Mode Audio::mode() { return state().mode; }

const AudioSource* Audio::streamingSource() { return state().streamOwner; }

int Audio::streamVolume() {
  AudioState& s = state();
  return s.mode == Mode::Device && s.streamOwner && s.stream ? Mix_VolumeMusic(-1) : -1;
}

int Audio::channelVolume(int channel) {
  if (!mixerOpen() || channel < 0 || channel >= int(state().channels.size())) return -1;
  // A volume of -1 asks for the current value without changing it.
  return Mix_Volume(channel, -1);
}

// -------------------------------------------------------------- AudioClip

AudioClip::AudioClip() { state().clips.push_back(this); }

AudioClip::~AudioClip() {
  auto& v = state().clips;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (chunk_ && mixerOpen()) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || !mixerOpen()) return chunk_;
  // The shared silence is not stored in chunk_, otherwise the clip's destructor would free a chunk
  // it does not own and decoded() would be true.
  if (state().mode == Audio::Mode::Silent) return silence();
  if (file.empty() || loadFailed_) return nullptr;
  chunk_ = Mix_LoadWAV(file.string().c_str());
  if (!chunk_) {
    loadFailed_ = true;
    Log::error("Audio clip " + file.string() + ": " + Mix_GetError());
  }
  return chunk_;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
  // Formats other than WAV are measured by the mixer, so one has to be running before the probe
  // below.
  Audio::ensureOpen();
  auto clip = std::make_shared<AudioClip>();
  clip->file = file;
  clip->name = file.stem().string();
  std::string error;
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".wav") {
    if (!wavSeconds(file, clip->length_, error)) {
      Log::error("Audio clip " + file.string() + ": " + error);
      return nullptr;
    }
    return clip;
  }
  if (!mixerOpen()) return clip;  // no mixer at all: a clip of no length
  // Other formats: the decoder reads the header and the length, no samples.
  Mix_Music* probe = Mix_LoadMUS(file.string().c_str());
  if (!probe) {
    Log::error("Audio clip " + file.string() + ": " + Mix_GetError());
    return nullptr;
  }
  // An unknown duration is reported as negative and becomes length 0.
  clip->length_ = float(std::max(Mix_MusicDuration(probe), 0.0));
  Mix_FreeMusic(probe);
  return clip;
}

// ------------------------------------------------------------ AudioSource

float AudioSource::effectiveVolume() const {
  // Volume 0.8 under a listener volume of 0.5 gives 0.4; mute wins over both.
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * state().listenerVolume;
}

void AudioSource::play() {
  if (!clip) return;
  time_ = 0;
  // Set before any mixer check, so the source counts as playing even when no sound can be made.
  playing_ = true;
  startFrame_ = Time::frameCount();
  if (stream) {
    startStream(*this);
    return;
  }
  if (!mixerOpen()) return;
  Mix_Chunk* chunk = clip->chunk();
  if (!chunk) return;
  // A source that still holds a channel restarts on it instead of taking a second one.
  if (channel_ < 0) channel_ = takeChannel(this, false, 1);
  if (channel_ < 0) return;
  applyChannel(channel_);
  Mix_PlayChannel(channel_, chunk, loop ? -1 : 0);
  // A newly started channel is not covered by an earlier Mix_Pause(-1), so it has to be paused
  // itself.
  if (state().paused) Mix_Pause(channel_);
}

// Ends the clip or stream but not the one-shots, which run on until their time is up or the source
// is disabled.
void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
  stopStream(*this, true);
  if (channel_ >= 0) releaseChannel(channel_, this, true);
  channel_ = -1;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !mixerOpen() || !isActiveAndEnabled()) return;
  Mix_Chunk* chunk = oneShot->chunk();
  if (!chunk) return;
  int ch = takeChannel(this, true, std::max(volumeScale, 0.0f));
  if (ch < 0) return;
  // takeChannel() leaves this at 0, so the length must be filled in before update() starts
  // counting it down.
  state().channels[size_t(ch)].remaining = oneShot->length();
  applyChannel(ch);
  Mix_PlayChannel(ch, chunk, 0);
  if (state().paused) Mix_Pause(ch);
}

void AudioSource::onEnable() {
  // Enabling the source again starts the clip from the beginning, because onDisable() has stopped
  // it.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
  AudioState& s = state();
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].owner == this) releaseChannel(int(i), this, true);
}

void AudioSource::update() {
  AudioState& s = state();
  float dt = s.paused ? 0.0f : Time::deltaTime();
  // The frame in which play() was called adds no time, so the playhead is still 0 at the end of
  // it.
  if (playing_ && Time::frameCount() != startFrame_) {
    // A 3 second clip at pitch 2 ends after 1.5 seconds of engine time; a negative pitch holds the
    // playhead still.
    time_ += dt * std::max(pitch, 0.0f);
    float len = clip ? clip->length() : 0;
    if (loop && len > 0) {
      // Keeps the overshoot: 2.1 in a 2 second clip becomes 0.1. A looping clip of length 0 goes
      // to the branch below and ends.
      time_ = std::fmod(time_, len);
    } else if (time_ >= len) {
      // Ended: the mixer finishes the last samples by itself.
      playing_ = false;
      time_ = 0;
      if (channel_ >= 0) releaseChannel(channel_, this, false);
      channel_ = -1;
      stopStream(*this, false);
    }
  }
  if (s.streamOwner == this) applyStreamVolume(*this);
  for (size_t i = 0; i < s.channels.size(); ++i) {
    Channel& c = s.channels[i];
    if (c.owner != this) continue;
    if (c.oneShot) {
      c.remaining -= dt;
      if (c.remaining <= 0) {
        releaseChannel(int(i), this, false);
        // Skips applyChannel(), which would set the now ownerless channel to volume 0 and cut off
        // the last samples.
        continue;
      }
    }
    applyChannel(int(i));  // volume and mute follow the fields
  }
}

// ---------------------------------------------------------- AudioListener

float AudioListener::volume() { return state().listenerVolume; }

void AudioListener::setVolume(float v) {
  AudioState& s = state();
  s.listenerVolume = std::clamp(v, 0.0f, 1.0f);
  // Channels change at once; a streaming source picks up the new volume in its next update().
  for (size_t i = 0; i < s.channels.size(); ++i) applyChannel(int(i));
  applyMusicVolume();
}

bool AudioListener::pause() { return state().paused; }

void AudioListener::setPause(bool paused) {
  AudioState& s = state();
  if (s.paused == paused) return;
  // Kept even without a mixer, because update() stops the playhead by it and later starts check
  // it.
  s.paused = paused;
  if (!mixerOpen()) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// ------------------------------------------------------------------ Music

bool Music::play(std::string_view path, bool loop, float fadeInSeconds) {
  AudioState& s = state();
  auto file = Resources::findFile(path, {".ogg", ".wav"});
  if (!file) {
    Log::warning("Music: " + std::string(path) + " was not found");
    return false;
  }
  Audio::ensureOpen();
  // The former owner's stop() will now find it is not the owner and leave this track alone.
  s.streamOwner = nullptr;  // the track takes the music stream
  if (mixerOpen()) {
    Mix_HaltMusic();
    if (s.music) Mix_FreeMusic(s.music);
    s.music = Mix_LoadMUS(file->string().c_str());
    if (!s.music) {
      Log::error("Music: " + file->string() + ": " + Mix_GetError());
      return false;
    }
    // The stream may still have the volume of a source that used it, so set ours before the first
    // sample.
    applyMusicVolume();
    int loops = loop ? -1 : 1;
    int ms = int(std::max(fadeInSeconds, 0.0f) * 1000);
    if (ms > 0) Mix_FadeInMusic(s.music, loops, ms);
    else Mix_PlayMusic(s.music, loops);
    if (s.paused) Mix_PauseMusic();
    s.musicDuration = Mix_MusicDuration(s.music);
  } else {
    s.musicDuration = -1;
  }
  s.musicPath = std::string(path);
  s.musicPlaying = true;
  s.musicLoop = loop;
  s.musicStart = Time::time();
  s.musicStopAt = -1;
  return true;
}

void Music::stop(float fadeOutSeconds) {
  AudioState& s = state();
  // Also protects a streaming source: startStream() cleared musicPlaying, so this returns before
  // halting a stream that is no longer the track's.
  if (!isPlaying()) return;
  if (fadeOutSeconds > 0) {
    if (mixerOpen()) Mix_FadeOutMusic(int(fadeOutSeconds * 1000));
    // During a fade the track still counts as playing: a 2 second fade begun at 10 ends at 12.
    s.musicStopAt = double(Time::time()) + fadeOutSeconds;
  } else {
    if (mixerOpen()) Mix_HaltMusic();
    s.musicPlaying = false;
  }
}

// Nothing updates the music each frame, so the end is noticed here, when asked. A track that does
// not loop and has no known duration keeps playing until stopped.
bool Music::isPlaying() {
  AudioState& s = state();
  if (!s.musicPlaying) return false;
  double now = Time::time();
  if (s.musicStopAt >= 0 && now >= s.musicStopAt) s.musicPlaying = false;
  if (!s.musicLoop && s.musicDuration > 0 && now - s.musicStart >= s.musicDuration) s.musicPlaying = false;
  return s.musicPlaying;
}

float Music::time() {
  AudioState& s = state();
  if (!isPlaying()) return 0;
  double t = Time::time() - s.musicStart;
  // 65 seconds into a looping 30 second track reads as 5.
  if (s.musicLoop && s.musicDuration > 0) t = std::fmod(t, s.musicDuration);
  return float(t);
}

float Music::volume() { return state().musicVolume; }

void Music::setVolume(float v) {
  state().musicVolume = std::clamp(v, 0.0f, 1.0f);
  applyMusicVolume();
}

// The path as given to play(), without the extension found for it; it remains after the track
// stops.
const std::string& Music::current() { return state().musicPath; }

// ----------------------------------------------------------- registration

GLZ_REGISTER(AudioSource, Component) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("loop", &AudioSource::loop);
  t.field("mute", &AudioSource::mute);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("stream", &AudioSource::stream);
  t.method("Play", &AudioSource::play);
  t.method("Stop", &AudioSource::stop);
}

// No fields to register, since volume and pause are global and live in AudioState.
GLZ_REGISTER(AudioListener, Component) {}

}  // namespace glz
