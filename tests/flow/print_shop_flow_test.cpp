// From the collection into the print shop and back, played with a finger:
// the collection's 3D print button, the photo page's hand-over, the help
// page, a size with its price from the print desk, Print, and the collection
// again. The real portal plays relay and print desk on a free loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "controls/buttons/button.h"
#include "economy/collection/collection_page.h"
#include "flow/flow_fixture.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/core/scene.h"
#include "platform/jobs/jobs.h"
#include "platform/net/net.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "printshop/print_shop.h"
#include "printshop/print_shop_menu.h"
#include "shell/menu/game_menu.h"

namespace glz::test {
namespace {

// Each test gets its own portal process, with data and settings kept under the test's data folder,
// and the game is pointed at it through the two base_url settings. The world is stepped by hand
// while the portal answers in real time, so waits go through runUntil() and taps through
// tapPrint().
class PrintShopFlow : public FlowTest {
protected:
  void SetUp() override {
    FlowTest::SetUp();
    // A skip in FlowTest::SetUp() returns from that function alone, so without this check the
    // portal would be started for a test that won't run.
    if (IsSkipped()) return;
    net_ = Net::attach(*world);
    jobs_ = Jobs::attach(*world);
    PortalProcess::Config c;
    c.dataDir = data.path() / "portal";
    c.settingsFile = data.path() / "config" / "portal.json";
    c.quiet = true;
    portal = std::make_unique<PortalProcess>(c);
    ASSERT_TRUE(portal->start()) << portal->log();
    // Asked for after start(), since the portal's address includes the port it runs on.
    Settings::set("portal.base_url", portal->url(""));
    Settings::set("print.base_url", portal->url("/print"));
  }
  void TearDown() override {
    // The connections were attached to the world, so they are let go before FlowTest::TearDown().
    // This also runs after a skipped SetUp(), where both are still empty.
    net_ = {};
    jobs_ = {};
    Jobs::shutdown();
    FlowTest::TearDown();
    Settings::reset();
  }
  // Steps frames until done() holds or the limit is used up. The last call decides the result, so
  // a condition met by the final frame still counts; done() may be called again after it was true
  // and should have no side effects.
  template <class F>
  bool runUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) {
      frames(1, kDt);
      // Frames pass faster than real time, so the portal and the jobs need real milliseconds to
      // answer. With work pending throughout, 1200 frames leave them at least 6 seconds.
      if (Net::activeRequests() || Jobs::pending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // A tap on the print shop's control of that value, through its interface camera.
  void tapPrint(Buttons id) {
    PrintShopMenu* shop = PrintShopMenu::instance;
    ASSERT_NE(shop, nullptr);
    GameObject* target = nullptr;
    // Inactive buttons with the same id are passed over; if several active ones match, the last is
    // tapped.
    for (auto& o : World::current()->objects())
      if (auto* b = o->getComponent<Button>(); b && b->ButtonID == id && o->activeInHierarchy()) target = o.get();
    ASSERT_NE(target, nullptr) << "no " << ButtonsName(id) << " on screen";
    const Vector3 s = shop->GUICamera->worldToScreenPoint(target->transform().position());
    // The script counts y from the top, the camera from the bottom: on a screen 640 high, a button
    // at y 600 is tapped at 40. The tap lies 0.1 s ahead of the current time.
    play(fmt::format("at {:.3f} tap {:.0f} {:.0f}\n", Time::time() + 0.1f, s.x, Input::screenHeight() - s.y));
  }
  std::string priceText() const { return PrintShopMenu::instance->PriceText->text; }

  std::unique_ptr<PortalProcess> portal;
  Connection<> net_, jobs_;
};

TEST_F(PrintShopFlow, FromTheCollectionASizeAPriceAndPrintThenBack) {
  // One large jug in the collection; the workshop starts there.
  auto pot = fromXml(slurp(GLZ_SOURCE_DIR "/assets/_emails/English/mail 11 Wedding/dzbanek.xml"));
  ASSERT_TRUE(pot);
  pot->save_id = 0;
  // Widens the jug without making it taller: a scale of 2, 1, 2 becomes 3, 1, 3.
  for (auto& s : pot->Skale) s = {s.x * 1.5f, s.y, s.z * 1.5f};
  Prefs::SetString(pot_keys::collectionKey(0), toXml(*pot));
  SaveGame::setSaveID(1);
  Prefs::SetInt(kStartInCollectionKey, 1);
  loadWorkshop();
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  CollectionPage* collection = menu->CollectionPage->getComponent<CollectionPage>();
  ASSERT_TRUE(collection->PrintButton->activeSelf()) << "the game holds the print shop";

  press(Buttons::PrintShop);
  ASSERT_TRUE(runUntil([&] { return SceneManager::activeSceneName() == "GlazelyShopMobile" && PrintShopMenu::instance; }));
  PrintShopMenu* shop = PrintShopMenu::instance;
  ASSERT_TRUE(runUntil([&] { return shop->sequence == eMenuSequence::Manual; }));
  seconds(1.0f);
  shot("print_1_help");

  tapPrint(Buttons::ExitWelcomePRINT);
  // The price text holds "---" while there is no price, so its absence is part of the wait.
  ASSERT_TRUE(runUntil([&] {
    return shop->sequence == eMenuSequence::Normal && shop->verdict() && priceText().find("---") == std::string::npos;
  })) << priceText() << " sequence " << int(shop->sequence) << "\n" << ::testing::PrintToString(log->lines());
  seconds(1.0f);
  tapPrint(Buttons::Size2PRINT);
  // The first size already had a verdict and a price, so the scale id and the finished loader are
  // checked too; otherwise the old price could end the wait.
  ASSERT_TRUE(runUntil([&] {
    return shop->print_scale_id == 2 && shop->verdict() && !shop->print_shop->price_loader &&
           priceText().find("---") == std::string::npos;
  }));
  ASSERT_TRUE(shop->verdict()->printable) << shop->verdict()->reason;
  // Copied now, because the shop's scene is left before the desk's volume is compared.
  const float volume = shop->verdict()->volumeCm3;
  seconds(0.5f);
  shot("print_2_large");

  tapPrint(Buttons::PrintPRINT);
  ASSERT_TRUE(runUntil([&] { return SceneManager::activeSceneName() == "Glazely" && GameMenu::instance; }, 2000));
  // The workshop scene was left and loaded again, so the pointer from the start of the test must
  // be replaced before it is used.
  menu = GameMenu::instance;
  settle();
  seconds(1.5f);
  EXPECT_EQ(menu->menu_state, MenuState::Collection) << "back in the collection";
  EXPECT_TRUE(Prefs::HasKey(pot_keys::collectionKey(0))) << "the pot stays in the collection";

  // The desk holds the design under the uuid whose page was opened, measured as the game measured it.
  ASSERT_FALSE(opened.empty());
  const std::string page = opened.back();
  ASSERT_EQ(page.rfind(portal->url("/print/gallery/design/ext/"), 0), 0u) << page;
  // The uuid is what follows the last slash: an address ending in /ext/abc gives abc.
  const std::string uuid = page.substr(page.rfind('/') + 1);
  const HttpAnswer desk =
      httpPostForm(portal->url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "1"}});
  ASSERT_EQ(desk.status, 200) << desk.body;
  const nlohmann::json body = nlohmann::json::parse(desk.body)["body"];
  EXPECT_TRUE(body["printable"].get<bool>());
  // One percent either way: 200 cm3 in the game accepts 198 to 202 from the desk.
  EXPECT_NEAR(body["volume_cm3"].get<double>(), volume, 0.01 * volume);
  EXPECT_EQ(httpGet(page).status, 200);
}

}  // namespace
}  // namespace glz::test
