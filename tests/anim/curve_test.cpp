/*
 * Checks curve evaluation and easing functions as pure calculations, with no scene or frames.
 * Curves are parsed from JSON in the forms the data may use (key lists, key objects, options, ease
 * names) and evaluated at one time per case; malformed forms must fail with a telling message. The
 * ease tests cover endpoints, names and selected values between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/curve.h"
#include "platform/anim/ease.h"

namespace glz {
namespace {

// A parse failure is recorded with its text and reason, and the test goes on with whatever the
// curve then holds.
AnimationCurve parse(const char* text) {
  AnimationCurve c;
  std::string error;
  EXPECT_TRUE(AnimationCurve::fromJson(nlohmann::json::parse(text), c, error)) << text << ": " << error;
  return c;
}

TEST(Curve, ValuesAtChosenTimes) {
  struct Case {
    const char* curve;
    float time, value;
  };
  // The steep-tangent case adds three Hermite terms at s = 0.25: 0.15625 from the values, 4 *
  // 0.140625 = 0.5625 from the outgoing tangent and 4 * -0.046875 = -0.1875 from the incoming one,
  // 0.53125 in all. For wrapping, time 1.25 in ping-pong is 0.25 back from the end, so 0.75, and
  // -0.25 in a loop is also 0.75.
  const Case cases[] = {
      {"[[0, 0], [2, 4]]", 0.5f, 1},                   // linear by default
      {"[[0, 0], [2, 4]]", -1, 0},                     // clamped before
      {"[[0, 0], [2, 4]]", 3, 4},                      // and after
      {"[[0, 0], [1, 10], [2, 0]]", 1.5f, 5},
      {"[[1, 7]]", 0, 7},                              // one key: constant
      // Flat tangents: the Hermite ease, 3s^2 - 2s^3.
      {R"([{"t": 0, "v": 0, "out": 0}, {"t": 1, "v": 1, "in": 0}])", 0.25f, 0.15625f},
      {R"([{"t": 0, "v": 0, "out": 0}, {"t": 1, "v": 1, "in": 0}])", 0.5f, 0.5f},
      // Steep tangents overshoot.
      {R"([{"t": 0, "v": 0, "out": 4}, {"t": 1, "v": 1, "in": 4}])", 0.25f, 0.15625f + 0.5625f - 0.1875f},
      {R"({"keys": [[0, 0], [1, 1], [2, 0]], "interp": "smooth"})", 1, 1},
      {R"({"keys": [[0, 0], [1, 1], [2, 0]], "interp": "smooth"})", 0.5f, 0.5f},
      {R"({"keys": [[0, 2], [1, 5]], "interp": "constant"})", 0.99f, 2},
      {R"({"keys": [[0, 2], [1, 5]], "interp": "constant"})", 1, 5},
      {R"([{"t": 0, "v": 2, "out": "inf"}, {"t": 1, "v": 5}])", 0.5f, 2},
      {R"({"keys": [[0, 0], [1, 1]], "postWrap": "loop"})", 2.25f, 0.25f},
      {R"({"keys": [[0, 0], [1, 1]], "postWrap": "pingpong"})", 1.25f, 0.75f},
      {R"({"keys": [[0, 0], [1, 1]], "preWrap": "loop"})", -0.25f, 0.75f},
      {R"([[2, 4], [0, 0]])", 1, 2},                   // keys are sorted
      {R"("quadIn")", 0.5f, 0.25f},
      {R"({"ease": "cubicOut"})", 0.5f, 0.875f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve = parse(c.curve);
    EXPECT_NEAR(curve.evaluate(c.time), c.value, 1e-5) << c.curve << " at " << c.time;
  }
}

TEST(Curve, BadDataIsRefusedWithAReason) {
  struct Case {
    const char* curve;
    const char* reason;
  };
  const Case cases[] = {
      {"[]", "at least one key"},
      {R"([[0]])", "a key is [time, value]"},
      {R"([["a", 1]])", "a key is [time, value]"},
      {R"({"keys": [[0, 1]], "interp": "cubic"})", "\"interp\" is linear"},
      {R"({"keys": [[0, 1]], "postWrap": "bounce"})", "\"postWrap\" is clamp"},
      {R"("wobble")", "unknown ease 'wobble'"},
      {R"({"points": []})", "needs \"keys\" or \"ease\""},
  };
  for (const Case& c : cases) {
    AnimationCurve curve;
    std::string error;
    EXPECT_FALSE(AnimationCurve::fromJson(nlohmann::json::parse(c.curve), curve, error)) << c.curve;
    // The fragment ties each refusal to its own cause, so a curve rejected for another reason
    // fails the test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.curve << " gave: " << error;
  }
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
  // Relies on the enumerators being contiguous from 0 with BounceInOut last; an ease added after
  // it would go untested.
  for (int k = 0; k <= int(Ease::BounceInOut); ++k) {
    Ease e = Ease(k);
    SCOPED_TRACE(easeName(e));
    EXPECT_NEAR(ease(e, 0), 0, 1e-5);
    EXPECT_NEAR(ease(e, 1), 1, 1e-5);
    EXPECT_NEAR(ease(e, -3), 0, 1e-5);  // clamped
    EXPECT_NEAR(ease(e, 7), 1, 1e-5);
    // Names must convert back to the same ease, so two eases cannot share one.
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  struct Case {
    Ease e;
    float t, v;
  };
  // Values that tell the shapes apart, for example CubicInOut at 0.75: 1 - 4 * 0.25^3 = 0.9375.
  // BackIn is negative at 0.5 because it first pulls back.
  const Case mids[] = {
      {Ease::QuadOut, 0.5f, 0.75f},     {Ease::QuadInOut, 0.25f, 0.125f}, {Ease::CubicInOut, 0.75f, 0.9375f},
      {Ease::SineIn, 0.5f, 1 - std::sqrt(0.5f)}, {Ease::SineInOut, 0.5f, 0.5f}, {Ease::BounceOut, 0.5f, 0.765625f},
      {Ease::BackIn, 0.5f, -0.0876975f}, {Ease::ElasticInOut, 0.5f, 0.5f},
  };
  for (const Case& m : mids) EXPECT_NEAR(ease(m.e, m.t), m.v, 1e-5) << easeName(m.e);
  EXPECT_LT(ease(Ease::BackOut, 0.8f), 1.1f);
  EXPECT_GT(ease(Ease::BackOut, 0.8f), 1.0f);  // overshoots
  // Names match regardless of case, but a family name without its direction is refused.
  EXPECT_EQ(easeFromName("BOUNCEinout"), Ease::BounceInOut);
  EXPECT_FALSE(easeFromName("quad").has_value());
}

}  // namespace
}  // namespace glz
