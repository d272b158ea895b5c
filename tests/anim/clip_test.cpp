/*
 * Plays small JSON clips on a Kiln > Arm > Hand hierarchy and checks sampled values, event order
 * and the frame each event lands on. Clips are parsed from text, attached to an Animation and
 * stepped with frames(); KilnProbe receives the values and logs its calls as name@frame. The first
 * frame after play samples the start time without advancing, and this offset of one runs through
 * the expected frame numbers. The last tests cover custom property binders, rejected data, and
 * loading through Resources and scenes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "kiln_probe.h"
#include "platform/anim/anim.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

using test::KilnProbe;

// Returns null after a recorded failure; a gtest ASSERT cannot be used here because the function
// returns a value.
std::shared_ptr<AnimationClip> clipFrom(const std::string& json) {
  std::string error;
  auto c = AnimationClip::fromText(json, "test", error);
  EXPECT_TRUE(c) << error;
  return c;
}

// Progress 0 -> 1 over one second, events at the start, the middle and the end.
const char* kBurn = R"({
  "name": "Progressbar", "length": 1,
  "curves": [
    {"property": "KilnProbe.Progress", "keys": [[0, 0], [1, 1]]},
    {"property": "KilnProbe.Tint.a", "keys": [[0, 1], [1, 0]]},
    {"path": "Arm/Hand", "property": "localPosition.y", "keys": [[0, 2], [1, 4]]},
    {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
    {"path": "Arm", "property": "localScale.x", "keys": [[0, 1], [1, 3]]}
  ],
  "events": [
    {"time": 1, "function": "EndBurning"},
    {"time": 0, "function": "Start"},
    {"time": 0.5, "function": "Ready"}
  ]
})";

class ClipTest : public test::WorldTest {
protected:
  // The child names must match the curve paths "Arm" and "Arm/Hand", which start from the object
  // that holds the Animation.
  void SetUp() override {
    WorldTest::SetUp();
    kilnObject = &GameObject::create("Kiln");
    arm = &GameObject::create("Arm", &kilnObject->transform());
    hand = &GameObject::create("Hand", &arm->transform());
    kiln = &kilnObject->addComponent<KilnProbe>();
  }

  // An Animation with one clip (wrap mode as given); plays when enabled.
  Animation& animate(const char* json, const char* wrap = nullptr) {
    auto clip = clipFrom(json);
    if (wrap) {
      EXPECT_TRUE(wrapModeFromName(wrap, clip->wrapMode));
    }
    GameObject& holder = *kilnObject;
    // The object is inactive while the component is added, so the clip is already set when
    // activation starts automatic play.
    holder.setActive(false);
    Animation& a = holder.addComponent<Animation>();
    a.clip = clip;
    holder.setActive(true);
    return a;
  }

  GameObject* kilnObject = nullptr;
  GameObject* arm = nullptr;
  GameObject* hand = nullptr;
  KilnProbe* kiln = nullptr;
};

// Frames of 1/8 s: clip time t is reached on frame 8t + 1.
constexpr float kDt = 0.125f;

// At t = 0.25 each curve is a quarter of the way: y is 2 + 0.25 * 2 = 2.5, the angle 0.25 * 90 =
// 22.5 and the scale 1 + 0.25 * 2 = 1.5.
TEST_F(ClipTest, CurvesOnFieldsAndChildTransformsAtChosenTimes) {
  Animation& a = animate(kBurn);
  frames(1, kDt);  // samples t = 0
  EXPECT_EQ(kiln->Progress, 0);
  EXPECT_EQ(hand->transform().localPosition().y, 2);
  frames(2, kDt);  // t = 0.25
  EXPECT_NEAR(kiln->Progress, 0.25f, 1e-6);
  EXPECT_NEAR(kiln->Tint.a, 0.75f, 1e-6);
  EXPECT_NEAR(hand->transform().localPosition().y, 2.5f, 1e-6);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 22.5f, 1e-3);
  EXPECT_NEAR(arm->transform().localScale().x, 1.5f, 1e-6);
  AnimationState* s = a.state("Progressbar");
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->normalizedTime(), 0.25f, 1e-6);
  EXPECT_NEAR(s->time(), 0.25f, 1e-6);
  // Doubled speed makes one frame worth 0.25 s of clip time, so t goes from 0.25 to 0.5.
  s->speed = 2;
  frames(1, kDt);  // t = 0.5
  EXPECT_NEAR(kiln->Progress, 0.5f, 1e-6);
}

TEST_F(ClipTest, EventsFireOnceOnTheirFrameAndOnceEndsAndRewinds) {
  Animation& a = animate(kBurn);
  frames(12, kDt);
  // Events at 0, 0.5 and 1 s fall on frames 1, 5 and 9, in time order although the JSON lists the
  // last one first.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"Start@1", "Ready@5", "EndBurning@9"}));
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(a.isPlaying("Progressbar"));
  // The state rewinds to 0 at the end, yet the animated fields keep their final values.
  EXPECT_EQ(a.state("Progressbar")->time(), 0);
  // The last values stay.
  EXPECT_EQ(kiln->Progress, 1);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 90, 1e-3);
  // Played again, it starts over.
  a.play("Progressbar");
  // Twelve frames have passed, so the replay samples t = 0 on frame 13.
  frames(1, kDt);
  EXPECT_EQ(kiln->Progress, 0);
  EXPECT_EQ(kiln->calls.back(), "Start@13");
}

TEST_F(ClipTest, ClampForeverHoldsTheLastValueAndKeepsPlaying) {
  Animation& a = animate(kBurn, "ClampForever");
  frames(20, kDt);
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"Start@1", "Ready@5", "EndBurning@9"}));
  EXPECT_TRUE(a.isPlaying("Progressbar"));
  EXPECT_EQ(kiln->Progress, 1);
  // Frame 20 is 19 steps after the start, t = 2.375: the normalized time runs on past 1 while the
  // sampled value is held.
  EXPECT_NEAR(a.state("Progressbar")->normalizedTime(), 19 * kDt, 1e-5);
}

TEST_F(ClipTest, LoopAndPingPongRepeatTheirEventsOncePerPass) {
  Animation& a = animate(kBurn, "Loop");
  frames(21, kDt);  // t = 2.5
  EXPECT_NEAR(kiln->Progress, 0.5f, 1e-6);
  // Frame 9 belongs to two passes: the end event of the first comes before the start event of the
  // second. The same happens on frame 17.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"Start@1", "Ready@5", "EndBurning@9", "Start@9", "Ready@13",
                                                   "EndBurning@17", "Start@17", "Ready@21"}));
  kiln->calls.clear();
  // Stopping comes first because play() on a clip that is already playing would not rewind it.
  a.stop();
  // The wrap mode is changed on the state, which overrides what the clip was given for this
  // playback.
  a.state("Progressbar")->wrapMode = WrapMode::PingPong;
  a.play("Progressbar");
  frames(21, kDt);  // t = 2.5: forwards, back, and half forwards again
  EXPECT_NEAR(kiln->Progress, 0.5f, 1e-6);
  // The new run has t = 0 on frame 22. Each turning point fires its event once, the end on frame
  // 30 and the start on frame 38, while the middle event fires in both directions, on frames 26,
  // 34 and 42.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"Start@22", "Ready@26", "EndBurning@30", "Ready@34", "Start@38",
                                                   "Ready@42"}));
}

TEST_F(ClipTest, AnEndEventMayPlayTheNextClip) {
  auto first = clipFrom(R"({"name": "HandMotion0", "length": 0.25,
      "curves": [{"property": "KilnProbe.Progress", "keys": [[0, 0], [0.25, 1]]}],
      "events": [{"time": 0.25, "function": "EndBurning"}]})");
  auto second = clipFrom(R"({"name": "HandMotion1", "length": 0.5,
      "curves": [{"property": "KilnProbe.Progress", "keys": [[0, 10], [0.5, 20]]}],
      "events": [{"time": 0, "function": "Start"}, {"time": 0.5, "function": "Value", "arg": 0.5}]})");
  Animation& a = kilnObject->addComponent<Animation>();
  a.clips = {first, second};
  // Runs inside the Animation's own event dispatch, so play() is called while the first clip is
  // still being processed.
  kiln->onCall = [&](const std::string& what) {
    if (what == "EndBurning") a.play("HandMotion1");
  };
  ASSERT_TRUE(a.play("HandMotion0"));
  frames(3, kDt);  // t = 0.25: the end event hands over in the same frame
  EXPECT_FALSE(a.isPlaying("HandMotion0"));
  EXPECT_TRUE(a.isPlaying("HandMotion1"));
  // The second clip's value at its time 0 replaces the 1 that the first clip ended on.
  EXPECT_EQ(kiln->Progress, 10);
  frames(1, kDt);
  // One frame into the second clip: 10 + (0.125 / 0.5) * 10 = 12.5.
  EXPECT_EQ(kiln->Progress, 12.5f);
  frames(6, kDt);
  // The second clip starts on frame 3 and lasts four frames, so its end event comes on frame 7;
  // the argument 0.5 is logged as 50.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"EndBurning@3", "Start@3", "Value=50@7"}));
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(a.play("Missing"));
  EXPECT_TRUE(log->contains("Animation: no clip named 'Missing' on 'Kiln'"));
}

TEST_F(ClipTest, StopAndReplayInsideAnEventRestartsTheClip) {
  Animation& a = animate(kBurn);
  int restarts = 0;
  kiln->onCall = [&](const std::string& what) {
    // The counter limits this to one restart; without it each pass would restart at "Ready" and
    // never reach its end.
    if (what == "Ready" && restarts++ == 0) {
      a.stop();
      a.play("Progressbar");
    }
  };
  frames(14, kDt);  // the restart begins in the frame of the event
  // The replay has t = 0 on frame 5, so "Ready" returns four frames later and the end eight frames
  // later.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"Start@1", "Ready@5", "Start@5", "Ready@9", "EndBurning@13"}));
}

TEST_F(ClipTest, TimeSetBeforePlayJumpsThere) {
  auto clip = clipFrom(kBurn);
  clip->wrapMode = WrapMode::ClampForever;
  Animation& a = kilnObject->addComponent<Animation>();
  // The clip is registered under another name than its own, and the state can be reached by that
  // name before anything plays.
  a.addClip(clip, "wylot");
  a.state("wylot")->setNormalizedTime(0.75f);
  a.play("wylot");
  frames(1, kDt);
  EXPECT_NEAR(kiln->Progress, 0.75f, 1e-6);
  EXPECT_TRUE(kiln->calls.empty());  // the events on the way are skipped
  frames(3, kDt);
  // From 0.75 the end is 0.25 s away, two frames after frame 1.
  EXPECT_EQ(kiln->calls, (std::vector<std::string>{"EndBurning@3"}));
  EXPECT_TRUE(a.isPlaying("wylot"));
  a.play("wylot");  // already playing: goes on, no rewind
  frames(1, kDt);
  EXPECT_EQ(kiln->Progress, 1);
  EXPECT_EQ(kiln->calls.size(), 1u);
}

TEST_F(ClipTest, InactiveObjectsDoNotAnimate) {
  Animation& a = animate(kBurn);
  frames(2, kDt);
  kilnObject->setActive(false);
  frames(8, kDt);
  // Two frames reach t = 0.125; the eight inactive frames would have carried the clip past its end
  // had they counted.
  EXPECT_NEAR(kiln->Progress, 0.125f, 1e-6);
  kilnObject->setActive(true);  // playing goes on from where it was
  frames(1, kDt);
  EXPECT_NEAR(kiln->Progress, 0.25f, 1e-6);
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(ClipTest, BoundPropertiesFromOtherLibraries) {
  // As the renderer registers "material._Color.a": a float it owns.
  static std::map<const GameObject*, Color> colours;
  // The binder returns a pointer to the float the clip writes, or null to decline. Pointers into a
  // std::map stay valid when other entries are added, so binding a second object does not disturb
  // the first.
  AnimationBinders::add("material.", [](GameObject& o, std::string_view rest) -> float* {
    // "_Color.a" is seven characters of prefix plus one channel letter, hence the length of 8.
    if (rest.substr(0, 7) != "_Color." || rest.size() != 8) return nullptr;
    size_t i = std::string_view("rgba").find(rest[7]);
    return i == std::string_view::npos ? nullptr : colours[&o].data() + i;
  });
  colours[hand] = Color(1, 1, 1, 1);
  animate(R"({"length": 1, "curves": [
      {"path": "Arm/Hand", "property": "material._Color.a", "keys": [[0, 1], [1, 0]]},
      {"property": "material._Color.g", "keys": [[0, 0.5], [1, 0.5]]}]})");
  frames(5, kDt);
  EXPECT_NEAR(colours[hand].a, 0.5f, 1e-6);
  EXPECT_NEAR(colours[kilnObject].g, 0.5f, 1e-6);
  // The keys are objects of this test's world, so the entries must not outlast it in the static
  // map.
  colours.clear();
}

TEST_F(ClipTest, ClipDataFaults) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"[1, 2]", "a clip is a JSON object"},
      {R"({"wrap": "Forever"})", "\"wrap\" is Once, Loop, PingPong or ClampForever"},
      {R"({"curves": [{"keys": [[0, 1]]}]})", "names its \"property\""},
      {R"({"curves": [{"property": "KilnProbe.Progress"}]})", "curve 'KilnProbe.Progress': a curve needs"},
      {R"({"events": [{"time": 1}]})", "an event is"},
      {R"({"events": [{"time": -1, "function": "Ready"}]})", "negative time"},
      {R"({"length": "long"})", "\"length\" is seconds"},
      {"{not json", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationClip::fromText(c.json, "bad", error)) << c.json;
    // Matches a fragment of the message, so the surrounding wording can change without breaking
    // the case.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
  }
  // Unknown properties are left out; the clip still plays its events.
  std::string error;
  auto clip = AnimationClip::fromText(R"({"curves": [
      {"property": "NoSuchType.Fade", "keys": [[0, 1], [2, 0]]},
      {"property": "KilnProbe.Missing", "keys": [[0, 1]]},
      {"property": "localPosition.w", "keys": [[0, 1]]}],
      "events": [{"time": 3, "function": "Ready"}]})", "partial", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_TRUE(clip->curves.empty());
  // The dropped two-second curve has no part in this length.
  EXPECT_EQ(clip->length, 3);  // the last event, with no length given
  EXPECT_TRUE(log->contains("Animation clip 'partial': curve 'NoSuchType.Fade': no component type"));
  EXPECT_TRUE(log->contains("KilnProbe has no field 'Missing'"));
}

TEST_F(ClipTest, ClipsLoadAsAssetsAndFromScenes) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "anims");
  std::ofstream(dir / "anims" / "Fade In.anim.json") << R"({"length": 0.25, "curves": [
      {"property": "KilnProbe.Progress", "keys": [[0, 1], [0.25, 0]]}],
      "events": [{"time": 0.25, "function": "EndBurning"}]})";
  std::ofstream(dir / "anims" / "broken.json") << R"({"wrap": 5})";
  // Starts from an empty cache so the loads below read the files just written.
  Resources::clearCache();
  Resources::addRoot(dir.path());
  auto fade = Resources::load<AnimationClip>("anims/Fade In");
  ASSERT_TRUE(fade);
  // The JSON gives no name, so the clip takes the file's name without ".anim.json".
  EXPECT_EQ(fade->name, "Fade In");
  EXPECT_FALSE(Resources::load<AnimationClip>("anims/broken"));
  EXPECT_TRUE(log->contains("broken.json: \"wrap\" is Once"));

  auto objects = build(R"({"objects": [{"name": "Menu", "components": [
      {"type": "KilnProbe", "Progress": 1, "Easing": "sineInOut"},
      {"type": "Animation", "clips": ["anims/Fade In"], "playAutomatically": false}]}]})");
  ASSERT_EQ(objects.size(), 1u);
  auto* menu = objects[0]->getComponent<Animation>();
  auto* probe = objects[0]->getComponent<KilnProbe>();
  EXPECT_NEAR(probe->Easing.evaluate(0.5f), 0.5f, 1e-6);
  // Automatic play is off in the scene, so the clip starts here and its end at 0.25 s falls on
  // frame 3.
  EXPECT_TRUE(menu->play("Fade In"));
  frames(3, kDt);
  EXPECT_EQ(probe->Progress, 0);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"EndBurning@3"}));
  // The root is a temporary directory, so later tests must not search it.
  Resources::clearRoots();
  Resources::clearCache();
}

}  // namespace
}  // namespace glz
