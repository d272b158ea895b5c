/*
 * Turns JSON text into an AnimationClip and writes the clip's curve values onto a Transform tree
 * at a given time. The registered loader reads a file, fromText parses it, and fromJson validates
 * it, fills curves and events, settles the length and ends with groupRotations. sample() relies on
 * that last call: its main loop skips Euler curves and reaches them through eulerGroups, which
 * hold indices into curves. Code that changes curves afterwards has to call groupRotations again
 * before sampling.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"

namespace glz {
namespace {

// An empty path is the animated object itself. Other paths are looked up again on each call, and
// both loops in sample() skip a null result.
Transform* target(Transform& root, const std::string& path) { return path.empty() ? &root : root.find(path); }

// The JSON value's own type picks the argument's type. The integer test has to come before
// is_number(), which is true for integers too: 3 arrives as int, 3.0 as float.
bool parseArg(const nlohmann::json& j, MessageArg& out) {
  if (j.is_null()) out = std::monostate{};
  else if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) out = j.get<int>();
  else if (j.is_number()) out = j.get<float>();
  else if (j.is_string()) out = j.get<std::string>();
  else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      v[i] = j[i].get<float>();
    }
    if (j.size() == 3) out = Vector3(v[0], v[1], v[2]);
    else out = Color(v[0], v[1], v[2], v[3]);
  } else {
    return false;
  }
  return true;
}

// The clip's name from its file: "anims/Fade In.anim.json" -> "Fade In".
std::string stemOf(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  // The longer suffix goes first; otherwise "Fade In.anim.json" would become "Fade In.anim". The
  // strict size test keeps a file called just ".json" from getting an empty name.
  for (const char* ext : {".anim.json", ".json"}) {
    std::string e = ext;
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
      return name.substr(0, name.size() - e.size());
  }
  return name;
}

// Registration is a side effect of initialising this constant; nothing reads its value, hence
// maybe_unused.
[[maybe_unused]] const bool gLoaderRegistered = [] {
  Resources::registerLoader<AnimationClip>(
      {".anim.json", ".json"}, [](const std::filesystem::path& file) -> std::shared_ptr<AnimationClip> {
        std::ifstream in(file, std::ios::binary);
        // A file that can't be opened gives null without a message, while one with bad content is
        // logged with its path and the reason.
        if (!in) return nullptr;
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto clip = AnimationClip::fromText(text.str(), stemOf(file), error);
        if (!clip) Log::error("Animation clip " + file.string() + ": " + error);
        return clip;
      });
  return true;
}();

}  // namespace

// out is written only on a match, so the caller's value survives an unknown name.
bool wrapModeFromName(std::string_view name, WrapMode& out) {
  std::string s;
  for (char c : name) s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  if (s == "once" || s == "clamp" || s == "default") out = WrapMode::Once;
  else if (s == "loop") out = WrapMode::Loop;
  else if (s == "pingpong") out = WrapMode::PingPong;
  else if (s == "clampforever") out = WrapMode::ClampForever;
  else return false;
  return true;
}

void AnimationClip::sample(Transform& root, float t) const {
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    if (c.property.kind() == PropertyPath::Kind::LocalEulerAngles) continue;
    if (Transform* tr = target(root, c.path)) c.property.set(tr->gameObject(), c.curve.evaluate(t));
  }
  for (const EulerGroup& g : eulerGroups) {
    Transform* tr = target(root, g.path);
    if (!tr) continue;
    // Starts from the current angles so that axes without a curve keep theirs. A group with curve
    // {-1, 4, -1} replaces only e[1], with the value of curves[4].
    Vector3 e = tr->localEulerAngles();
    for (int axis = 0; axis < 3; ++axis)
      if (g.curve[axis] >= 0) e[axis] = curves[size_t(g.curve[axis])].curve.evaluate(t);
    tr->setLocalEulerAngles(e);
  }
}

// Rebuilds the groups from scratch, so calling it again is fine. Curves 2 and 5 on the same path,
// for axes 0 and 2, give {2, -1, 5}. If two curves share a path and an axis, the later index
// overwrites the earlier.
void AnimationClip::groupRotations() {
  eulerGroups.clear();
  for (size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].property.kind() != PropertyPath::Kind::LocalEulerAngles) continue;
    auto it = std::find_if(eulerGroups.begin(), eulerGroups.end(),
                           [&](const EulerGroup& g) { return g.path == curves[i].path; });
    if (it == eulerGroups.end()) {
      eulerGroups.push_back({curves[i].path, {-1, -1, -1}});
      it = eulerGroups.end() - 1;
    }
    it->curve[curves[i].property.axis()] = int(i);
  }
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string_view fallbackName,
                                                       std::string& error) {
  if (!j.is_object()) {
    error = "a clip is a JSON object";
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string(fallbackName);
  if (j.contains("wrap")) {
    if (!j["wrap"].is_string() || !wrapModeFromName(j["wrap"].get<std::string>(), clip->wrapMode)) {
      error = "\"wrap\" is Once, Loop, PingPong or ClampForever, not " + j["wrap"].dump();
      return nullptr;
    }
  }
  float lastKey = 0;
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) {
      error = "\"curves\" is a list";
      return nullptr;
    }
    for (const auto& c : j["curves"]) {
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        error = "every curve names its \"property\", got " + c.dump();
        return nullptr;
      }
      ClipCurve cc;
      cc.path = c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : "";
      std::string why;
      // A curve with neither "keys" nor "ease" is passed on as a null JSON value, which the curve
      // parser rejects, so the clip fails with that parser's message.
      if (!AnimationCurve::fromJson(c.contains("keys") || c.contains("ease") ? c : nlohmann::json(), cc.curve, why)) {
        error = "curve '" + c["property"].get<std::string>() + "': " + why;
        return nullptr;
      }
      // Comes after the keys are parsed, so bad keys fail the clip even when the property is
      // unknown. A curve left out here doesn't add to lastKey either.
      if (!PropertyPath::parse(c["property"].get<std::string>(), cc.property, why)) {
        Log::warning("Animation clip '" + clip->name + "': curve " + why + " left out");
        continue;
      }
      lastKey = std::max(lastKey, cc.curve.duration());
      clip->curves.push_back(std::move(cc));
    }
  }
  float lastEvent = 0;
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "\"events\" is a list";
      return nullptr;
    }
    for (const auto& e : j["events"]) {
      AnimationEvent ev;
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
          !e["function"].is_string() || e["function"].get<std::string>().empty()) {
        error = "an event is {\"time\": seconds, \"function\": name}, got " + e.dump();
        return nullptr;
      }
      ev.time = e["time"].get<float>();
      ev.function = e["function"].get<std::string>();
      // Only the lower bound can be checked here; the upper one has to wait until the length is
      // known.
      if (ev.time < 0) {
        error = "event '" + ev.function + "' has a negative time";
        return nullptr;
      }
      if (e.contains("arg") && !parseArg(e["arg"], ev.arg)) {
        error = "event '" + ev.function + "': \"arg\" is a number, text, boolean, [x, y, z] or [r, g, b, a]";
        return nullptr;
      }
      lastEvent = std::max(lastEvent, ev.time);
      clip->events.push_back(std::move(ev));
    }
  }
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0) {
      error = "\"length\" is seconds, not " + j["length"].dump();
      return nullptr;
    }
    clip->length = j["length"].get<float>();
  } else {
    // Keys ending at 1.5 and an event at 2 give a length of 2; with no curves and no events it is
    // 0.
    clip->length = std::max(lastKey, lastEvent);
  }
  for (AnimationEvent& ev : clip->events) {
    // Happens only with an explicit "length", since a derived one covers the last event. A length
    // of 1 moves an event at 1.4 to 1.
    if (ev.time > clip->length) {
      Log::warning("Animation clip '" + clip->name + "': event '" + ev.function + "' lies past the end; it runs at the end");
      ev.time = clip->length;
    }
  }
  // Sorted after the times are clamped, so the list ends up in order of the final times. The
  // stable sort keeps events with equal times in file order, those moved to the end included.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  clip->groupRotations();
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::fromText(std::string_view text, std::string_view fallbackName,
                                                       std::string& error) {
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return nullptr;
  }
  return fromJson(j, fallbackName, error);
}

}  // namespace glz
