// Headless: the game's own workshop scene, a shaped pot fired in majolica,
// two bands laid by a held finger and a meander stamped where the marker
// showed, all through the pot controller's painting step; the screenshot shows
// the glaze and the decoration on the pot, each under the finger that laid it.
#include <gtest/gtest.h>

#include <algorithm>

#include "decoration_wire/workshop_fixture.h"
#include "persistence/save_game.h"

namespace glz::test {
namespace {

TEST_F(WorkshopDecoration, AFiredPaintedPotAsThePlayerSeesIt) {
  fireAndPaint(kMajolica);
  EXPECT_TRUE(picker->fired());
  EXPECT_EQ(picker->surface()->material(0)->mainTexture(), BakeCamera::instance->getBakedTexture());
  const float bandHeight = 1 / picker->stripsPerUnit();
  auto stroke = [&](float y, int n) {
    hold(screenOf(frontAt(y)), n);
    release();
  };
  // Cobalt round the belly, brick red under the rim, a meander on the shoulder.
  const float belly = top() * 0.38f, neck = top() - 2.5f * bandHeight, shoulder = top() * 0.66f;
  select(MalowanieMode::Farby, kCobalt);
  for (float y : {belly - bandHeight, belly, belly + bandHeight}) stroke(y, 70);
  select(MalowanieMode::Farby, kBrick);
  for (float y : {neck - bandHeight, neck}) stroke(y, 70);
  select(MalowanieMode::Wzorki, kMeander);
  stroke(shoulder, 3);
  EXPECT_EQ(picker->getSave()->historia_farby.size(), 5u);
  EXPECT_EQ(picker->getSave()->historia_wzorkow.size(), 1u);
  int stamped = 0;
  for (const PasekWzorkow& s : picker->getSave()->save_wzorkow) stamped += s.material_id == kMeander;
  EXPECT_EQ(stamped, 2);

  frames(3);
  draw();
  const std::string path = saveFrame("decoration_wire_fired_painted_pot.png");
  EXPECT_FALSE(log->contains("does not compile"));
  EXPECT_FALSE(log->contains("not found"));
  auto at = [&](float y) {
    const Vector2 s = screenOf(frontAt(y));
    return region(int(s.x) - 6, int(s.y) - 2, int(s.x) + 6, int(s.y) + 2);
  };
  const ScreenRegion blue = at(belly), red = at(neck), glaze = at(belly - 4 * bandHeight);
  // The room's light tints everything alike, so colours are told apart by
  // their balance against the light glaze below the blue.
  auto ratio = [](float a, float b) { return a / std::max(b, 1e-3f); };
  auto expectBands = [&](const ScreenRegion& blueBand, const ScreenRegion& redBand, const ScreenRegion& ground,
                         const std::string& shot) {
    EXPECT_GT(ground.g, 0.55f) << "the light glaze: " << shot;
    EXPECT_GT(ratio(blueBand.b, blueBand.r), 1.3f * ratio(ground.b, ground.r)) << "cobalt: " << shot;
    EXPECT_LT(blueBand.g, 0.7f * ground.g) << shot;
    EXPECT_LT(ratio(redBand.g, redBand.r), 0.75f * ratio(ground.g, ground.r)) << "brick red: " << shot;
    EXPECT_LT(redBand.b, 0.7f * ground.b) << shot;
  };
  expectBands(blue, red, glaze, path);
  // The meander's dark lines and light ground within its two strips.
  const Vector2 s = screenOf(frontAt(shoulder + 0.5f * bandHeight));
  float darkest = 1, lightest = 0;
  for (int x = int(s.x) - 30; x <= int(s.x) + 30; x += 2) {
    const ScreenRegion px = region(x, int(s.y), x + 1, int(s.y) + 1);
    darkest = std::min(darkest, px.g);
    lightest = std::max(lightest, px.g);
  }
  EXPECT_LT(darkest, 0.35f) << path;
  EXPECT_GT(lightest, 0.6f) << path;

  // Stored while painting, the pot comes back fired and decorated in the next run.
  picker->Save();
  SaveGame::setCreateState(2);
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely"));
  openPaintingPage();
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->fired());
  EXPECT_EQ(picker->surface()->material(0)->mainTexture(), BakeCamera::instance->getBakedTexture());
  frames(2);
  draw();
  const std::string again = saveFrame("decoration_wire_fired_painted_pot_next_run.png");
  expectBands(at(belly), at(neck), at(belly - 4 * bandHeight), again);
}

}  // namespace
}  // namespace glz::test
