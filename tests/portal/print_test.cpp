// The print relay and the print desk: a design checked, priced and ordered;
// the relay forwarding to another print service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "portal/obj_check.h"
#include "portal/portal_fixture.h"
#include "portal/print_price.h"

namespace glz::test {
namespace {

// The order of the parts is relied on below: the tests change them by index, with 1 the unit, 4
// the model and 5 the texture. The optional logo comes last, so leaving it out does not shift the
// others.
std::vector<FormPart> designForm(const std::string& obj, bool withLogo = true) {
  std::vector<FormPart> parts = {
      {"name", "127.0.0.1", "", ""},
      {"unit", "cm", "", ""},
      {"materials", "color_plastic", "", ""},
      {"Material", "newmtl Material_design\nmap_Kd design.jpg\n", "design.mtl", "application/octet-stream"},
      {"Obiekt", obj, "design.obj", "application/octet-stream"},
      {"Tekstura", makeJpeg(64, 64, 180, 90, 40), "design.jpg", "application/octet-stream"},
  };
  if (withLogo) parts.push_back({"TeksturaLogo", makeJpeg(32, 32, 0, 0, 0), "design_logo.jpg", "application/octet-stream"});
  return parts;
}

TEST(ObjCheck, ClosedOrientedOpenAndBrokenModels) {
  // When parsed is false the remaining expectations are placeholders, because the loop stops after
  // checking that flag.
  struct Case {
    const char* what;
    std::string obj;
    bool parsed, closed, oriented;
    double volume;
  };
  // The cube of side 2 has volume 2 x 2 x 2 = 8, and models that are open or inconsistently
  // oriented are expected to report 0. In the tetrahedron, negative indices count back from the
  // latest vertex, so with four vertices -4 is the first and -1 the last; its volume is 1/6. In
  // the case of three triangles, edge 1-2 is used three times, twice in the same direction, so the
  // model is neither closed nor oriented.
  const Case cases[] = {
      {"cube with seams", cubeObj({2.0, false, false}), true, true, true, 8.0},
      {"cube with a hole", cubeObj({2.0, true, false}), true, false, true, 0.0},
      {"cube with a face inside out", cubeObj({2.0, false, true}), true, true, false, 0.0},
      {"tetrahedron, negative indices and a quad-free list",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf -4 -2 -3\nf -4 -3 -1\nf -4 -1 -2\nf -3 -2 -1\n", true, true, true,
       1.0 / 6.0},
      {"three triangles on one edge", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\nv 0 0 1\nf 1 2 3\nf 2 1 4\nf 1 2 5\n", true,
       false, false, 0.0},
      {"vertex with two numbers", "v 0 0\nf 1 1 1\n", false, false, false, 0},
      {"face past the vertices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", false, false, false, 0},
      {"unknown statement", "v 0 0 0\nbogus 1\n", false, false, false, 0},
      {"number that is not one", "v 0 0 nan\n", false, false, false, 0},
  };
  for (const Case& c : cases) {
    const portal::ObjReport r = portal::checkObj(c.obj);
    EXPECT_EQ(r.parsed, c.parsed) << c.what << ": " << r.error;
    if (!c.parsed) continue;
    EXPECT_EQ(r.closed, c.closed) << c.what;
    EXPECT_EQ(r.oriented, c.oriented) << c.what;
    // A tolerance is used because 1/6 has no exact binary form.
    EXPECT_NEAR(r.volume, c.volume, 1e-9) << c.what;
  }
  const portal::ObjReport cube = portal::checkObj(cubeObj({3.0}));
  EXPECT_DOUBLE_EQ(cube.sizeX, 3.0);
  EXPECT_DOUBLE_EQ(cube.sizeZ, 3.0);
  // Six square faces of two triangles each make 12.
  EXPECT_EQ(cube.triangles, 12u);
  EXPECT_TRUE(cube.printable());
}

TEST(PrintPrice, GrowsWithTheCubeOfTheScale) {
  // The scale acts on all three dimensions, so a volume of 8 becomes 8, 1 and 27 at scales 1, 0.5
  // and 1.5. The three prices fit a fixed 4.90 plus 0.30 per unit of volume: 4.90 + 2.40 = 7.30,
  // 4.90 + 0.30 = 5.20 and 4.90 + 8.10 = 13.00.
  EXPECT_DOUBLE_EQ(portal::printPrice(8.0, 1.0), 7.30);
  EXPECT_DOUBLE_EQ(portal::printPrice(8.0, 0.5), 5.20);
  EXPECT_DOUBLE_EQ(portal::printPrice(8.0, 1.5), 13.00);
  EXPECT_EQ(portal::formatPrice(7.3), "7.30");
}

class PortalPrint : public PortalTest {
protected:
  void SetUp() override { startPortal(); }
  // Uploads a design and returns its uuid, or an empty string when the answer is not 200. The
  // EXPECT does not end the test, so callers that go on to use the uuid check its length first.
  std::string relay(const std::string& obj, long expect = 200) {
    const HttpAnswer a = httpPostMultipart(url("/GlazelyShop/upload_sculpteo.php"), designForm(obj));
    EXPECT_EQ(a.status, expect) << a.body;
    if (a.status != 200) return {};
    return nlohmann::json::parse(a.body)["uuid"];
  }
};

TEST_F(PortalPrint, ADesignIsRelayedPricedAndOrdered) {
  const std::string uuid = relay(cubeObj({2.0}));
  // A uuid in text form is 32 hexadecimal digits and 4 hyphens.
  ASSERT_EQ(uuid.size(), 36u);

  // The cube of side 2 has volume 8, so the service must give the same three prices as the direct
  // calls of printPrice above.
  for (auto [scale, price] : {std::pair{"1", 7.30}, std::pair{"0.5", 5.20}, std::pair{"1.5", 13.00}}) {
    const HttpAnswer a = httpPostForm(url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", scale}});
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.contentType, "application/json");
    const auto j = nlohmann::json::parse(a.body);
    EXPECT_DOUBLE_EQ(j["body"]["price"]["total_cost_raw"].get<double>(), price) << scale;
    EXPECT_EQ(j["body"]["currency"], "EUR");
  }
  // An unreadable scale is a bad request, while a well-formed uuid that belongs to no design is
  // not found.
  EXPECT_EQ(httpPostForm(url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "x"}}).status, 400);
  EXPECT_EQ(httpPostForm(url("/print/en/api/design/3D/price_by_uuid/"),
                         {{"uuid", "00000000-0000-4000-8000-000000000000"}, {"scale", "1"}})
                .status,
            404);

  const HttpAnswer page = httpGet(url("/print/gallery/design/ext/" + uuid));
  ASSERT_EQ(page.status, 200);
  // The capital P matters: a page that says "Not printable" would not match.
  EXPECT_NE(page.body.find("Printable"), std::string::npos);
  EXPECT_NE(page.body.find("2.0 &times; 2.0 &times; 2.0 cm"), std::string::npos);
  EXPECT_NE(page.body.find("8.0 cm&sup3;"), std::string::npos);
  EXPECT_EQ(httpGet(url("/print/gallery/design/ext/" + uuid + "/design.jpg")).contentType, "image/jpeg");

  // The scale is left open at the end, so that each order can append its own.
  const std::string cart = "/print/en/embed/redirect/" + uuid + "?affiliate=glazely&click=cart&scale=";
  const HttpAnswer order1 = httpGet(url(cart + "1.0"));
  ASSERT_EQ(order1.status, 200);
  EXPECT_NE(order1.body.find("<strong id=\"order\">1</strong>"), std::string::npos);
  EXPECT_NE(order1.body.find("7.30 EUR"), std::string::npos);
  // A second order of the same design gets the next number. Its measures are those of the scaled
  // model: 2.0 x 1.5 = 3.0.
  const HttpAnswer order2 = httpGet(url(cart + "1.5"));
  EXPECT_NE(order2.body.find("<strong id=\"order\">2</strong>"), std::string::npos);
  EXPECT_NE(order2.body.find("3.0 &times; 3.0 &times; 3.0 cm"), std::string::npos);
  // The affiliate decodes to a piece of markup, and the request is refused instead of showing it
  // on the page.
  EXPECT_EQ(httpGet(url("/print/en/embed/redirect/" + uuid + "?affiliate=%3Cb%3E&scale=1.0")).status, 400);
}

TEST_F(PortalPrint, ModelsThatCannotBePrintedAreToldAndBrokenOnesRefused) {
  // A model that parses but cannot be printed is still accepted with 200; the reason appears only
  // on its page.
  const std::string open = relay(cubeObj({2.0, true}));
  EXPECT_NE(httpGet(url("/print/gallery/design/ext/" + open)).body.find("Not printable</span>: the surface is not closed"),
            std::string::npos);
  const std::string flipped = relay(cubeObj({2.0, false, true}));
  EXPECT_NE(httpGet(url("/print/gallery/design/ext/" + flipped)).body.find("not consistently oriented"), std::string::npos);

  // A vertex with two numbers does not parse, so the upload itself is refused.
  relay("v 1 2\n", 400);
  // Each refused upload starts from a fresh form, so that an earlier change cannot be the cause of
  // the 400.
  auto form = designForm(cubeObj());
  form[1].content = "furlong";
  EXPECT_EQ(httpPostMultipart(url("/GlazelyShop/upload_sculpteo.php"), form).status, 400);
  form = designForm(cubeObj());
  // Part 5 is the texture; its file name and type still claim a JPEG, so the refusal must come
  // from the content.
  form[5].content = "not a jpeg";
  EXPECT_EQ(httpPostMultipart(url("/GlazelyShop/upload_sculpteo.php"), form).status, 400);
  form = designForm(cubeObj(), false);
  form.erase(form.begin() + 4);  // no model
  EXPECT_EQ(httpPostMultipart(url("/GlazelyShop/upload_sculpteo.php"), form).status, 400);
  // Two designs were accepted above, so a folder 3 would mean that one of the refused uploads had
  // left files behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "files" / "designs" / "3"));
}

TEST_F(PortalPrint, TheRelayCanForwardToAnotherPrintService) {
  // A second portal's print desk plays the outside service.
  TempDir otherDir;
  PortalProcess::Config c;
  c.dataDir = otherDir / "data";
  c.settingsFile = otherDir / "portal.json";
  PortalProcess service(c);
  // The service has to run first, because its port is known only after start() and goes into the
  // forwarding setting below.
  ASSERT_TRUE(service.start());
  // Replaces the portal from SetUp() with one that forwards its designs.
  startPortal({"--set", "portal.print_forward_url=" + service.url("/print/api/design/upload")});

  // The uuid comes from the outside service: that one can price it, while the forwarding portal
  // answers 404 because it holds no such design.
  const std::string uuid = relay(cubeObj({2.0}));
  ASSERT_EQ(uuid.size(), 36u);
  const HttpAnswer price =
      httpPostForm(service.url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "1"}});
  EXPECT_EQ(price.status, 200);
  EXPECT_EQ(httpPostForm(url("/print/en/api/design/3D/price_by_uuid/"), {{"uuid", uuid}, {"scale", "1"}}).status, 404);

  // With nobody listening at the forwarding address any more, the relay has to answer 502 instead
  // of accepting the design. The destructor later finds nothing left to kill.
  service.stop();
  relay(cubeObj({2.0}), 502);
}

}  // namespace
}  // namespace glz::test
