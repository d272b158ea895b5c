#pragma once
// The start-up scene and the screen adaptations made at start.
//
//   Loader            on the splash: notes the orientation, and 1 s after the
//                     first frame loads the workshop ("Glazely") in the background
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

#include "controls/advert_port.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

inline constexpr const char* kMainSceneName = "Glazely";

class Loader : public Component {
  GLZ_COMPONENT(Loader)
public:
  static constexpr float kLoadDelay = 1.0f;
  bool m_bIsPortrait = false;

  void _load();

  void awake() override;
  void start() override;
  void update() override;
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
