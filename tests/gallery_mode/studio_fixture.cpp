#include "gallery_mode/studio_fixture.h"

#include <cstdlib>
#include <fstream>

#include "gallery/gallery_photo_album.h"
#include "persistence/pot_xml.h"
#include "platform/files/files.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "support/game_assets.h"

namespace glz::test {

DzbanekSave decoratedPot(int version) {
  DzbanekSave s;
  s.version = version;
  s.save_id = Studio::kSlot;
  s.glinka_id = 14;    // majolica
  s.ornament_id = 1003;  // jug handle
  s.bump_id = 1;
  s.height = 0.62f;
  const float radii[7] = {0.85f, 1.2f, 1.38f, 1.25f, 0.92f, 0.72f, 0.86f};
  // Equal x and z keep the cross-section round: point 2 becomes (1.38, 1, 1.38).
  for (int i = 0; i < 7; ++i) s.Skale[size_t(i)] = {radii[i], 1, radii[i]};
  // Unpainted bands as the workshop stores them: clear, so the clay shows.
  std::vector<glm::vec4> bands(size_t(kPotBandCount), glm::vec4(1, 1, 1, 0));
  for (int b = 15; b <= 19; ++b) bands[size_t(b)] = {0.16f, 0.30f, 0.70f, 1};   // cobalt round the belly
  for (int b = 27; b <= 29; ++b) bands[size_t(b)] = {0.66f, 0.22f, 0.14f, 1};  // brick under the rim
  s.save_farby = bands;
  s.save_wzorkow[10] = {320, 0};  // a meander two strips high
  // The second number is the pattern's row, so strips 10 and 11 each show one half of the picture.
  s.save_wzorkow[11] = {320, 1};
  s.save_wzorkow[20] = {321, 0};
  return s;
}

void Studio::SetUp() {
  GlWorldTest::SetUp();
  // A skip in the base SetUp returns only from that function; without this check the rest would
  // run with no GL context.
  if (IsSkipped()) return;
  Prefs::DeleteAll();
  // A player who has seen the guide's hand: these suites measure the studio itself.
  Prefs::SetInt("GalleryTutorial", 1);
  DataFolder::setOverride(dir / "data");
  setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
  PhotoAlbum::setOpener([this](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  });
  // Leaving the studio loads "Glazely": an empty stand-in shows that it did.
  test::useGameAssetsBehindEmptyWorkshop(dir / "stub");
  Screen::setSize(screenWidth(), screenHeight());
  Input::reset();
  Input::setScreenSize(screenWidth(), screenHeight());
  input_ = Input::attach(*world);
}

void Studio::TearDown() {
  input_ = {};
  Input::reset();
  // The opener captures this fixture, so it must go before the fixture does.
  PhotoAlbum::setOpener({});
  unsetenv("XDG_PICTURES_DIR");
  // Destroyed while the data folder is still overridden, so objects that save on destruction
  // cannot reach the default folder.
  world.reset();
  DataFolder::setOverride({});
  Prefs::DeleteAll();
  GlWorldTest::TearDown();
}

void Studio::visit(const std::string& recordText, bool browsing) {
  Prefs::SetString("Gallery Dzban", recordText);
  Prefs::SetInt("Gallery Dzban ID", kSlot);
  Prefs::SetInt("Gallery Mode", browsing ? 1 : 0);
  ASSERT_TRUE(SceneManager::loadSceneNow("Galeria")) << ::testing::PrintToString(log->lines());
  // The null test comes first because the menu may not exist yet; the wait ends after 120 frames
  // at most.
  for (int i = 0; i < 120 && (!menu() || menu()->menu_state != MenuState::GalleryControl); ++i) frames(1);
  ASSERT_NE(menu(), nullptr);
  ASSERT_EQ(menu()->menu_state, MenuState::GalleryControl);
}

bool Studio::left() const { return SceneManager::activeSceneName() == "Glazely"; }

bool Studio::runUntilLeft(int limit) {
  for (int i = 0; i < limit && !left(); ++i) frames(1);
  // Asked again so that leaving on the last allowed frame still counts.
  return left();
}

std::string Studio::shoot(const std::string& name) {
  drawFrame();
  return saveFrame(name);
}

LoaderGalerii* Studio::loader() const {
  GameObject* o = GameObject::find("Gallery Pot Loader");
  return o ? o->getComponent<LoaderGalerii>() : nullptr;
}

GalleryCameraControl* Studio::rig() const {
  GameObject* o = GameObject::find("Camera Rig");
  return o ? o->getComponent<GalleryCameraControl>() : nullptr;
}

}  // namespace glz::test
