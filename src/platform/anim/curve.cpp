/*
 * Evaluates a curve at a time and builds curves from JSON. A curve is either an ease function or a
 * list of keys; when useEase_ is set, keys and wrap modes play no part. For keys, evaluate() wraps
 * the time into their range, finds the segment by binary search and blends its two ends. The
 * search needs keys in ascending time, which fromJson ensures by sorting before it calls
 * setTangents; keys filled in by other code must already be in order.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace glz {
namespace {

// As a tangent, this marks a stepped segment, which evaluate() picks out before it does any
// arithmetic with tangents.
constexpr float kInf = std::numeric_limits<float>::infinity();

float wrapTime(float t, float start, float end, CurveWrap wrap) {
  float len = end - start;
  // A range without length would make fmod divide by zero and return NaN.
  if (len <= 0) return start;
  switch (wrap) {
    case CurveWrap::Clamp: return std::clamp(t, start, end);
    case CurveWrap::Loop: {
      // fmod keeps the sign of its first argument, so times before start need len added. For a
      // range of 0 to 2, -0.5 becomes 1.5, and 4 lands on 0, not 2.
      float m = std::fmod(t - start, len);
      return start + (m < 0 ? m + len : m);
    }
    case CurveWrap::PingPong: {
      // One period is the way there and back. For a range of 0 to 2, t = 3 gives m = 3, which is
      // past 2, so the result is 4 - 3 = 1.
      float m = std::fmod(t - start, 2 * len);
      if (m < 0) m += 2 * len;
      return start + (m <= len ? m : 2 * len - m);
    }
  }
  return t;
}

// Numbers must be finite as floats; infinity is accepted only as text. Callers reading a time or
// value have to reject that infinity themselves.
bool readNumber(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return std::isfinite(out);
  }
  // Stepped keys write their tangent as "inf".
  if (j.is_string() && (j.get<std::string>() == "inf" || j.get<std::string>() == "Infinity")) {
    out = kInf;
    return true;
  }
  return false;
}

bool parseWrap(const nlohmann::json& j, CurveWrap& out) {
  if (!j.is_string()) return false;
  std::string s = j.get<std::string>();
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (s == "clamp" || s == "once" || s == "clampforever") out = CurveWrap::Clamp;
  else if (s == "loop") out = CurveWrap::Loop;
  else if (s == "pingpong") out = CurveWrap::PingPong;
  else return false;
  return true;
}

}  // namespace

float AnimationCurve::evaluate(float time) const {
  if (useEase_) return ease(ease_, time);
  const size_t n = keys.size();
  if (n == 0) return 0;
  if (n == 1) return keys[0].value;
  float start = keys.front().time, end = keys.back().time;
  // Only times outside the keys are wrapped, so a time exactly at the end gives the last key's
  // value even under Loop.
  if (time < start) time = wrapTime(time, start, end, preWrap);
  else if (time > end) time = wrapTime(time, start, end, postWrap);
  // With sorted keys, a finite time that gets past these two returns lies strictly between the
  // first and last key, so the search below can't return begin() or end() and it - 1 is valid.
  if (time <= start) return keys.front().value;
  if (time >= end) return keys.back().value;
  // Finds the first key later than time, so a time exactly on a key belongs to the segment leaving
  // it: a stepped curve shows the new value right at the key.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // An infinite tangent on either side holds the segment. It must be caught before the blend,
  // where infinity times a zero weight is NaN.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. Keys (0,
  // 0) and (2, 4) with slopes of 2, at time 1: s = 0.5, and 0 + 0.5 + 2 - 0.5 = 2.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// The last key's time, not the span: keys from 1 to 3 give 3.
float AnimationCurve::duration() const {
  if (useEase_) return 1;
  return keys.empty() ? 0 : keys.back().time;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
  c.setTangents(Interp::Linear);
  return c;
}

// The zero tangents stay, so the curve is flat at both ends. From (0, 0) to (1, 1) it gives
// 0.15625 at 0.25.
AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::fromEase(Ease kind) {
  AnimationCurve c;
  c.useEase_ = true;
  c.ease_ = kind;
  return c;
}

// Overwrites the tangents of every key from its neighbours, so the keys must be in time order
// first. Keys at the same time get a slope of 0 instead of a division by zero.
void AnimationCurve::setTangents(Interp interp) {
  const size_t n = keys.size();
  auto slope = [&](size_t a, size_t b) {
    float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    Keyframe& k = keys[i];
    switch (interp) {
      case Interp::Constant: k.inTangent = k.outTangent = kInf; break;
      case Interp::Linear:
        // The first key has no segment before it and borrows the slope of the one after; the last
        // key's outgoing slope copies its incoming one.
        k.inTangent = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0);
        k.outTangent = i + 1 < n ? slope(i, i + 1) : k.inTangent;
        break;
      // Keys (0, 0), (1, 3) and (2, 4) give the middle one a slope of (4 - 0) / 2 = 2.
      case Interp::Smooth:
        // Flat at both ends, through the neighbours' slope in between.
        k.inTangent = k.outTangent = (i == 0 || i + 1 == n) ? 0.0f : slope(i - 1, i + 1);
        break;
    }
  }
}

bool AnimationCurve::fromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
  // Resetting first means that a failed call leaves an empty or partly filled curve, not the
  // previous one.
  out = AnimationCurve();
  if (j.is_string()) {
    auto e = easeFromName(j.get<std::string>());
    if (!e) {
      error = "unknown ease '" + j.get<std::string>() + "'";
      return false;
    }
    out = fromEase(*e);
    return true;
  }
  const nlohmann::json* keyList = &j;
  Interp interp = Interp::Linear;
  if (j.is_object()) {
    // "ease" takes precedence: keys, interp and wrap settings beside it are not read.
    if (j.contains("ease")) return fromJson(j["ease"], out, error);
    if (!j.contains("keys")) {
      error = "a curve needs \"keys\" or \"ease\"";
      return false;
    }
    keyList = &j["keys"];
    if (j.contains("interp")) {
      std::string s = j["interp"].is_string() ? j["interp"].get<std::string>() : "";
      if (s == "linear") interp = Interp::Linear;
      else if (s == "smooth") interp = Interp::Smooth;
      else if (s == "constant") interp = Interp::Constant;
      else {
        error = "\"interp\" is linear, smooth or constant, not " + j["interp"].dump();
        return false;
      }
    }
    for (const char* w : {"preWrap", "postWrap"}) {
      if (!j.contains(w)) continue;
      CurveWrap& target = std::string(w) == "preWrap" ? out.preWrap : out.postWrap;
      if (!parseWrap(j[w], target)) {
        error = std::string("\"") + w + "\" is clamp, loop or pingpong, not " + j[w].dump();
        return false;
      }
    }
  }
  if (!keyList->is_array() || keyList->empty()) {
    error = "a curve needs at least one key, got " + keyList->dump();
    return false;
  }
  // Keys that give their own tangents keep them.
  std::vector<std::pair<bool, bool>> given;
  for (const auto& k : *keyList) {
    Keyframe key;
    bool hasIn = false, hasOut = false;
    if (k.is_array() && k.size() == 2) {
      if (!readNumber(k[0], key.time) || !readNumber(k[1], key.value) || std::isinf(key.time) ||
          std::isinf(key.value)) {
        error = "a key is [time, value], got " + k.dump();
        return false;
      }
    } else if (k.is_object() && k.contains("t") && k.contains("v")) {
      if (!readNumber(k["t"], key.time) || !readNumber(k["v"], key.value) || std::isinf(key.time) ||
          std::isinf(key.value)) {
        error = "a key's t and v are numbers, got " + k.dump();
        return false;
      }
      // The flag is set inside the condition because the parsed tangent has to survive setTangents
      // further down.
      if ((hasIn = k.contains("in")) && !readNumber(k["in"], key.inTangent)) {
        error = "a key's in tangent is a number or \"inf\", got " + k.dump();
        return false;
      }
      if ((hasOut = k.contains("out")) && !readNumber(k["out"], key.outTangent)) {
        error = "a key's out tangent is a number or \"inf\", got " + k.dump();
        return false;
      }
    } else {
      error = "a key is [time, value] or {\"t\", \"v\", \"in\", \"out\"}, got " + k.dump();
      return false;
    }
    out.keys.push_back(key);
    given.emplace_back(hasIn, hasOut);
  }
  // Sorts indices, not keys, so that the given flags can follow their keys. Times 2, 0, 1 produce
  // the order 1, 2, 0. Keys with equal times keep their listed order, which decides the direction
  // of a jump.
  std::vector<size_t> order(out.keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return out.keys[a].time < out.keys[b].time; });
  std::vector<Keyframe> sorted;
  std::vector<std::pair<bool, bool>> sortedGiven;
  for (size_t i : order) {
    sorted.push_back(out.keys[i]);
    sortedGiven.push_back(given[i]);
  }
  out.keys = sorted;
  // setTangents replaces both sides of every key, so the written tangents are put back from this
  // copy, side by side: a key with only "out" still gets a computed inTangent.
  std::vector<Keyframe> explicitKeys = out.keys;
  out.setTangents(interp);
  for (size_t i = 0; i < out.keys.size(); ++i) {
    if (sortedGiven[i].first) out.keys[i].inTangent = explicitKeys[i].inTangent;
    if (sortedGiven[i].second) out.keys[i].outTangent = explicitKeys[i].outTangent;
  }
  return true;
}

}  // namespace glz
