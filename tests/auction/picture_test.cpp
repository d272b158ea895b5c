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
#include "support/screen_picture.h"

namespace glz::test {
namespace {

using AuctionPicture = AuctionTest;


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

  std::vector<uint8_t> screen;
  int w = 0, h = 0;
  ASSERT_NO_FATAL_FAILURE(shootScreen("auction_page.png", screen, w, h));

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
