// The print service client: a design sent through the real portal's relay,
// priced and opened at its print desk; the price guard, the form without a
// logo, failures reported as failures, and the answers' readers.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/desktop/desktop.h"
#include "platform/jobs/jobs.h"
#include "platform/net/net.h"
#include "platform/net/www.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/settings/settings.h"
#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "printshop/print_answers.h"
#include "printshop/print_shop.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz {
namespace {

// A thick ring (outer radius 1, inner 0.6, 2 high) as one closed surface,
// the seam column repeated as the pot shapes repeat it.
std::shared_ptr<Mesh> thickRing() {
  // The extra column repeats column 0, giving 25 columns for 24 segments. Positions coincide
  // there, but the texture coordinate ends at 1 instead of starting again at 0.
  const int segments = 24, cols = segments + 1;
  // The corners run outer bottom, outer top, inner top, inner bottom. Joining each to the next,
  // and the last to the first, gives the outer wall, the rim, the inner wall and the base.
  const std::pair<float, float> profile[] = {{1, 0}, {1, 2}, {0.6f, 2}, {0.6f, 0}};
  auto m = std::make_shared<Mesh>();
  for (const auto& [r, y] : profile)
    for (int j = 0; j < cols; ++j) {
      // j % segments gives the last column the angle 0 exactly. Computing it from a full turn
      // would leave a rounding gap, and the surface would not close at the seam.
      const float a = 6.2831853f * float(j % segments) / float(segments);
      m->vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
      m->uv.push_back({float(j) / float(segments), y / 2});
    }
  std::vector<uint32_t> tris;
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < segments; ++j) {
      // One quad as two triangles. For k = 0, j = 0: a = 0, b = 25, c = 26, d = 1. For k = 3 the
      // modulo brings b back to the first row, which closes the ring underneath.
      const uint32_t a = uint32_t(k * cols + j), b = uint32_t(((k + 1) % 4) * cols + j), c = b + 1, d = a + 1;
      tris.insert(tris.end(), {a, b, c, a, c, d});
    }
  m->subMeshes = {tris};
  return m;
}

// Each test gets a world with one pot carrying a PrintShop, and a portal process of its own with
// data in a temporary folder. Addresses the shop opens, prices it receives and upload results are
// collected in the members below instead of reaching a browser or a menu.
class PrintClient : public test::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    poll = Net::attach(*world);
    jobs = Jobs::attach(*world);
    Desktop::setSink([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    test::PortalProcess::Config c;
    c.dataDir = dir / "data";
    c.settingsFile = dir / "config" / "portal.json";
    c.quiet = true;
    portal = std::make_unique<test::PortalProcess>(c);
    // The portal must be running before its addresses go into the settings below. One process
    // plays both parts: the relay at the root and the print desk under /print.
    ASSERT_TRUE(portal->start()) << portal->log();
    Settings::set("portal.base_url", portal->url(""));
    Settings::set("print.base_url", portal->url("/print"));

    GameObject& pot = GameObject::create("Dzbanek");
    auto& filter = pot.addComponent<MeshFilter>();
    filter.sharedMesh = thickRing();
    shop = &pot.addComponent<PrintShop>();
    shop->mf = &filter;
    shop->PrintLogoSTexture = makePrintLogo(0);
    shop->PrintLogoMTexture = makePrintLogo(1);
    shop->PrintLogoLTexture = makePrintLogo(2);
    auto colours = std::make_shared<Texture2D>(16, 16);
    colours->setPixels32(std::vector<Color32>(256, Color32{200, 90, 40, 255}));
    shop->KolorX = colours;
    // Success and failure are both counted so that a wait can end on either; a failed upload then
    // shows last_error at once instead of running into the time limit.
    shop->onUploadModelSuccessful.connect([this] { ++modelOk; });
    shop->onUploadModelFailed.connect([this] { ++modelFailed; });
    shop->onUploadTextureSuccessful.connect([this] { ++textureOk; });
    shop->onUploadTextureFailed.connect([this] { ++textureFailed; });
    shop->onPriceRecived.connect([this](const std::string& text) { prices.push_back(text); });
  }
  // The sink captures `this`, so it is removed first, and the connections are dropped before the
  // world they are attached to. Settings are shared by the whole process and would carry this
  // portal's address into the next test.
  void TearDown() override {
    Desktop::setSink({});
    poll = {};
    jobs = {};
    Jobs::shutdown();
    WorldTest::TearDown();
    Settings::reset();
  }
  // Frames until `done` or about 20 s of real waiting.
  template <class F>
  bool runUntil(F done) {
    // Sleeps happen only while a request or job is running, so 2000 rounds of 10 ms make the
    // limit. With nothing under way the frames run through quickly and a condition that cannot
    // come true fails soon.
    for (int i = 0; i < 2000 && !done(); ++i) {
      frames(1);
      if (Net::activeRequests() || Jobs::pending()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  // Members are destroyed in reverse order, so the portal object goes before the folder that holds
  // its data.
  test::TempDir dir;
  std::unique_ptr<test::PortalProcess> portal;
  Connection<> poll, jobs;
  PrintShop* shop = nullptr;
  std::vector<std::string> opened, prices;
  int modelOk = 0, modelFailed = 0, textureOk = 0, textureFailed = 0;
};

TEST_F(PrintClient, ModelUploadGivesAUuidThenPricesPerSizeOneAtATime) {
  shop->UploadModel();
  ASSERT_TRUE(runUntil([&] { return modelOk + modelFailed > 0; })) << portal->log();
  ASSERT_EQ(modelOk, 1) << shop->last_error;
  EXPECT_TRUE(print_answers::isUuid(shop->uploaded_uuid));
  EXPECT_FALSE(shop->model_zip.empty());
  EXPECT_TRUE(opened.empty()) << "the model upload opens no page";

  // A second price request while one runs is refused, also for another size.
  shop->GetPrice(0.5f);
  EXPECT_TRUE(shop->price_loader);
  shop->GetPrice(1.5f);
  ASSERT_TRUE(runUntil([&] { return !shop->price_loader; }));
  // One price for two calls: the second was dropped, not queued. The scale of 0.5 in the answer
  // shows that the first one went through.
  ASSERT_EQ(prices.size(), 1u);
  const auto price = print_answers::parsePrice(prices[0]);
  ASSERT_TRUE(price);
  EXPECT_EQ(price->currency, "EUR");
  const nlohmann::json body = nlohmann::json::parse(prices[0])["body"];
  EXPECT_EQ(body["scale"], 0.5);
  EXPECT_TRUE(body["printable"].get<bool>());
  // The desk measured the model the game sent (the ring at medium size),
  // here at half its size.
  const PrintModel model = shop->sceneModel();
  const PrintVerdict v = shop->verdict(model);
  // Volume follows the cube of the scale, and 0.5 cubed is 0.125. The tolerance is a thousandth of
  // the medium volume.
  EXPECT_NEAR(body["volume_cm3"].get<double>(), v.volumeCm3 * 0.125, 0.001 * v.volumeCm3);
  // The expected price is 4.90 plus 0.30 per cubic centimetre, rounded to cents. A model of 40 cm3
  // at medium has 5 cm3 at half size and costs 4.90 + 1.50 = 6.40.
  const double expected = std::round((4.90 + 0.30 * v.volumeCm3 * 0.125) * 100) / 100;
  EXPECT_NEAR(std::stod(price->price), expected, 0.011);

  shop->GetPrice(1.5f);
  ASSERT_TRUE(runUntil([&] { return !shop->price_loader; }));
  EXPECT_EQ(prices.size(), 2u);
}

TEST_F(PrintClient, TextureUploadSendsTheWholeDesignAndOpensItsPage) {
  shop->UpdateSize(2);
  shop->UploadTexture();
  ASSERT_TRUE(runUntil([&] { return textureOk + textureFailed > 0; })) << portal->log();
  ASSERT_EQ(textureOk, 1) << shop->last_error;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], portal->url("/print/gallery/design/ext/" + shop->uploaded_uuid));
  const test::HttpAnswer page = test::httpGet(opened[0]);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(test::httpGet(opened[0] + "/design.jpg").status, 200) << "the colour picture arrived";
  EXPECT_FALSE(shop->texture_zip.empty());
  EXPECT_TRUE(log->contains("UploadWeb"));

  // Checkout of the design at its size, one decimal; at medium "1.0".
  shop->GoToCheckout();
  // No waiting is needed here: the checkout address is built from the uuid already held and opened
  // within the call.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], portal->url("/print/en/embed/redirect/" + shop->uploaded_uuid +
                                   "?affiliate=glazely&click=cart&scale=1.5"));
  shop->UpdateSize(1);
  shop->GoToCheckout();
  EXPECT_TRUE(opened.back().ends_with("scale=1.0")) << opened.back();
  EXPECT_EQ(test::httpGet(opened.back()).status, 200) << "the desk records the order";
}

TEST_F(PrintClient, FormHasSevenPartsWithASizeLogoAndSixWithout) {
  const PrintModel model = shop->sceneModel();
  auto colours = shop->readColours();
  ASSERT_TRUE(colours);
  shop->UpdateSize(0);
  // UpdateSize(0) selects a preset size, which brings the logo in as the seventh part. Below,
  // print_scale is set directly to a value between the presets, so no logo matches.
  EXPECT_EQ(shop->designForm(shop->designFiles(model, colours.get())).parts().size(), 7u);
  shop->print_scale = 0.7f;  // no preset: no logo part
  const WWWForm form = shop->designForm(shop->designFiles(model, colours.get()));
  ASSERT_EQ(form.parts().size(), 6u);
  const char* names[] = {"name", "unit", "materials", "Material", "Obiekt", "Tekstura"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(form.parts()[i].name, names[i]);
  EXPECT_EQ(form.parts()[0].data, "127.0.0.1");
  EXPECT_EQ(form.parts()[4].fileName, "design.obj");
  // Without an upload there is no price request and no checkout.
  shop->GetPrice(1);
  EXPECT_FALSE(shop->price_loader);
  shop->GoToCheckout();
  EXPECT_TRUE(opened.empty());
}

TEST_F(PrintClient, FailedUploadsRaiseTheFailureAndKeepTheLastDesign) {
  // The first upload is taken; the second reaches no relay (a wrong base
  // address) and the third no server: both are failures, and the uuid of the
  // first stays for its prices and page.
  shop->UploadModel();
  ASSERT_TRUE(runUntil([&] { return modelOk > 0; }));
  const std::string first = shop->uploaded_uuid;
  Settings::set("portal.base_url", portal->url("/nowhere"));
  shop->UploadTexture();
  ASSERT_TRUE(runUntil([&] { return textureFailed > 0; }));
  EXPECT_EQ(textureOk, 0);
  EXPECT_NE(shop->last_error.find("404"), std::string::npos) << shop->last_error;
  EXPECT_EQ(shop->uploaded_uuid, first);
  EXPECT_TRUE(opened.empty()) << "a failed device upload opens nothing";

  portal->stop();
  // The right address is put back so that this failure comes from the stopped server and not from
  // the wrong path used before.
  Settings::set("portal.base_url", portal->base());
  shop->UploadModel();
  ASSERT_TRUE(runUntil([&] { return modelFailed > 0; }));
  // Still 1 from the first upload, so the failed one did not count as a success as well.
  EXPECT_EQ(modelOk, 1);
  EXPECT_FALSE(shop->last_error.empty());
  EXPECT_EQ(shop->uploaded_uuid, first);
  // A price request that fails raises nothing and lets the next one go.
  shop->GetPrice(1);
  ASSERT_TRUE(runUntil([&] { return !shop->price_loader; }));
  EXPECT_TRUE(prices.empty());
}

TEST(PrintAnswers, PriceAndUuidReaders) {
  struct Case {
    const char* text;
    bool ok;
    const char* price;
    const char* currency;
  };
  // The amount is read from total_cost_raw, as a number or as a string: 7.3 becomes "7.3" and
  // "12.00" keeps its zeros. total_cost alone is not enough, and a currency that is absent or not
  // a string makes the whole answer unusable.
  const Case cases[] = {
      {R"({"status":"OK","body":{"currency":"EUR","price":{"total_cost_raw":7.3,"total_cost":"7.30"}}})", true, "7.3",
       "EUR"},
      {R"({"body":{"currency":"USD","price":{"total_cost_raw":"12.00"}}})", true, "12.00", "USD"},
      {R"({"body":{"currency":"EUR","price":{"total_cost":"7.30"}}})", false, "", ""},
      {R"({"body":{"price":{"total_cost_raw":1}}})", false, "", ""},
      {R"({"body":{"currency":3,"price":{"total_cost_raw":1}}})", false, "", ""},
      {R"({"body":[1,2]})", false, "", ""},
      {R"([{"body":{}}])", false, "", ""},
      {"<html>502</html>", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto p = print_answers::parsePrice(c.text);
    EXPECT_EQ(p.has_value(), c.ok) << c.text;
    if (p && c.ok) {
      EXPECT_EQ(p->price, c.price);
      EXPECT_EQ(p->currency, c.currency);
    }
  }
  // A short value with letters, digits and a hyphen is accepted, so the reader does not insist on
  // the full uuid form. It does refuse slashes, dots, spaces and an empty value, which matters
  // because the uuid becomes part of page addresses.
  EXPECT_EQ(print_answers::parseUploadUuid(R"({"uuid":"a1b2-C3"})").value_or(""), "a1b2-C3");
  for (const char* bad : {R"({"uuid":"../../etc"})", R"({"uuid":"a b"})", R"({"uuid":7})", R"({"id":"x"})", "[]", "",
                          R"({"uuid":""})"})
    EXPECT_FALSE(print_answers::parseUploadUuid(bad)) << bad;
  EXPECT_EQ(print_answers::scaleText(1), "1");
  EXPECT_EQ(print_answers::scaleText(0.5f), "0.5");
  EXPECT_EQ(print_answers::scaleText(1.5f), "1.5");
  // Checkout addresses carry at least one decimal, so 1 becomes "1.0" there, while price requests
  // send plain "1".
  EXPECT_EQ(print_answers::checkoutScaleText(1), "1.0");
  EXPECT_EQ(print_answers::checkoutScaleText(0.5f), "0.5");
}

}  // namespace
}  // namespace glz
