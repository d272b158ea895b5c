// The print shop scene ("GlazelyShopMobile") headless, with the real portal
// as relay and print desk on a free loopback port and a stand-in "Glazely"
// that shows the visit has ended.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "controls/menu_page.h"
#include "gallery/gl_world.h"
#include "widgets/bordered_gui.h"
#include "online/upload_hash.h"
#include "persistence/pot_xml.h"
#include "platform/core/scene.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/jobs/jobs.h"
#include "platform/net/net.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/font.h"
#include "platform/text/text_mesh.h"
#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "printshop/print_answers.h"
#include "printshop/print_shop.h"
#include "printshop/camera_pivot_print_shop.h"
#include "printshop/print_shop_menu.h"
#include "printshop/print_shop_menu_web.h"
#include "printshop/viewer_loader.h"
#include "support/game_assets.h"
#include "support/temp_dir.h"
#include "text/text_justify.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

// A jug on a wide belly, painted, with the wall the game's shapes have.
DzbanekSave jug(float radiusFactor = 1.0f) {
  DzbanekSave s;
  s.glinka_id = 14;
  s.ornament_id = 1003;
  s.bump_id = 1;
  s.height = 0.62f;
  const float radii[7] = {0.85f, 1.2f, 1.38f, 1.25f, 0.92f, 0.72f, 0.86f};
  // The factor widens the pot without making it taller. With 1.6 the widest radius becomes 1.38 *
  // 1.6 = 2.208, still inside the 0.2 to 2.3 that a valid record allows; a factor above about 1.66
  // would leave that range.
  for (int i = 0; i < 7; ++i) s.Skale[size_t(i)] = {radii[i] * radiusFactor, 1, radii[i] * radiusFactor};
  // Unpainted bands are white with alpha 0. Bands 15 to 19 below get alpha 1 along with their
  // blue.
  std::vector<glm::vec4> bands(size_t(kPotBandCount), glm::vec4(1, 1, 1, 0));
  for (int b = 15; b <= 19; ++b) bands[size_t(b)] = {0.16f, 0.30f, 0.70f, 1};
  s.save_farby = bands;
  s.save_wzorkow[10] = {320, 0};
  return s;
}

// A variable that is set but empty counts as unset. The pointer belongs to the environment and
// must not be freed.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Loads the real shop scenes against a portal process of its own. visit() opens the phone scene
// with a pot handed over in Prefs, openWeb() a web scene with a pot published on the portal;
// press(), runUntil() and settled() then drive it as a player would.
class PrintShopScene : public GlWorldTest {
protected:
  int screenWidth() const override { return shotSize().first; }
  int screenHeight() const override { return shotSize().second; }
  static std::pair<int, int> shotSize() {
    // These values stay when the variable is unset or cannot be parsed, so a plain run uses a
    // portrait screen of 270 by 480.
    int w = 270, h = 480;
    if (const char* s = env("GLZ_PRINT_SHOT_SIZE")) std::sscanf(s, "%dx%d", &w, &h);
    return {w, h};
  }

  void SetUp() override {
    GlWorldTest::SetUp();
    // A skip in the base class only returns from that function. Without this check the set-up
    // would go on in a world that may lack what the scene needs.
    if (IsSkipped()) return;
    // Prefs, texts, settings and input are shared by the process, so they are cleared here as well
    // as in TearDown. A test then does not depend on what ran before it.
    Prefs::DeleteAll();
    TextManager::Reset();
    DataFolder::setOverride(dir / "data");
    test::useGameAssetsBehindEmptyWorkshop(dir / "stub");
    Screen::setSize(screenWidth(), screenHeight());
    Input::reset();
    Input::setScreenSize(screenWidth(), screenHeight());
    // The returned connections must be kept: input, network and jobs are attached to this world
    // through them until TearDown lets them go.
    input_ = Input::attach(*world);
    net_ = Net::attach(*world);
    jobs_ = Jobs::attach(*world);
    Desktop::setSink([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    PortalProcess::Config c;
    c.dataDir = dir / "portal";
    c.settingsFile = dir / "config" / "portal.json";
    c.quiet = true;
    portal = std::make_unique<PortalProcess>(c);
    ASSERT_TRUE(portal->start()) << portal->log();
    Settings::set("portal.base_url", portal->url(""));
    Settings::set("print.base_url", portal->url("/print"));
    // The language is fixed either way, so the texts do not depend on the machine's own language.
    if (const char* lang = env("GLZ_PRINT_SHOT_LANGUAGE")) Prefs::SetString(TextManager::kSelectedLanguageKey, lang);
    else Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
  }
  // The connections are released before the world is destroyed, and the world before the folder
  // override, prefs and settings its objects may still read. GoogleTest calls this after a skipped
  // SetUp too, so the steps have to work with members that were never filled.
  void TearDown() override {
    Desktop::setSink({});
    input_ = {};
    net_ = {};
    jobs_ = {};
    Jobs::shutdown();
    Input::reset();
    world.reset();
    DataFolder::setOverride({});
    Prefs::DeleteAll();
    TextManager::Reset();
    Settings::reset();
    GlWorldTest::TearDown();
  }

  // Loads the shop showing `pot` and runs until the help page is up.
  void visit(const DzbanekSave& pot) {
    // The pot must be in Prefs before the scene loads, because the scene's viewer takes it from
    // there.
    Prefs::SetString(ViewerLoader::kPrintShopPotKey, toXml(pot));
    ASSERT_TRUE(SceneManager::loadSceneNow("GlazelyShopMobile")) << ::testing::PrintToString(log->lines());
    // menu() is null until the scene has created its menu, so the condition tests it first. The
    // limit of 200 frames is enough because nothing has to come over the network for the help
    // page.
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->sequence == eMenuSequence::Manual; }, 200));
    frames(20);  // the page has faded in
  }
  template <class F>
  bool runUntil(F done, int limit = 1500) {
    // The default limit covers 1500 / 30 = 50 seconds of game time. While requests or jobs run,
    // the sleeps add at least 7.5 seconds of real time for the portal to answer.
    for (int i = 0; i < limit && !done(); ++i) {
      frames(1, 1.0f / 30);
      if (Net::activeRequests() || Jobs::pending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Presses as the scene's buttons do.
  void press(Buttons b) { MenuControllerPort::deliverTo(MenuControllerKind::PrintShopMenu, b); }
  // Until the setup page shows a price and the measures of the chosen size.
  bool settled() {
    // An idle price_loader alone proves little, since it is idle before a request starts as well.
    // The price text must also have lost its "---" placeholder and a verdict on the model must be
    // there.
    return runUntil([&] {
      return menu()->sequence == eMenuSequence::Normal && !shop()->price_loader && menu()->verdict() &&
             priceText().find("---") == std::string::npos;
    });
  }
  void shoot(const std::string& page) {
    const char* out = env("GLZ_PRINT_SHOTS");
    // Without GLZ_PRINT_SHOTS this does nothing. With it, twelve extra frames run before the
    // picture is taken, so the scene is 0.4 seconds further on afterwards.
    if (!out) return;
    frames(12, 1.0f / 30);
    drawFrame();
    const auto [w, h] = shotSize();
    const char* lang = env("GLZ_PRINT_SHOT_LANGUAGE");
    const std::string name = fmt::format("{}/{}_{}x{}_{}.png", out, page, w, h, lang ? lang : "English");
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(screen.data(), width, height, png, 3, 1, true));
    writeFileBytes(name, png);
  }

  // Publishes `pot` on the portal as the game's upload does; "<user>/<pot>".
  std::string publish(const DzbanekSave& pot) {
    const std::vector<uint8_t> pixels(16 * 16 * 4, 200);  // the encoder reads RGBA
    std::vector<uint8_t> png;
    EXPECT_TRUE(encodePng(pixels.data(), 16, 16, png, 3, 1, false));
    const std::string guid = "0f3c2c3e-1f6e-4bb0-a0c4-7d1c9c3e0a11";
    // The hash is computed from the same "<guid>.png" name that the picture part carries, so the
    // two have to change together.
    const HttpAnswer a = httpPostMultipart(
        portal->url("/user/add-pot"),
        {{"pot", std::string(png.begin(), png.end()), guid + ".png", "image/png"},
         {"potdata", toXml(pot), guid + ".xml", "text/xml"},
         {"facebook_id", "", "", ""},
         {"name", "Ala", "", ""},
         {"hash", uploadHash(kTestSalt, guid + ".png", kTestSecondSalt), "", ""}});
    EXPECT_EQ(a.status, 200) << a.body;
    // With exceptions turned off, an answer that is not JSON gives a discarded value. It is no
    // object, so the function returns an empty string and leaves the failure to the status check
    // above.
    const auto j = nlohmann::json::parse(a.body, nullptr, false);
    return j.is_object() ? j.value("user", "") + "/" + j.value("pot", "") : "";
  }
  // A web scene with no hosting page: the viewer shows the pot of viewer.pot.
  void openWeb(const char* scene, const std::string& potPath) {
    // The setting is written before the scene loads so that the viewer finds it when it starts.
    Settings::set(ViewerLoader::kPotSetting, potPath);
    ASSERT_TRUE(SceneManager::loadSceneNow(scene)) << ::testing::PrintToString(log->lines());
  }
  PrintShopMenuWEB* web() const { return PrintShopMenuWEB::instance; }

  PrintShopMenu* menu() const { return PrintShopMenu::instance; }
  // Works in both kinds of scene: the phone menu is asked first, then the web menu, and the result
  // is null when neither is there. priceText() and infoText() below read the phone menu without a
  // check and may be called only while it exists.
  PrintShop* shop() const { return menu() ? menu()->print_shop : web() ? web()->print_shop : nullptr; }
  std::string priceText() const { return menu()->PriceText ? menu()->PriceText->text : ""; }
  std::string infoText() const { return menu()->InfoText ? menu()->InfoText->text : ""; }
  bool left() const { return SceneManager::activeSceneName() == "Glazely"; }

  TempDir dir;
  std::unique_ptr<PortalProcess> portal;
  std::vector<std::string> opened;
  Connection<> input_, net_, jobs_;
};

TEST_F(PrintShopScene, HelpThenSizePriceAndSendReachTheDesk) {
  visit(jug(1.6f));
  EXPECT_TRUE(menu()->ExitManualToMenu->activeSelf()) << "the first help page offers the way back";
  EXPECT_NEAR(menu()->DzbanekHeight, 0.62f, 1e-6) << "the viewer handed the height over";
  EXPECT_EQ(menu()->ornament_id, 1003);
  shoot("1_help");

  press(Buttons::ExitWelcomePRINT);
  ASSERT_TRUE(runUntil([&] { return menu()->sequence == eMenuSequence::ModelUploading; }));
  shoot("2_uploading");
  ASSERT_TRUE(settled()) << priceText() << "\n" << portal->log();
  EXPECT_TRUE(menu()->model_sent);
  EXPECT_TRUE(print_answers::isUuid(shop()->uploaded_uuid));

  // Large: a price of its own from the desk and the model's measures.
  press(Buttons::Size2PRINT);
  ASSERT_TRUE(settled());
  // Copied, because verdict() speaks for the size chosen at the moment and the size changes
  // several times before this value is used again.
  const PrintVerdict large = *menu()->verdict();
  ASSERT_TRUE(large.printable) << large.reason;
  EXPECT_NE(infoText().find(fmt::format("{:.1f}", large.heightCm)), std::string::npos) << infoText();
  // The desk is asked directly for the same design and scale, so the price shown is compared with
  // its answer and not with a fixed amount that would break when the rates change.
  const auto price = print_answers::parsePrice(
      httpPostForm(portal->url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", shop()->uploaded_uuid}, {"scale", "1.5"}})
          .body);
  ASSERT_TRUE(price);
  EXPECT_NE(priceText().find(price->price), std::string::npos) << priceText();
  EXPECT_NE(priceText().find("EUR"), std::string::npos);
  shoot("3_setup");

  // While a price request runs, size presses are ignored.
  press(Buttons::Size0PRINT);
  ASSERT_TRUE(shop()->price_loader);
  press(Buttons::Size1PRINT);
  // The id stays at 0 from the press before: the ignored press changes neither the size nor the
  // running request.
  EXPECT_EQ(menu()->print_scale_id, 0);
  ASSERT_TRUE(settled());

  // The price of a size once received comes back without a request.
  press(Buttons::Size1PRINT);
  ASSERT_TRUE(settled());
  press(Buttons::Size2PRINT);
  // Checked straight after the press, without running a frame: a remembered price starts no
  // request, and the text is already in place.
  EXPECT_FALSE(shop()->price_loader);
  EXPECT_NE(priceText().find(price->price), std::string::npos);

  // Send: the design arrives whole at the desk, its page opens, the visit ends.
  press(Buttons::PrintPRINT);
  ASSERT_TRUE(runUntil([&] { return left(); })) << portal->log();
  EXPECT_EQ(Prefs::GetInt("Start In Collection"), 1);
  ASSERT_EQ(opened.size(), 1u);
  // The design's uuid is whatever follows the last slash of the opened address.
  const std::string uuid = opened[0].substr(opened[0].rfind('/') + 1);
  EXPECT_EQ(opened[0], portal->url("/print/gallery/design/ext/" + uuid));
  EXPECT_NE(uuid, "") << "a second design";
  // Asked at scale 1 on purpose. This design was sent at the large size, so its volume at scale 1
  // must match the large verdict; a medium model would be smaller by a factor of 1.5 cubed, about
  // 3.4.
  const HttpAnswer desk = httpPostForm(portal->url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "1"}});
  ASSERT_EQ(desk.status, 200) << desk.body;
  const nlohmann::json body = nlohmann::json::parse(desk.body)["body"];
  EXPECT_TRUE(body["printable"].get<bool>());
  EXPECT_NEAR(body["volume_cm3"].get<double>(), large.volumeCm3, 0.01 * large.volumeCm3) << "the desk measured the large model";
  EXPECT_EQ(httpGet(opened[0] + "/design.jpg").status, 200);
}

TEST_F(PrintShopScene, APotTooThinAtASizeIsNotSentAndThePlayerIsToldWhy) {
  visit(jug());
  press(Buttons::ExitWelcomePRINT);
  ASSERT_TRUE(settled());
  press(Buttons::Size0PRINT);
  ASSERT_TRUE(settled());
  const PrintVerdict small = *menu()->verdict();
  ASSERT_FALSE(small.printable);
  EXPECT_LT(small.thinnestWallMm, printability::kMinWallMm);
  EXPECT_NE(infoText().find(fmt::format("{:.1f}", small.thinnestWallMm)), std::string::npos) << infoText();
  press(Buttons::PrintPRINT);
  // Sixty frames give a wrongly started upload the chance to show itself before the checks that
  // nothing happened.
  frames(60);
  EXPECT_EQ(menu()->sequence, eMenuSequence::Normal) << "still on the setup page";
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log->contains("not sent: " + small.reason));
  shoot("4_refused");

  // Help from the setup page puts the size back to medium; the way back is
  // offered on the first help page only.
  press(Buttons::ManualPRINT);
  ASSERT_TRUE(runUntil([&] { return menu()->sequence == eMenuSequence::Manual; }));
  frames(20);
  // The size is held twice, as an id in the menu and as a scale in the shop, and both must return
  // to medium together.
  EXPECT_EQ(menu()->print_scale_id, 1);
  EXPECT_EQ(shop()->print_scale, 1.0f);
  EXPECT_FALSE(menu()->ExitManualToMenu->activeSelf());
  press(Buttons::ExitWelcomePRINT);
  ASSERT_TRUE(runUntil([&] { return menu()->sequence == eMenuSequence::Normal; }));
}

TEST_F(PrintShopScene, AFailedUploadIsShownWithItsWayBack) {
  // The portal stops before the scene opens, while its address stays in the settings. The help
  // page still comes up, and the first upload is what fails.
  portal->stop();
  visit(jug());
  press(Buttons::ExitWelcomePRINT);
  ASSERT_TRUE(runUntil([&] { return !shop()->last_error.empty(); }));
  frames(20);
  EXPECT_EQ(menu()->sequence, eMenuSequence::ModelUploading);
  // value_or("?") makes an id without a text fail the comparison instead of matching an empty
  // label.
  EXPECT_EQ(menu()->UploadingText->text, TextManager::GetStringByID("ID_PRINT_FAILED").value_or("?"));
  EXPECT_TRUE(menu()->ExitUploading->activeInHierarchy());
  shoot("5_failed");
  press(Buttons::ExitPrintingPRINT);
  ASSERT_TRUE(runUntil([&] { return left(); }));
  EXPECT_EQ(Prefs::GetInt("Start In Collection"), 1);
}

TEST_F(PrintShopScene, TheViewerDownloadsOnlyPortalPotPaths) {
  // A viewer outside the print shop: LoadPot takes "<user>/<pot>" in digits,
  // downloads it under the portal, keeps the text under "datasy" and shows
  // nothing from a text that is no pot record.
  GameObject& o = GameObject::create("Viewer");
  auto& viewer = o.addComponent<ViewerLoaderWWW>();
  // Two frames let the new component start, which is when it logs its greeting.
  frames(2);
  EXPECT_TRUE(log->contains("SayHello"));
  viewer.LoadPot("../../etc/passwd");
  // Digits at the front are not enough: the query behind them makes the path invalid. Both
  // refusals are counted together below.
  viewer.LoadPot("12/34?x=1");
  EXPECT_EQ(log->count("LoadPot wants <user>/<pot> in digits"), 2);
  viewer.LoadPot("12/34");
  EXPECT_EQ(viewer.pot_name, portal->url("/public/pots/12/34.xml"));
  // Nothing was published under 12/34. The copy is still stored, since the text is kept before it
  // is judged, and the pot stays unset because the text is no record.
  ASSERT_TRUE(runUntil([&] { return Prefs::HasKey(ViewerLoader::kDownloadCopyKey); }));
  EXPECT_FALSE(viewer.save.has_value());
  EXPECT_TRUE(log->contains("ViewerLoader: the text is not a pot record"));
}

TEST_F(PrintShopScene, TheWebViewerShowsAPublishedPotThatStandsStillUntilTurned) {
  const DzbanekSave pot = jug(1.3f);
  const std::string path = publish(pot);
  openWeb("GlazelyViewer", path);
  auto* viewer = GameObject::find("Viewer")->getComponent<ViewerLoaderWWW>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(runUntil([&] { return viewer->save.has_value(); })) << portal->log();
  EXPECT_EQ(viewer->pot_name, portal->url("/public/pots/" + path + ".xml"));
  // Equality shows that upload, storage and download leave the record's text untouched.
  EXPECT_EQ(Prefs::GetString(ViewerLoader::kDownloadCopyKey), toXml(pot)) << "the download is kept under datasy";
  EXPECT_NEAR(viewer->height_control, 0.62f, 1e-6);
  EXPECT_TRUE(log->contains("ViewerLoaderWWW: ornament 1003"));
  // No idle turn: the page's picture of the pot is the same in every frame
  // until the visitor drags it.
  auto* pivot = GameObject::find("Camera Pivot")->getComponent<CameraPivotPrintShop>();
  const Quaternion before = pivot->transform().localRotation();
  frames(60);
  // An exact comparison is right here: without an idle turn the rotation is not written with a
  // slightly different value, it is not changed at all.
  EXPECT_EQ(pivot->transform().localRotation(), before);
}

TEST_F(PrintShopScene, TheWebPrintShopSendsTheChosenSizeToTheDeskAndOffersTheSizesAgain) {
  const std::string path = publish(jug(1.6f));
  openWeb("GlazelyShopWeb", path);
  ASSERT_NE(web(), nullptr);
  // The sizes page may be up while its buttons are still blocked. The test waits for both
  // conditions, since it presses the buttons next.
  ASSERT_TRUE(runUntil([&] { return web()->sequence == eWebMenuSequence::Normal && !web()->ButtonsBlocked; }))
      << ::testing::PrintToString(log->lines());
  EXPECT_NEAR(web()->DzbanekHeight, 0.62f, 1e-6) << "the viewer handed the height over";
  EXPECT_EQ(web()->ornament_id, 1003);
  EXPECT_TRUE(web()->Size2Button->activeInHierarchy());
  shoot("web_1_sizes");

  // Two presses in a row: the glow's last queued move wins.
  press(Buttons::Size0PRINT);
  press(Buttons::Size2PRINT);
  // Both presses are made without a frame between them, and these frames give the glow time to
  // finish moving before its position is compared.
  frames(40);
  EXPECT_EQ(web()->print_scale, 1.5f);
  EXPECT_EQ(web()->print_shop->print_scale, 1.5f);
  const Vector3 glow = web()->SizeGlowIcon->transform().position(), size2 = web()->Size2Button->transform().position();
  EXPECT_NEAR(glow.x, size2.x, 1e-4);
  EXPECT_NEAR(glow.y, size2.y, 1e-4);

  press(Buttons::PrintPRINT);
  EXPECT_EQ(web()->selected_print_shop, ePrintShop::Sculpteo);
  ASSERT_TRUE(runUntil([&] { return !opened.empty(); })) << portal->log();
  const std::string uuid = opened[0].substr(opened[0].rfind('/') + 1);
  EXPECT_EQ(opened[0], portal->url("/print/gallery/design/ext/" + uuid));
  // As in the phone shop, the model arrives already at the chosen size, so it is asked for at
  // scale 1.
  const HttpAnswer desk = httpPostForm(portal->url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "1"}});
  ASSERT_EQ(desk.status, 200) << desk.body;
  EXPECT_TRUE(nlohmann::json::parse(desk.body)["body"]["printable"].get<bool>()) << "the large model reached the desk";
  // The sequence turns to Normal and the print button comes back separately, so both are awaited
  // before the next press.
  ASSERT_TRUE(runUntil([&] { return web()->sequence == eWebMenuSequence::Normal && web()->PrintButton->activeSelf(); }));
  frames(40);  // the buttons have faded in
  shoot("web_2_sent");

  // The desk gone: the page says so and the sizes come back for another try.
  portal->stop();
  press(Buttons::PrintPRINT);
  ASSERT_TRUE(runUntil([&] { return !shop()->last_error.empty(); }));
  EXPECT_EQ(web()->UploadingText->text, TextManager::GetStringByID("ID_PRINT_WEB_FAILED").value_or("?"));
  shoot("web_3_failed");
  ASSERT_TRUE(runUntil([&] { return web()->sequence == eWebMenuSequence::Normal && web()->PrintButton->activeSelf(); }));
  // This differs from the upload of the phone shop, where a failure opens no page: here a second
  // address is opened although the new design did not arrive.
  EXPECT_EQ(opened.size(), 2u) << "the last good design's page opens again";
}

TEST_F(PrintShopScene, ALandscapeScreenNarrowsTheViewByTenDegrees) {
  visit(jug());
  Camera* cam = menu()->MainCamera;
  ASSERT_NE(cam, nullptr);
  frames(90);
  EXPECT_NEAR(cam->fieldOfView, 40, 0.1f) << "portrait";
  // Only the size known to Input is swapped, from 270 by 480 to 480 by 270, so this is the value
  // that the field of view follows. The 90 frames on either side let the change of view settle.
  Input::setScreenSize(screenHeight(), screenWidth());
  frames(90);
  EXPECT_NEAR(cam->fieldOfView, 30, 0.1f) << "landscape";
}

// The help and setup pages as laid out on a phone, a tall window and two
// desktop windows: every text read at body size for the screen, no two
// controls on top of each other or off the screen, and in a landscape window
// no control over the stand the pot turns on.
struct ShopScreen {
  int w, h;
  const char* language;
};

// Takes its screen size from the test parameter in place of the environment variables, and checks
// each page by projecting its texts and controls to pixels.
class PrintShopLayout : public PrintShopScene, public ::testing::WithParamInterface<ShopScreen> {
protected:
  int screenWidth() const override { return GetParam().w; }
  int screenHeight() const override { return GetParam().h; }
  void SetUp() override {
    PrintShopScene::SetUp();
    if (IsSkipped()) return;
    // Set after the base class, which has just chosen a language of its own, and before visit()
    // loads the scene that reads it.
    Prefs::SetString(TextManager::kSelectedLanguageKey, GetParam().language);
  }

  struct Box {
    float x0, y0, x1, y1;
    // Boxes must share more than 1.5 pixels in both directions to count as overlapping. Spans of 0
    // to 100 and 99 to 150 do not, because 99 + 1.5 is past 100; this forgives rounding where
    // controls touch.
    bool overlaps(const Box& o) const { return x0 + 1.5f < o.x1 && o.x0 + 1.5f < x1 && y0 + 1.5f < o.y1 && o.y0 + 1.5f < y1; }
  };
  static Box onScreen(const Camera& cam, const Vector3& lo, const Vector3& hi) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    // The three low bits of i choose between lo and hi for x, y and z: i = 5 takes hi.x, lo.y and
    // hi.z. All eight corners are needed because perspective can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
      const Vector3 p = cam.worldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
  }
  static std::string show(const Box& b) { return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", b.x0, b.y0, b.x1, b.y1); }
  // The smallest text height accepted, by window. The four screens tested give 12 for 360x640, 14
  // for 540x960 and 16 for both 1280x720 and 1920x1080.
  float bodyPixels() const {
    const int w = GetParam().w, h = GetParam().h;
    if (w > h) return h >= 700 ? 16 : 14;
    return w >= 500 ? 14 : 12;
  }

  void checkPage(const MenuPage* page, const char* what) {
    ASSERT_NE(page, nullptr);
    const Camera& gui = *menu()->GUICamera;
    // orthographicSize is half the visible height in world units. With a size of 5 on a screen 720
    // pixels high, one unit covers 720 / 10 = 72 pixels.
    const float ppu = float(GetParam().h) / (2 * gui.orthographicSize);
    const float w = float(GetParam().w), h = float(GetParam().h);
    GameObject& root = page->gameObject();

    std::vector<TextMesh*> texts;
    root.getComponentsInChildren<TextMesh>(texts);
    for (TextMesh* t : texts) {
      if (t->text.empty()) continue;
      const Font* font = t->activeFont();
      // A fontSize of 0 means that the font's own size applies, and without a font the default
      // size does.
      const float size = float(t->fontSize > 0 ? t->fontSize : (font ? font->fontSize() : Font::kDefaultSize));
      // A tenth of a unit per point of size, then scaled: 20 points at characterSize 0.5 make 1
      // unit, and at a scale of 0.25 and 72 pixels per unit that is 18 pixels. The absolute value
      // allows for mirrored objects.
      const float px = size * t->characterSize * 0.1f * std::fabs(t->transform().lossyScale().y) * ppu;
      EXPECT_GE(px, bodyPixels()) << what << ": " << t->gameObject().name() << " \"" << t->text.substr(0, 30) << "\" is "
                                  << px << " px";
      // Text on a panel stays on it.
      const Transform* holder = t->transform().parent();
      const Renderer* panel = holder ? holder->gameObject().getComponent<Renderer>() : nullptr;
      // Only a direct parent with a bordered frame counts as a panel; text under another kind of
      // parent is free to reach beyond it.
      if (panel && holder->gameObject().getComponent<BorderedGUI>() && t->meshRenderer()) {
        // Rebuilds the text first, so that the bounds read below belong to its present content.
        t->refresh();
        const Bounds tb = t->meshRenderer()->bounds(), pb = panel->bounds();
        const Box tbox = onScreen(gui, tb.min(), tb.max()), pbox = onScreen(gui, pb.min(), pb.max());
        EXPECT_TRUE(tbox.x0 >= pbox.x0 - 1.5f && tbox.y0 >= pbox.y0 - 1.5f && tbox.x1 <= pbox.x1 + 1.5f && tbox.y1 <= pbox.y1 + 1.5f)
            << what << ": " << t->gameObject().name() << " " << show(tbox) << " runs off its panel " << show(pbox);
      }
    }
    std::vector<TextJustify*> bodies;
    root.getComponentsInChildren<TextJustify>(bodies);
    for (TextJustify* b : bodies) {
      const float px = Font::kDefaultSize * b->size * 0.1f * std::fabs(b->transform().lossyScale().y) * ppu;
      EXPECT_GE(px, bodyPixels()) << what << ": " << b->gameObject().name() << " is " << px << " px";
    }

    std::vector<BoxCollider*> colliders;
    root.getComponentsInChildren<BoxCollider>(colliders);
    std::vector<std::pair<std::string, Box>> controls;
    for (BoxCollider* c : colliders) {
      if (!c->enabled()) continue;
      // Half the collider's size in world units, from its scale alone: the box is taken as
      // unrotated. The absolute values used below keep lo and hi in order under a negative scale.
      const Vector3 half = c->size * 0.5f * c->transform().lossyScale();
      const Vector3 mid = c->transform().transformPoint(c->center);
      controls.emplace_back(c->gameObject().name(), onScreen(gui, mid - glm::abs(half), mid + glm::abs(half)));
    }
    // A page without controls would pass the checks below without testing anything.
    ASSERT_FALSE(controls.empty()) << what;
    Box stand{0, 0, 0, 0};
    GameObject* standObject = GameObject::find("Stand");
    if (standObject && w > h) {
      const Bounds b = standObject->getComponent<Renderer>()->bounds();
      // The stand is seen by the main camera and the controls by the GUI camera. Their world
      // positions cannot be compared, but their boxes in screen pixels can.
      stand = onScreen(*menu()->MainCamera, b.min(), b.max());
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      const auto& [name, box] = controls[i];
      EXPECT_TRUE(box.x0 >= -1.5f && box.y0 >= -1.5f && box.x1 <= w + 1.5f && box.y1 <= h + 1.5f)
          << what << ": " << name << " leaves the screen " << show(box);
      // Starting at i + 1 compares each pair once and no control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(box.overlaps(controls[j].second))
            << what << ": " << name << " " << show(box) << " overlaps " << controls[j].first << " " << show(controls[j].second);
      if (standObject && w > h) EXPECT_FALSE(box.overlaps(stand)) << what << ": " << name << " " << show(box) << " is over the stand " << show(stand);
    }
  }
};

TEST_P(PrintShopLayout, HelpAndSetupPagesFitTheScreen) {
  visit(jug());
  checkPage(menu()->ManualPage, "help");
  press(Buttons::ExitWelcomePRINT);
  ASSERT_TRUE(settled()) << priceText();
  frames(20);
  checkPage(menu()->SetupPage, "setup");
  // The small size is too thin for this jug: the longest measures text.
  press(Buttons::Size0PRINT);
  ASSERT_TRUE(settled());
  ASSERT_FALSE(menu()->verdict()->printable);
  frames(20);
  checkPage(menu()->SetupPage, "refused");
}

INSTANTIATE_TEST_SUITE_P(Screens, PrintShopLayout,
                         ::testing::Values(ShopScreen{360, 640, "Russian"}, ShopScreen{540, 960, "Arabic"},
                                           ShopScreen{1280, 720, "Russian"}, ShopScreen{1920, 1080, "Arabic"}),
                         [](const ::testing::TestParamInfo<ShopScreen>& i) {
                           // Test names may contain only letters, digits and underscores, so the
                           // parts are joined without separators, as in 360x640Russian. The names
                           // must also differ from one another.
                           return fmt::format("{}x{}{}", i.param.w, i.param.h, i.param.language);
                         });

}  // namespace
}  // namespace glz::test
