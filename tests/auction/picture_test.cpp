// A headless picture of the auction hall once the pot is sold (build
// folder, auction_page.png): the bid board with its three marks, the Sold
// ribbon, the coins and the Continue button, laid out for a 360 x 640 screen.
#include <gtest/gtest.h>

#include "auction_fixture.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/text/text_mesh.h"
#include "widgets/icon_glue.h"

namespace glz::test {
namespace {

using AuctionPicture = AuctionTest;

// Mean colour of the screen inside a world-space box.
Color meanColour(const std::vector<uint8_t>& rgba, int w, const Camera& cam, Vector3 lo, Vector3 hi) {
  const Vector3 a = cam.worldToScreenPoint(lo), b = cam.worldToScreenPoint(hi);
  double r = 0, g = 0, bl = 0;
  int n = 0;
  for (int y = int(a.y); y < int(b.y); ++y)
    for (int x = int(a.x); x < int(b.x); ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      r += p[0], g += p[1], bl += p[2];
      ++n;
    }
  if (n == 0) return {};
  return {float(r / n / 255), float(g / n / 255), float(bl / n / 255), 1};
}

TEST_F(AuctionPicture, TheHallAfterTheSale) {
  HeadlessContext gl;
  std::string error;
  if (!gl.create(kWidth, kHeight, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
  camera->backgroundColor = {0.24f, 0.16f, 0.12f, 1};
  makeCollection(2);
  SaveGame::changeKapucha(1240);
  Sell& page = auctionPage();
  auto* master = page.getComponent<IconGlueMaster>();
  master->GUICamera = camera;
  master->SetUpdateMe(true);
  page.EnterAuction();
  frames(2 * 60 + 5);
  page.sell_price_target = 86;  // a fixed price, so that the picture is the same every run
  page.BeginBidding();
  for (int f = 0; f < 60 * 60 && !page.booked(); ++f) frames(1);
  ASSERT_TRUE(page.booked());
  frames(150);  // the coins roll up; the shower falls
  EXPECT_EQ(page.AktualnaKasa->text, "1326");
  EXPECT_EQ(page.labelText->text, "86");

  RenderSystem::renderFrame();
  std::vector<uint8_t> screen;
  int w = 0, h = 0;
  ASSERT_TRUE(Graphics::readScreen(screen, w, h));
  std::vector<uint8_t> png;
  ASSERT_TRUE(encodePng(screen.data(), w, h, png, 3, 1, true));
  writeFileBytes(std::string(GLZ_BINARY_DIR) + "/auction_page.png", png);

  // The Sold ribbon is dark behind its caption; the Continue button is terracotta.
  const Vector3 sold = page.SoldText->transform().position();
  const Color ribbon = meanColour(screen, w, *camera, sold + Vector3(-0.95f, -0.3f, 0), sold + Vector3(-0.75f, 0.3f, 0));
  EXPECT_LT(ribbon.r + ribbon.g + ribbon.b, 1.2f);
  const Vector3 back = page.BackButton->transform().position();
  const Color button = meanColour(screen, w, *camera, back + Vector3(-1.0f, -0.2f, 0), back + Vector3(-0.7f, 0.2f, 0));
  EXPECT_GT(button.r, button.g + 0.1f);
  input.reset();
  world.reset();  // GL objects go before the context
  Resources::clearCache();
  gl.destroy();
}

}  // namespace
}  // namespace glz::test
