/*
 * Dresses the studio's walls and floor in one of several picture sets. An index is turned into
 * three picture names by namesOf, LoadResource fetches them, and setWallTextures puts them on the
 * first material of each surface. The index kept in currentTheme is applied on awake and moved on
 * by nextTheme; setWallTextures itself never changes it.
 */
#include "gallery/gallery_theme.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {

// The picture names and surfaces are registered by string, so the strings have to match the names
// used in the scene data.
GLZ_REGISTER(Theme2, Component) {
  t.field("currentTheme", &Theme2::currentTheme);
  t.field("backgroundButton", &Theme2::backgroundButton);
  t.field("bkg_cottage_preview_name", &Theme2::bkg_cottage_preview_name);
  t.field("bkg_cottage_preview_blue_name", &Theme2::bkg_cottage_preview_blue_name);
  t.field("bkg_cottage_preview_ground_name", &Theme2::bkg_cottage_preview_ground_name);
  t.field("bkg_gallery_preview_name", &Theme2::bkg_gallery_preview_name);
  t.field("bkg_gallery_preview_blue_name", &Theme2::bkg_gallery_preview_blue_name);
  t.field("bkg_gallery_preview_ground_name", &Theme2::bkg_gallery_preview_ground_name);
  t.field("bkg_hall_preview_name", &Theme2::bkg_hall_preview_name);
  t.field("bkg_hall_preview_blue_name", &Theme2::bkg_hall_preview_blue_name);
  t.field("bkg_hall_preview_ground_name", &Theme2::bkg_hall_preview_ground_name);
  t.field("bkg_hangings_preview_name", &Theme2::bkg_hangings_preview_name);
  t.field("bkg_hangings_preview_blue_name", &Theme2::bkg_hangings_preview_blue_name);
  t.field("bkg_hangings_preview_ground_name", &Theme2::bkg_hangings_preview_ground_name);
  t.field("bkg_japan_preview_name", &Theme2::bkg_japan_preview_name);
  t.field("bkg_japan_preview_blue_name", &Theme2::bkg_japan_preview_blue_name);
  t.field("bkg_japan_preview_ground_name", &Theme2::bkg_japan_preview_ground_name);
  t.field("bkg_neandertal_preview_name", &Theme2::bkg_neandertal_preview_name);
  t.field("bkg_neandertal_preview_blue_name", &Theme2::bkg_neandertal_preview_blue_name);
  t.field("bkg_neandertal_preview_ground_name", &Theme2::bkg_neandertal_preview_ground_name);
  t.field("bkg_preview_name", &Theme2::bkg_preview_name);
  t.field("bkg_preview_blue_name", &Theme2::bkg_preview_blue_name);
  t.field("bkg_preview_ground_name", &Theme2::bkg_preview_ground_name);
  t.field("wall1", &Theme2::wall1);
  t.field("wall2", &Theme2::wall2);
  t.field("wall3", &Theme2::wall3);
  t.field("wall4", &Theme2::wall4);
  t.field("ground", &Theme2::ground);
  t.method("nextTheme", &Theme2::nextTheme);
  t.method("setWallTextures", &Theme2::setWallTextures);
}

// Applies the index the scene supplied, so the walls match currentTheme before the first press of
// the button.
void Theme2::awake() {
  setWallTextures(currentTheme);
  if (backgroundButton) backgroundButton->setActive(true);
}

// Steps the index and wraps it: from 6, (6 + 1) % 7 gives 0, the cottage, and from 5 it reaches
// the plain set.
void Theme2::nextTheme() {
  currentTheme = (currentTheme + 1) % kThemes;
  setWallTextures(currentTheme);
}

// Returns pointers to this component's own strings, not copies, so the result must not outlive the
// component. Editing a name field changes what the next call loads.
Theme2::Names Theme2::namesOf(int aTheme) const {
  switch (aTheme) {
    case 0: return {&bkg_cottage_preview_name, &bkg_cottage_preview_blue_name, &bkg_cottage_preview_ground_name};
    case 1: return {&bkg_gallery_preview_name, &bkg_gallery_preview_blue_name, &bkg_gallery_preview_ground_name};
    case 2: return {&bkg_hall_preview_name, &bkg_hall_preview_blue_name, &bkg_hall_preview_ground_name};
    case 3: return {&bkg_hangings_preview_name, &bkg_hangings_preview_blue_name, &bkg_hangings_preview_ground_name};
    case 4: return {&bkg_japan_preview_name, &bkg_japan_preview_blue_name, &bkg_japan_preview_ground_name};
    case 5:
      return {&bkg_neandertal_preview_name, &bkg_neandertal_preview_blue_name, &bkg_neandertal_preview_ground_name};
    // Takes 6 and every index outside the list, so a bad scene value still gives a usable set of
    // names.
    default: return {&bkg_preview_name, &bkg_preview_blue_name, &bkg_preview_ground_name};
  }
}

std::shared_ptr<Texture2D> Theme2::LoadResource(const std::string& name) {
  // An unset name is skipped quietly; only a name that was given but not found earns the warning.
  if (name.empty()) return nullptr;
  auto tex = Resources::load<Texture2D>(std::string(kFolder) + name);
  if (!tex) Log::warning("Theme2: no background picture \"" + std::string(kFolder) + name + "\"; the wall keeps its own");
  return tex;
}

// Each surface is handled on its own: if one picture is missing, the others still change and that
// surface keeps what it had. Calling it with an index other than currentTheme shows that
// background without altering where nextTheme goes on from.
void Theme2::setWallTextures(int aTheme) {
  const Names n = namesOf(aTheme);
  // Tolerates a surface the scene left out, a missing picture, and an object without a renderer or
  // material.
  auto put = [](GameObject* wall, const std::shared_ptr<Texture2D>& tex) {
    if (!wall || !tex) return;
    if (auto* r = wall->getComponent<Renderer>())
      if (auto m = r->material(0)) m->setMainTexture(tex);
  };
  // Each picture is loaded once, though the main and the companion one each go on two walls.
  const auto main = LoadResource(*n.main), blue = LoadResource(*n.blue), floor = LoadResource(*n.ground);
  put(wall1, blue);
  put(wall3, blue);
  put(wall2, main);
  put(wall4, main);
  put(ground, floor);
  // The pictures of the background just left go now that no wall holds them.
  Resources::releaseUnused();
}

}  // namespace glz
