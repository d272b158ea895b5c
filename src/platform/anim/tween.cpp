/*
 * Moves floats and colours over time, keeping the running tweens in a component on the tweened
 * object. value() and color() resolve the property into paths, note start and target and hand the
 * item to the object's runner; custom() uses a callback instead of paths. The runner's animate()
 * advances its items and writes the eased values. Cancelling or replacing only marks an item
 * finished, and marked items are removed at the end of an animate() pass.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/property.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace glz {

class TweenRunner;

namespace {

// Ids start at 1, so 0 is free to mean that no tween was started.
int gNextId = 1;
// An id does not tell its object, so cancel() and isRunning() search this list of live runners.
std::vector<TweenRunner*>& runners() {
  static std::vector<TweenRunner*> r;
  return r;
}

struct TweenItem {
  int id = 0;
  std::string key;  // the property text, for replacing
  std::array<PropertyPath, 4> paths;
  int channels = 0;  // 0: custom
  std::array<float, 4> from{}, to{};
  std::function<void(float)> apply;
  float duration = 0, elapsed = 0;
  Ease ease = Ease::Linear;
  Tween::Done done;
  bool finished = false;
};

}  // namespace

// Holds the tweens of its object; added the first time the object is tweened.
class TweenRunner : public Component, public Animated {
  GLZ_COMPONENT(TweenRunner)
public:
  std::vector<TweenItem> items;

  TweenRunner() { runners().push_back(this); }
  ~TweenRunner() override { runners().erase(std::remove(runners().begin(), runners().end(), this), runners().end()); }

  void onEnable() override { joinAnimate(); }
  void onDisable() override { leaveAnimate(); }

  void animate(float dt) override {
    // Elapsed stays put while inactive, so a tween later goes on from where it was.
    if (!isActiveAndEnabled()) return;
    // Index loop: a callback may start or cancel tweens here.
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].finished) continue;
      items[i].elapsed += dt;
      // A duration of 0 or less gives t = 1, which avoids the division and ends the tween in its
      // first step. Otherwise 1 s into 4 s gives 0.25; if ease() returns 0.25 for that, a tween
      // from 2 to 10 writes 2 + 8 * 0.25 = 4.
      float t = items[i].duration > 0 ? std::min(items[i].elapsed / items[i].duration, 1.0f) : 1.0f;
      float k = ease(items[i].ease, t);
      if (items[i].channels == 0) {
        if (items[i].apply) items[i].apply(items[i].from[0] + (items[i].to[0] - items[i].from[0]) * k);
      } else {
        for (int c = 0; c < items[i].channels; ++c)
          items[i].paths[size_t(c)].set(gameObject(),
                                        items[i].from[size_t(c)] + (items[i].to[size_t(c)] - items[i].from[size_t(c)]) * k);
      }
      if (t >= 1) {
        items[i].finished = true;
        // Moved out first, because the callback may add a tween to this runner, and growing items
        // would move the function while it runs.
        Tween::Done done = std::move(items[i].done);
        if (done) done();
      }
    }
    items.erase(std::remove_if(items.begin(), items.end(), [](const TweenItem& it) { return it.finished; }),
                items.end());
  }

  int add(TweenItem item) {
    // Replacement goes by the exact property text; custom tweens have an empty key and never
    // replace one another. The old item is only marked, as animate() may be looping over items.
    for (TweenItem& it : items)
      if (!it.key.empty() && it.key == item.key) it.finished = true;  // replaced
    item.id = gNextId++;
    items.push_back(std::move(item));
    return items.back().id;
  }
};

GLZ_REGISTER(TweenRunner, Component) {}

namespace {

TweenRunner& runnerOf(GameObject& object) {
  if (auto* r = object.getComponent<TweenRunner>()) return *r;
  return object.addComponent<TweenRunner>();
}

// Visits every runner; stops when f returns true.
template <class F>
bool forRunners(F&& f) {
  for (TweenRunner* r : runners())
    if (f(*r)) return true;
  return false;
}

bool parsePaths(GameObject& object, std::string_view property, int channels, TweenItem& item) {
  static const char* const kChannels[] = {".r", ".g", ".b", ".a"};
  for (int c = 0; c < channels; ++c) {
    std::string text(property);
    // A colour "Light.color" becomes "Light.color.r" to "Light.color.a"; a single float keeps its
    // text.
    if (channels > 1) text += kChannels[c];
    std::string error;
    if (!PropertyPath::parse(text, item.paths[size_t(c)], error)) {
      Log::warning("Tween on '" + object.name() + "': " + error);
      return false;
    }
  }
  item.channels = channels;
  item.key = std::string(property);
  return true;
}

}  // namespace

int Tween::value(GameObject& object, std::string_view property, float to, float duration, Ease e, Done onComplete) {
  TweenItem item;
  if (!parsePaths(object, property, 1, item)) return 0;
  float from = to;
  // The start is the value at the moment of the call. A failed read means this object lacks the
  // property, though its name parsed.
  if (!item.paths[0].get(object, from)) {
    Log::warning("Tween on '" + object.name() + "': '" + std::string(property) + "' is not there");
    return 0;
  }
  item.from[0] = from;
  item.to[0] = to;
  item.duration = duration;
  item.ease = e;
  item.done = std::move(onComplete);
  return runnerOf(object).add(std::move(item));
}

int Tween::value(GameObject& object, std::string_view property, float from, float to, float duration, Ease e,
                 Done onComplete) {
  TweenItem item;
  if (!parsePaths(object, property, 1, item)) return 0;
  // Written now, so the object shows the start value before the first animate().
  item.paths[0].set(object, from);
  item.from[0] = from;
  item.to[0] = to;
  item.duration = duration;
  item.ease = e;
  item.done = std::move(onComplete);
  return runnerOf(object).add(std::move(item));
}

int Tween::color(GameObject& object, std::string_view property, Color to, float duration, Ease e, Done onComplete) {
  TweenItem item;
  if (!parsePaths(object, property, 4, item)) return 0;
  for (size_t c = 0; c < 4; ++c) {
    if (!item.paths[c].get(object, item.from[c])) {
      Log::warning("Tween on '" + object.name() + "': '" + std::string(property) + "' is not there");
      return 0;
    }
    item.to[c] = to.data()[c];
  }
  item.duration = duration;
  item.ease = e;
  item.done = std::move(onComplete);
  return runnerOf(object).add(std::move(item));
}

int Tween::custom(GameObject& object, float from, float to, float duration, Ease e, std::function<void(float)> apply,
                  Done onComplete) {
  TweenItem item;
  item.from[0] = from;
  item.to[0] = to;
  item.apply = std::move(apply);
  item.duration = duration;
  item.ease = e;
  item.done = std::move(onComplete);
  if (item.apply) item.apply(from);
  return runnerOf(object).add(std::move(item));
}

void Tween::cancel(int id) {
  forRunners([id](TweenRunner& r) {
    for (TweenItem& it : r.items)
      if (it.id == id && !it.finished) {
        it.finished = true;
        // Cleared in case this runs from the tween's own apply: animate() would otherwise still
        // call it when t has reached 1.
        it.done = nullptr;
        return true;
      }
    return false;
  });
}

void Tween::cancelAll(GameObject& object) {
  if (auto* r = object.getComponent<TweenRunner>())
    for (TweenItem& it : r->items) {
      it.finished = true;
      it.done = nullptr;
    }
}

bool Tween::isRunning(int id) {
  return id != 0 && forRunners([id](TweenRunner& r) {
           for (const TweenItem& it : r.items)
             if (it.id == id && !it.finished) return true;
           return false;
         });
}

int Tween::runningCount(const GameObject& object) {
  int n = 0;
  if (auto* r = object.getComponent<TweenRunner>())
    for (const TweenItem& it : r->items) n += it.finished ? 0 : 1;
  return n;
}

}  // namespace glz
