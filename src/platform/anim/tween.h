#pragma once
// Tweens: a float or a colour of an object moved to a target over a duration
// with an ease, in engine time (Time::deltaTime), advanced with the clips.
// Properties are named as in clips (PropertyPath): "Burn.Progress",
// "localPosition.y", "material._Color" (a colour: its .r .g .b .a).
// A new tween of the same property of the same object replaces the old one
// (whose completion callback then never runs). Tweens pause while the object
// is inactive and vanish with it.
#include <functional>
#include <string_view>

#include "platform/anim/ease.h"
#include "platform/core/types.h"

namespace glz {

class GameObject;

class Tween {
public:
  using Done = std::function<void()>;

  // From the property's current value; 0 (and a warning) when the property is unknown.
  static int value(GameObject& object, std::string_view property, float to, float duration,
                   Ease ease = Ease::Linear, Done onComplete = {});
  static int value(GameObject& object, std::string_view property, float from, float to, float duration,
                   Ease ease = Ease::Linear, Done onComplete = {});
  static int color(GameObject& object, std::string_view property, Color to, float duration,
                   Ease ease = Ease::Linear, Done onComplete = {});
  // Any value: apply(v) gets the eased value every frame.
  static int custom(GameObject& object, float from, float to, float duration, Ease ease,
                    std::function<void(float)> apply, Done onComplete = {});

  // Stops a tween where it is, without its callback.
  static void cancel(int id);
  static void cancelAll(GameObject& object);
  static bool isRunning(int id);
  static int runningCount(const GameObject& object);
};

}  // namespace glz
