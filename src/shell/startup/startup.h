#pragma once
// The start-up scene and the screen adaptations made at start.
//
//   Loader            on the splash: notes the orientation, loads the workshop
//                     ("Glazely") behind the splash after its first frame, gets
//                     the workshop's drawing ready while the splash shows, and
//                     uncovers the workshop 1 s after the first frame
//   LoadSceneBtn      a start button: a tap asks the host for the start
//                     advert and loads the scene it names
//   OrientationStuff  the rotation policy: phones (diagonal under 4.1
//                     inches) stay in portrait, tablets rotate freely; on a
//                     desktop the window's shape is the orientation and a
//                     window cannot be turned, so the policy is recorded
//   AutoResolutionGUI an element that follows the screen width
//   LogoTempScale     the logo at 90 % except on an iPad
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

class Camera;

inline constexpr const char* kMainSceneName = "Glazely";

class Loader : public Component {
  GLZ_COMPONENT(Loader)
public:
  // The splash shows this long after its first frame.
  static constexpr float kLoadDelay = 1.0f;
  // ... and longer, up to this, while the workshop's drawing is not ready
  // (a slow machine): a still splash beats a frozen first frame.
  static constexpr float kLongestSplash = 3.0f;
  // The workshop's pictures are decoded on a worker from the first frame;
  // on a real clock the load waits for them this long at most.
  static constexpr float kLongestPrefetch = 0.5f;
  // The share of a splash frame spent getting the workshop's drawing ready.
  static constexpr double kWarmUpSeconds = 0.03;
  bool m_bIsPortrait = false;
  Camera* SplashCamera = nullptr;  // the only camera drawing while the splash shows
  // Pictures the workshop's code loads by name (the scene's own are found in
  // its files), decoded ahead with them.
  std::vector<std::string> PrefetchPictures;

  // Loads the workshop behind the splash (at the end of this frame).
  void _load();
  // The splash goes; the workshop shows and takes the taps.
  void uncover();
  bool covering() const { return covering_; }

  void awake() override;
  void start() override;
  void update() override;

private:
  float shownAt_ = -1;  // time of the first frame
  bool loadAsked_ = false;
  bool covering_ = false;
  bool warm_ = false;
};

class LoadSceneBtn : public Component {
  GLZ_COMPONENT(LoadSceneBtn)
public:
  std::string loadScene;

  // What a click does: the start advert, then the scene.
  void OnClick();

  void awake() override;
  void update() override;

private:
  Collider* collider_ = nullptr;
  RaycastHit hit_;
  bool in_focus_ = false;
};

enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

struct OrientationPolicy {
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  ScreenOrientation orientation = ScreenOrientation::Portrait;  // the orientation to show
  bool operator==(const OrientationPolicy&) const = default;
};

class OrientationStuff : public Component {
  GLZ_COMPONENT(OrientationStuff)
public:
  static constexpr float kPhoneDiagonal = 4.1f;  // inches

  // The policy for a screen of that size and density, shown in `current`.
  static OrientationPolicy Decide(int width, int height, float dpi, ScreenOrientation current);
  // While paused nothing rotates: the orientation stays put until the resume.
  static OrientationPolicy Paused(ScreenOrientation current);
  // A window's orientation is its shape.
  static ScreenOrientation WindowOrientation(int width, int height);

  // The policy applied last (desktop windows do not rotate; it is kept here).
  static inline OrientationPolicy applied;

  void setOrientation();

  void start() override;
  void onApplicationPause(bool paused) override;
};

class AutoResolutionGUI : public Component {
  GLZ_COMPONENT(AutoResolutionGUI)
public:
  Transform* Root = nullptr;
  float StrechX = 1;
  Vector3 orginal_position{0, 0, 0};

  void UpdatePos();

  void awake() override;
  void update() override;
};

class LogoTempScale : public Component {
  GLZ_COMPONENT(LogoTempScale)
public:
  static constexpr float kScale = 0.9f;
  // What this build reports as the device's name.
  static constexpr std::string_view kDeviceName = "Linux desktop";

  static bool KeepsFullSize(std::string_view deviceName);

  void awake() override;
};

}  // namespace glz
