// The host hooks: the advert bridge's callback table (who may pay and how
// often), the advert requesters, and the publisher lines that a host shows,
// names or hides, all without a host and with a scripted one.
#include <gtest/gtest.h>

#include "platform/settings/settings.h"
#include "platform/text/text_mesh.h"
#include "services/ad_manager.h"
#include "services/host_lines.h"
#include "support/scripted_host.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// The advert table, the current advert and the settings are static and outlive a test's world, so
// SetUp puts the first two back to their start and TearDown resets the settings. Otherwise an
// action or mail domain left by one test would reach the next.
class HostHooks : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    ADManager::InitCallBacks();
    ADManager::currentAD = ADManager::ADName::None;
  }
  void TearDown() override {
    Settings::reset();
    WorldTest::TearDown();
  }
  int paid = 0;
  // Adds to the total instead of setting a flag, so a second payment shows: 500 paid twice reads
  // 1000. The action captures the fixture and may only run while the test lives.
  ADManager::Action pay(int coins) {
    return [this, coins] { paid += coins; };
  }
};

TEST_F(HostHooks, WithoutAHostNothingIsShownAndNothingPays) {
  ADManager::ShowAD(ADManager::ADName::GetCoinVideo, pay(500));
  ASSERT_NE(ADManager::instance, nullptr) << "the bridge exists all the same";
  EXPECT_EQ(ADManager::instance->gameObject().name(), "ADManager");
  frames(1);
  EXPECT_EQ(paid, 0);
}

TEST_F(HostHooks, OnlyTheLastRequestedAdvertPaysAndOnlyOnce) {
  ScriptedHost host;
  ADManager::ShowAD(ADManager::ADName::None, pay(1));
  EXPECT_TRUE(host.calls.empty()) << "None is never asked for";
  ADManager::ShowAD(ADManager::ADName::GetCoinVideo, pay(500));
  EXPECT_EQ(ADManager::CurrentAD(), ADManager::ADName::GetCoinVideo);
  frames(1);  // the bridge's first frame keeps the table it was given after creation
  Host::answer("ADManager", "Video_CallBack");
  // The same answer again must find nothing left to pay, so the total stays at 500.
  Host::answer("ADManager", "Video_CallBack");
  EXPECT_EQ(paid, 500);

  // A late answer pays the current advert's action: none for the menu's.
  ADManager::ShowAD(ADManager::ADName::GetCoinVideo, pay(500));
  // Asked for without an action, this becomes the current advert. The answer below belongs to it,
  // so the 500 still waiting for the video is not paid.
  ADManager::ShowAD(ADManager::ADName::MainBtnAD);
  Host::answer("ADManager", "Video_CallBack");
  EXPECT_EQ(paid, 500);
  // An action set for the current advert by hand pays.
  ADManager::SetCallBack(ADManager::ADName::MainBtnAD, pay(7));
  Host::answer("ADManager", "Video_CallBack");
  EXPECT_EQ(paid, 507);
  // Three requests reached the host: the one for None left no entry, and SetCallBack changes the
  // table without asking for anything.
  EXPECT_EQ(host.methods(), (std::vector<std::string>{"GetCoinVideo", "GetCoinVideo", "MainBtnAD"}));
}

TEST_F(HostHooks, RequestersAskAtTheirMoment) {
  ScriptedHost host;
  // ShowTime picks the moment: 0 asks at the start, 1 when the object is activated, 2 on a click.
  // The shop door begins inactive, so the first frame yields StartAD alone.
  auto objs = buildObjectsFromJson(R"({"objects": [
    {"name": "Splash", "components": [{"type": "ADMaker", "ShowTime": 0, "AD": 7}]},
    {"name": "Shop Door", "active": false, "components": [{"type": "ADMaker", "ShowTime": 1, "AD": 2}]},
    {"name": "Kiln Button", "components": [{"type": "ADMaker", "ShowTime": 2, "AD": 4}]}]})",
                                   "inline.json");
  frames(1);
  EXPECT_EQ(host.methods(), (std::vector<std::string>{"StartAD"}));
  // Two activations with a deactivation between them give two requests: the requester asks at
  // every activation here and is silent when switched off.
  objs[1]->setActive(true);
  objs[1]->setActive(false);
  objs[1]->setActive(true);
  EXPECT_EQ(host.methods(), (std::vector<std::string>{"StartAD", "ExitShopAD", "ExitShopAD"}));
  objs[2]->sendMessage("OnClick");
  objs[0]->sendMessage("OnClick");  // not a clicked one
  EXPECT_EQ(host.methods().back(), "FiringAD");
  EXPECT_EQ(host.calls.size(), 4u);
}

// The tests reach these objects by index, so their order matters: 0 is the service line, 1 more
// games, 2 clear data and 3 the confirmation, which has no component and does not hide itself.
const char* kLines = R"({"objects": [
  {"name": "Service Line", "components": [{"type": "TextMesh"}, {"type": "EmailManager", "EmailNum": {"ref": "number"}, "TestValue": "7"}],
   "children": [{"id": "number", "name": "Number", "components": [{"type": "TextMesh"}]}]},
  {"name": "More Games", "components": [{"type": "MoreGameManager", "TestValue": "3"}]},
  {"name": "Clear Data", "components": [{"type": "ClearPackageData", "pop": {"ref": "confirm"}}]},
  {"id": "confirm", "name": "Confirm", "components": []}]})";

TEST_F(HostHooks, WithoutAHostTheLinesHide) {
  auto objs = buildObjectsFromJson(kLines, "inline.json");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(objs[size_t(i)]->activeSelf()) << objs[size_t(i)]->name();
}

TEST_F(HostHooks, TheHostNamesTheServiceMailboxOrHidesTheLines) {
  Settings::set(EmailManager::kMailDomainSetting, "@glazely.example");
  ScriptedHost host;
  auto objs = buildObjectsFromJson(kLines, "inline.json");
  // No frame has run yet: both lines ask while they are being built. The clear data line asks
  // nothing until it is pressed.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].method, "SetEmail");
  // The first two arguments tell the host which object and method to answer, and the test's
  // answers below use the same pair.
  EXPECT_EQ(host.calls[0].args, (std::vector<std::string>{"Service Line", "setEmail", "7"}));
  EXPECT_EQ(host.calls[1].method, "SetMoreGame");
  EXPECT_EQ(host.calls[1].args, (std::vector<std::string>{"More Games", "setMoreGame", "3"}));
  EXPECT_FALSE(objs[0]->getComponent<TextMesh>()->enabled()) << "its own text waits for the answer";

  ASSERT_TRUE(Host::answer("Service Line", "setEmail", std::string("care")));
  EXPECT_EQ(objs[0]->transform().find("Number")->gameObject().getComponent<TextMesh>()->text,
            "客服邮箱：care@glazely.example");
  Host::answer("More Games", "setMoreGame", std::string("1"));
  EXPECT_TRUE(objs[1]->activeSelf());
  objs[1]->sendMessage("MoreGame");
  EXPECT_EQ(host.calls.back().method, "MoreGame");

  // "-1" is the host's refusal, and it hides a line even after an earlier answer had filled it.
  Host::answer("Service Line", "setEmail", std::string("-1"));
  Host::answer("More Games", "setMoreGame", std::string("-1"));
  EXPECT_FALSE(objs[0]->activeSelf());
  EXPECT_FALSE(objs[1]->activeSelf());
  EXPECT_TRUE(log->contains("Service Line隐藏"));
  EXPECT_TRUE(log->contains("More Games隐藏"));
  EXPECT_FALSE(Host::answer("Service Line", "setEmail", std::string("x"))) << "a hidden line hears nothing";

  objs[2]->sendMessage("ClearData");
  EXPECT_EQ(host.calls.back().method, "CleanPackageData");
  EXPECT_FALSE(objs[3]->activeSelf()) << "the confirmation closes";
}

}  // namespace
}  // namespace glz::test
