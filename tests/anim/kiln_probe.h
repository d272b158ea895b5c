/*
 * Gives clips fields to write and methods to call, and logs each call with its frame number so
 * tests can check order and timing together.
 */
#pragma once
// A component with animatable fields and clip-event targets.
#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/core/engine.h"

namespace glz::test {

class KilnProbe : public Component {
  GLZ_COMPONENT(KilnProbe)
public:
  float Progress = 0;
  Color Tint = Color::white();
  Vector3 Offset{0, 0, 0};
  int Count = 0;
  AnimationCurve Easing;

  // "Ready@5" = Ready ran on frame 5.
  std::vector<std::string> calls;
  std::function<void(const std::string&)> onCall;

  void Start() { note("Start"); }
  void Ready() { note("Ready"); }
  void EndBurning() { note("EndBurning"); }
  // Logged as whole hundredths, truncated: 0.5 becomes "Value=50".
  void Value(float v) { note("Value=" + std::to_string(int(v * 100))); }

private:
  void note(const std::string& what) {
    calls.push_back(what + "@" + std::to_string(Time::frameCount()));
    // The entry is stored first, so calls made from the hook are logged after it.
    if (onCall) onCall(what);
  }
};

}  // namespace glz::test
