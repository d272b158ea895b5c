// The chosen pot on the collection page shows whole between the title with
// its hint and the Sell button with the shelf strip under it, in phone and
// desktop windows, for a tall vase and a low bowl: every vertex of the pot,
// seen through the scene camera, lies below the lowest edge of the title's
// captions and above the highest edge of the buttons and strip, seen through
// the interface camera, and inside the window's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/collection/collection_framing.h"
#include "gallery/gl_world.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"
#include "support/temp_dir.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

struct Case {
  int width, height;
  const char* pot;  // "tall" or "bowl"
};

std::string record(const std::string& kind) {
  const bool tall = kind == "tall";
  auto text = Resources::load<TextAsset>(tall ? "_emails/English/mail 13 Amphora/dzbanek"
                                              : "_emails/English/mail 05 Bowl/dzbanek");
  if (!text) return {};
  auto pot = fromXml(text->text);
  if (!pot) return {};
  if (tall) {
    // The tallest height, a wide belly, a narrow neck and a flared rim.
    pot->height = 1;
    const float radii[7] = {1.2f, 2.3f, 2.3f, 1.6f, 0.9f, 0.7f, 1.3f};
    for (int i = 0; i < 7; ++i) pot->Skale[size_t(i)] = {radii[i], 1, radii[i]};
  }
  pot->save_id = 0;
  return toXml(*pot);
}

// Lowest and highest viewport y (and x) of an object's shown renderers, through `camera`.
struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Extent extentOf(const Camera& camera, const Transform& t) {
  std::vector<Renderer*> renderers;
  t.gameObject().getComponentsInChildren<Renderer>(renderers);
  Extent e;
  for (Renderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    const Bounds b = r->bounds();
    for (int i = 0; i < 8; ++i) {
      const Vector3 v = camera.worldToViewportPoint(
          {i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z});
      e = {std::min(e.x0, v.x), std::min(e.y0, v.y), std::max(e.x1, v.x), std::max(e.y1, v.y)};
    }
  }
  return e;
}

class CollectionFramingTest : public GlWorldTest, public ::testing::WithParamInterface<Case> {
protected:
  int screenWidth() const override { return GetParam().width; }
  int screenHeight() const override { return GetParam().height; }
  void SetUp() override {
    GlWorldTest::SetUp();
    if (IsSkipped()) return;
    DataFolder::setOverride(data.path());
    Prefs::DeleteAll();
    TextManager::Reset();
    Screen::setSize(screenWidth(), screenHeight());
    Input::reset();
    Input::setScreenSize(screenWidth(), screenHeight());
  }
  void TearDown() override {
    world.reset();
    Input::reset();
    Prefs::DeleteAll();
    TextManager::Reset();
    DataFolder::setOverride({});
    GlWorldTest::TearDown();
  }
  TempDir data;
  // The workshop opened on the collection with the case's pot, the camera
  // flown in and eased to it.
  void openCollection() {
    const std::string text = record(GetParam().pot);
    ASSERT_FALSE(text.empty());
    SaveGame::FirstEmail(1);
    Prefs::SetString(pot_keys::collectionKey(0), text);
    SaveGame::setSaveID(1);
    Prefs::SetInt(GameMenu::kStartInCollectionKey, 1);
    ASSERT_TRUE(SceneManager::loadSceneNow("Glazely"));
    menu = GameMenu::instance;
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->menu_state != MenuState::Collection); ++i)
      frames(1, 1 / 30.0f);
    ASSERT_EQ(menu->menu_state, MenuState::Collection);
    frames(90, 1 / 30.0f);
  }
  GameMenu* menu = nullptr;
};

TEST_P(CollectionFramingTest, ThePotShowsWholeBetweenTheTitleAndTheButtons) {
  const Case c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openCollection());
  const Camera& scene = *Camera::main();
  const Camera& gui = *menu->menuGUICamera();
  Transform& page = menu->CollectionPage->transform();
  auto* framing = page.gameObject().getComponent<CollectionFraming>();
  ASSERT_NE(framing, nullptr);
  EXPECT_TRUE(framing->framing());

  float top = 1, bottom = 0;
  for (const char* above : {"Title"}) top = std::min(top, extentOf(gui, *page.find(above)).y0);
  for (const char* below : {"Sell", "Send", "SelektorKolekcji"})
    if (Transform* t = page.find(below); t && t->gameObject().activeInHierarchy())
      bottom = std::max(bottom, extentOf(gui, *t).y1);
  ASSERT_GT(top, bottom);

  MeshRenderer* surface = Picker::instance->surface();
  const auto mesh = surface->meshFilter()->sharedMesh;
  ASSERT_TRUE(mesh && !mesh->vertices.empty());
  const Matrix4 toWorld = surface->transform().localToWorldMatrix();
  Extent pot;
  for (const Vector3& v : mesh->vertices) {
    const Vector3 p = scene.worldToViewportPoint(Vector3(toWorld * Vector4(v, 1)));
    pot = {std::min(pot.x0, p.x), std::min(pot.y0, p.y), std::max(pot.x1, p.x), std::max(pot.y1, p.y)};
  }
  const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.pot;
  EXPECT_LE(pot.y1, top) << where << ": the pot runs under the title";
  EXPECT_GE(pot.y0, bottom) << where << ": the pot runs behind the buttons";
  EXPECT_GE(pot.x0, 0) << where;
  EXPECT_LE(pot.x1, 1) << where;
  // Nor behind the photo and print column at the right (a wide belly passed under it).
  for (const char* column : {"Photo", "Print"})
    if (Transform* t = page.find(column); t && t->gameObject().activeInHierarchy())
      if (const Extent e = extentOf(gui, *t); e.y0 < pot.y1 && e.y1 > pot.y0)
        EXPECT_LE(pot.x1, e.x0 + 0.002f) << where << ": the pot runs behind " << column;
  // Framed, not lost: the pot takes a good part of the free height, or of
  // the free width (a wide bowl in a tall window).
  const float freeWidth = 1 - 2 * framing->margins().side;
  EXPECT_GT(std::max((pot.y1 - pot.y0) / (top - bottom), (pot.x1 - pot.x0) / freeWidth), 0.4f) << where;
}

// No two surfaces fight for a pixel (coplanar or nearly so, at this window's
// depth precision): drawn with every opaque draw in the opposite order, the
// workshop's picture is the same to the last pixel, the depth test alone
// deciding what shows.
TEST_P(CollectionFramingTest, NoTwoSurfacesFightForAPixel) {
  ASSERT_NO_FATAL_FAILURE(openCollection());
  ASSERT_NO_FATAL_FAILURE(drawFrame());
  const std::vector<uint8_t> frontToBack = screen;
  RenderSystem::setOpaqueBackToFront(true);
  drawFrame();
  RenderSystem::setOpaqueBackToFront(false);
  size_t differ = 0;
  for (size_t i = 0; i < screen.size(); ++i) differ += screen[i] != frontToBack[i];
  EXPECT_EQ(differ, 0u) << "bytes that change with the drawing order";
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectionFramingTest,
                         ::testing::Values(Case{360, 640, "tall"}, Case{360, 640, "bowl"}, Case{540, 960, "tall"},
                                           Case{540, 960, "bowl"}, Case{1280, 720, "tall"}, Case{1280, 720, "bowl"},
                                           Case{1920, 1080, "tall"}, Case{1920, 1080, "bowl"}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                  info.param.pot;
                         });

}  // namespace
}  // namespace glz::test
