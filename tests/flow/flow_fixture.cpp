/*
 * Drives the game through simulated input for tests that play whole stretches of it. Screen
 * positions are worked out from live objects, written as short input-script lines and played
 * against the game clock, after which frames run until the menus come to rest. Steps build on one
 * another: the workshop must be loaded before a control is pressed, because the presses look on
 * the active page of the current menu. The kiln wait leads into the photo step, which crosses into
 * the studio scene and back and picks up the new menu instance. Requests to open files or targets
 * are recorded in a list instead of reaching the desktop.
 */
#include "flow/flow_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "controls/buttons/button.h"
#include "controls/buttons/wlatujacy_button.h"
#include "controls/menu_page.h"
#include "decoration/kiln.h"
#include "decoration/materialy.h"
#include "gallery/gallery_menu.h"
#include "gallery/gallery_photo_album.h"
#include "platform/core/scene.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "pot/picker.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {

void FlowTest::SetUp() {
  WorkshopPlaythrough::SetUp();
  // A skip raised in the base SetUp only returns from that function, so it has to be checked again
  // here before anything is installed.
  if (IsSkipped()) return;
  pictures = (data.path() / "pictures").string();
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  Desktop::setSink([this](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  PhotoAlbum::setOpener([this](const std::filesystem::path& p) {
    opened.push_back(p.string());
    return true;
  });
}

// The two handlers capture this fixture and the environment variable is process-wide, so all three
// are undone before the base tears down; left in place, they would outlive the test.
void FlowTest::TearDown() {
  Desktop::setSink({});
  PhotoAlbum::setOpener({});
  unsetenv("XDG_PICTURES_DIR");
  WorkshopPlaythrough::TearDown();
}

// A failed ASSERT leaves only this helper, not the test that called it.
void FlowTest::loadWorkshop() {
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely"));
  menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  settle();
  seconds(1.0f);
}

GameObject* FlowTest::buttonOn(MenuPage* page, Buttons id) {
  if (!page) return nullptr;
  std::vector<Button*> buttons;
  page->gameObject().getComponentsInChildren(buttons);
  // Inactive duplicates of the same id are passed over, so the first one showing wins; a null page
  // or no match gives null.
  for (Button* b : buttons)
    if (b->ButtonID == id && b->gameObject().activeInHierarchy()) return &b->gameObject();
  return nullptr;
}

void FlowTest::press(Buttons id) {
  ASSERT_NE(menu, nullptr);
  if (GameObject* button = buttonOn(menu->AktywneMenu, id)) {
    tapOn(*button);
  } else {
    // A drawer: open it by its tab, then tap the action it reveals.
    WlatujacyButton* drawer = nullptr;
    // There is no break, so with several matching drawers the last active one is used.
    for (auto& o : World::current()->objects())
      if (auto* d = o->getComponent<WlatujacyButton>(); d && d->ButtonId == id && o->activeInHierarchy()) drawer = d;
    ASSERT_NE(drawer, nullptr) << "no control " << ButtonsName(id) << " on " << menu->AktywneMenu->gameObject().name();
    // Collider 0 is the tab and collider 2 the action, hence at least three.
    ASSERT_GE(drawer->colliders.size(), 3u);
    tapOn(*drawer->colliders[0]);
    seconds(0.8f);
    ASSERT_TRUE(drawer->isOpen()) << ButtonsName(id) << " drawer opens";
    tapOn(*drawer->colliders[2]);
  }
  // The photo page leaves the scene once it has arrived: the menu goes with it.
  if (menuSwitches() && menu->next_menu_state == MenuState::PhotoPage) return;
  settle();
}

void FlowTest::tapEntry(MenuSelector& strip, int materialId) {
  for (MenuSelectorItem* item : strip.itemsy_selectora)
    if (item->material && item->material->id == materialId) {
      tapOn(item->gameObject());
      return;
    }
  ADD_FAILURE() << "no entry " << materialId << " in " << strip.gameObject().name();
}

void FlowTest::drag(Vector3 from, Vector3 to, float s) {
  Camera* cam = Camera::main();
  const Vector3 a = cam->worldToScreenPoint(from), b = cam->worldToScreenPoint(to);
  const float t = Time::time() + 0.1f;
  // World-to-screen y grows upward while the script counts from the top, so y is flipped with kH.
  // At time 2.0 with s = 0.3 the line reads "drag 2.100 2.400 ...": the 0.1 lead keeps the press
  // ahead of the clock.
  play(fmt::format("drag {:.3f} {:.3f} {:.0f} {:.0f} {:.0f} {:.0f}\n", t, t + s, a.x, kH - a.y, b.x, kH - b.y));
}

void FlowTest::hold(Vector3 at, float s) {
  Camera* cam = Camera::main();
  const Vector3 p = cam->worldToScreenPoint(at);
  const float t = Time::time() + 0.1f;
  play(fmt::format("at {:.3f} press {:.0f} {:.0f}\nat {:.3f} release {:.0f} {:.0f}\n", t, p.x, kH - p.y, t + s, p.x,
                   kH - p.y));
}

void FlowTest::shapeVase() {
  Picker* picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  for (int i = 0; i < 7; ++i) {
    // Both ends are read afresh on each pass, since the previous pull may have moved them; every
    // drag aims 0.2 above the current top.
    const float top = picker->controlPoints().back()->position().y;
    const float base = picker->controlPoints().front()->position().y;
    drag({0.15f, base + 0.3f, 0}, {0.15f, top + 0.2f, 0}, 0.3f);
  }
  // Each ring pressed in, the longer the press the narrower the ring.
  const std::pair<int, float> presses[] = {{5, 1.0f}, {4, 1.0f}, {6, 0.85f}, {3, 0.7f}, {0, 0.65f}, {2, 0.4f}, {1, 0.3f}};
  // Here `hold` is the drag's duration in seconds and hides the method of that name. Ring 6 is
  // indexed, so the pot needs at least seven control points.
  for (const auto& [ring, hold] : presses) {
    const Vector3 at = picker->controlPoints()[size_t(ring)]->position();
    drag({1.3f, at.y, 0}, {0.4f, at.y, 0}, hold);
  }
  seconds(1.0f);
}

void FlowTest::waitForKiln() {
  // Stops as soon as the menu leaves Burn or begins switching, or after 30 * 60 = 1800 frames,
  // which raises no failure by itself.
  for (int i = 0; i < 30 * 60 && menu->menu_state == MenuState::Burn && !menu->menu_is_being_switched; ++i) frames(1, kDt);
  // The photo page leaves the scene once it has arrived: the menu goes with it.
  if (menu->next_menu_state != MenuState::PhotoPage) settle();
}

void FlowTest::takeObligatoryPhoto() {
  // The photo page stores the pot and loads the studio at the end of its frame.
  for (int i = 0; i < 120 && !GalleryMenu::instance; ++i) frames(1, kDt);
  ASSERT_NE(GalleryMenu::instance, nullptr) << "the studio opened";
  EXPECT_EQ(SceneManager::activeSceneName(), "Galeria");
  GalleryMenu* studio = GalleryMenu::instance;
  for (int i = 0; i < 120 && studio->menu_state != MenuState::GalleryControl; ++i) frames(1, kDt);
  ASSERT_EQ(studio->menu_state, MenuState::GalleryControl);
  seconds(1.0f);
  shot("studio");
  GameObject* take = buttonOn(studio->AktywneMenu, Buttons::TakePhoto);
  ASSERT_NE(take, nullptr) << "the camera button";
  // The button is projected through the studio's own GUICamera, not the main camera that the drags
  // use.
  const Vector3 s = studio->GUICamera->worldToScreenPoint(take->transform().position());
  play(fmt::format("at {:.3f} tap {:.0f} {:.0f}\n", Time::time() + 0.1f, s.x, kH - s.y));
  for (int i = 0; i < 30 * 20 && SceneManager::activeSceneName() != "Glazely"; ++i) frames(1, kDt);
  ASSERT_EQ(SceneManager::activeSceneName(), "Glazely") << "back in the workshop";
  // Loading the workshop again replaces the menu, so the pointer held from before the studio must
  // be refreshed before settling.
  menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  settle();
  seconds(1.5f);
}

void FlowTest::shot(const std::string& name) {
  RenderSystem::renderFrame();
  const char* dir = std::getenv("GLZ_PLAYTHROUGH_SHOTS");  // by hand: another folder
  // An empty variable counts as unset and falls back to the build folder.
  EXPECT_TRUE(Graphics::writeScreenshot(std::string(dir && *dir ? dir : GLZ_BINARY_DIR) + "/flow_" + name + ".png"));
}

}  // namespace glz::test
