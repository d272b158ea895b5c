#pragma once
// Animation clips: curves on properties of an object and its children, a
// wrap mode, and events that call a method by name at a time. Assets in JSON
// ("anims/Fade In" loads anims/Fade In.anim.json or .json); the format is in
// docs/formats.md ("Animation clips").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/curve.h"
#include "platform/anim/property.h"
#include "platform/core/message.h"

namespace glz {

class GameObject;
class Transform;

// Once: plays to the end, leaves the last values and stops (time back to 0).
// ClampForever: holds the last values and keeps playing. Loop, PingPong: repeat.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// "Once" (also "Clamp", "Default"), "Loop", "PingPong", "ClampForever"; any letter case.
bool wrapModeFromName(std::string_view name, WrapMode& out);

struct AnimationEvent {
  float time = 0;
  std::string function;  // sent to the animated object (Component::sendMessage)
  MessageArg arg;
};

struct ClipCurve {
  std::string path;  // child of the animated object, "" for the object itself
  PropertyPath property;
  AnimationCurve curve;
};

class AnimationClip {
public:
  std::string name;
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // by time, within [0, length]

  // Applies every curve at clip time t (already wrapped into [0, length]).
  void sample(Transform& root, float t) const;

  // A clip from JSON; unknown properties are dropped with a warning, other
  // faults make it fail with a reason. fallbackName names a clip without "name".
  static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string_view fallbackName,
                                                 std::string& error);
  static std::shared_ptr<AnimationClip> fromText(std::string_view text, std::string_view fallbackName,
                                                 std::string& error);

  // Rotations are set as whole Euler triples: curves of one object's
  // localEulerAngles are applied together.
  struct EulerGroup {
    std::string path;
    int curve[3] = {-1, -1, -1};
  };
  std::vector<EulerGroup> eulerGroups;
  void groupRotations();
};

}  // namespace glz
