// A headless picture of the collection page with a full collection (build
// folder, collection_page.png): the pot strip with three thumbnails, the
// full warning under the title, the columns of actions with Destroy shown.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/collection/collection_page.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "selector/strip_fixture.h"
#include "widgets/fast_gui_texture.h"
#include "widgets/icon_glue.h"
#include "support/screen_picture.h"

namespace glz::test {
namespace {

using CollectionPicture = StripTest;

// A little round pot of the given glaze, as a thumbnail.
std::vector<uint8_t> thumbnail(float r, float g, float b) {
  // Draws on a 128 x 128 canvas. The body is an ellipse centred at (64, 70) with radii 40 and 48,
  // and the neck is a box on top of it covering x 43 to 85 and y 15 to 29.
  const int n = 128;
  std::vector<uint8_t> rgba(size_t(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (float(x) - 64) / 40, dy = (float(y) - 70) / 48;
      const bool pot = dx * dx + dy * dy < 1 || (std::fabs(float(x) - 64) < 22 && y > 14 && y < 30);
      // The pot is brightest on its vertical axis and falls to 0.7 at the sides: dx = 0 gives 1.0,
      // dx = 1 (x = 104) gives 0.7. The paper colour around it ignores the shade.
      const float shade = pot ? 0.7f + 0.3f * (1 - std::fabs(dx)) : 1;
      uint8_t* p = &rgba[(size_t(y) * n + size_t(x)) * 4];
      p[0] = uint8_t(255 * (pot ? r * shade : 0.93f));
      p[1] = uint8_t(255 * (pot ? g * shade : 0.88f));
      p[2] = uint8_t(255 * (pot ? b * shade : 0.8f));
      p[3] = 255;
    }
  std::vector<uint8_t> png;
  encodePng(rgba.data(), n, n, png, 4, 1, false);
  return png;
}

TEST_F(CollectionPicture, AFullCollection) {
  HeadlessContext gl;
  std::string error;
  if (!gl.create(kWidth, kHeight, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
  camera->backgroundColor = {0.24f, 0.16f, 0.12f, 1};
  const float glazes[3][3] = {{0.72f, 0.36f, 0.2f}, {0.2f, 0.42f, 0.62f}, {0.36f, 0.55f, 0.3f}};
  for (int id = 0; id < 3; ++id) {
    // Each id gets a save entry and a thumbnail file under the same number. Both are written
    // before the SaveGame component exists and before the strip is filled from it.
    Prefs::SetString(pot_keys::collectionKey(id), "<DzbanekSave />");
    writeFileBytes(SaveGame::GetMasterPath() + SaveGame::thumbnailName(id) + ".png",
                   thumbnail(glazes[id][0], glazes[id][1], glazes[id][2]));
  }
  Prefs::SetInt("SaveID", 3);
  auto& save = GameObject::create("SaveGame").addComponent<SaveGame>();
  // The limit equals the three entries written above, which is what makes the page report a full
  // collection further down.
  save.MaxDzbaneksNo = 3;
  GameObject* root = Prefabs::instantiate("collection/collection_page");
  ASSERT_NE(root, nullptr);
  auto* master = root->getComponent<IconGlueMaster>();
  master->GUICamera = camera;
  master->SetUpdateMe(true);
  for (auto* strip : {root->getComponentInChildren<MenuSelector>()}) strip->GUICamera = camera;
  frames(1);
  auto* link = root->getComponentInChildren<CollectionSelectorPort>(true);
  save.FillCollectionSelector(*link);
  // Of the ids 0, 1 and 2 this picks the middle one, the blue pot, which the pixel check at the
  // end relies on.
  link->manualSelectCollectionItem(1);
  root->broadcastMessage("onWlotStart");
  root->broadcastMessage("onWlotEnd");
  frames(90);
  // The moment of the pulse when Sell and Destroy are brightest.
  while (std::sin(6 * Time::time()) < 0.97f) frames(1);
  frames(1);
  CollectionPage& page = *root->getComponent<CollectionPage>();
  ASSERT_TRUE(page.is_collection_full);
  ASSERT_TRUE(page.DestroyButton->activeSelf());

  std::vector<uint8_t> screen;
  int w = 0, h = 0;
  // A fatal failure inside the helper would only leave the helper. The wrapper ends the test too,
  // before an empty screen buffer is indexed.
  ASSERT_NO_FATAL_FAILURE(shootScreen("collection_page.png", screen, w, h));

  // The middle thumbnail (the blue pot) shows in the strip.
  const Vector3 mid = camera->worldToScreenPoint(link->SelectionId() == 1
                                                     ? dynamic_cast<CollectionSelectorLink*>(link)
                                                           ->selector()
                                                           ->getSelection()
                                                           ->transform()
                                                           .position()
                                                     : Vector3{});
  const uint8_t* p = &screen[(size_t(mid.y) * size_t(w) + size_t(mid.x)) * 4];
  // The blue glaze has red 0.2 and blue 0.62, so at full shade the bytes are 51 and 158, and at
  // the 0.7 rim still 35 and 110. The paper and the other two glazes have more red than blue, so
  // they cannot pass.
  EXPECT_GT(int(p[2]), int(p[0]) + 40) << "blue glaze at the selected entry";
  input.reset();
  // The world's objects and the cached resources go while the OpenGL context still exists; the
  // context is destroyed last.
  world.reset();
  Resources::clearCache();
  gl.destroy();
}

}  // namespace
}  // namespace glz::test
