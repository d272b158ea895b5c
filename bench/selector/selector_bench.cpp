// The item strip's hot paths: filling the pattern strip with every owned
// pattern of every family, and one frame of a 100-entry strip under a
// dragging finger (no drawing). Allocations are counted for the frame.
#include <benchmark/benchmark.h>

#include "decoration/catalogue.h"
#include "economy/inventory.h"
#include "persistence/save_game.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "support/allocation_count.h"
#include "widgets/selector/menu_selector.h"

namespace glz::bench {
namespace {

// Puts process-wide state back to a known start, because both benchmarks here run in one process.
// Old resource roots are cleared so repeated calls do not stack them, and the wiped preferences
// mean no item is owned until a benchmark says so. Call it before building the world.
void useGameAssets() {
  Log::setConsole(false);
  Resources::clearRoots();
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  Prefs::DeleteAll();
}

// Screen and input must get the same size, or pointer positions computed through this camera would
// miss the strip. An orthographic size of 3.2 is half the view's height, so 6.4 units span 640
// pixels: 100 pixels per unit, with x = 0 at pixel 180.
Camera& guiCamera() {
  Screen::setSize(360, 640);
  Input::setScreenSize(360, 640);
  GameObject& o = GameObject::create("GUI Camera");
  o.transform().setLocalPosition({0, 0, 10});
  auto& cam = o.addComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 3.2f;
  return cam;
}

// Builds a strip centred on x = 0 at height y. The borders at ±1.52 sit just inside the collider's
// edges at ±1.6. The selector keeps plain pointers to the camera and to its child objects, so all
// of them must live in the same world as the strip.
MenuSelector& strip(const char* prefab, float y, Camera& cam) {
  GameObject& o = GameObject::create("Strip");
  o.transform().setLocalPosition({0, y, 0});
  o.addComponent<BoxCollider>().size = {3.2f, 1.0f, 0.05f};
  GameObject& items = GameObject::create("Items", &o.transform());
  GameObject& left = GameObject::create("Left", &o.transform());
  left.transform().setLocalPosition({-1.52f, 0, 0});
  GameObject& right = GameObject::create("Right", &o.transform());
  right.transform().setLocalPosition({1.52f, 0, 0});
  auto& s = o.addComponent<MenuSelector>();
  s.ItemsFolder = &items;
  s.ItemPrefab = prefab;
  s.LeftBorder = &left.transform();
  s.RightBorder = &right.transform();
  s.GUICamera = &cam;
  return s;
}

void BM_FillPatternStripWithEveryOwnedPattern(benchmark::State& state) {
  useGameAssets();
  World world;
  Camera& cam = guiCamera();
  GameObject::create("SaveGame").addComponent<SaveGame>();
  GameObject* catalogue = Prefabs::instantiate("catalogue/catalogue");
  auto& inv = GameObject::create("Inventory").addComponent<Inventory>();
  inv.Katalog = catalogue->getComponent<Catalogue>();
  MenuSelector& categories = strip("selector/category_tab", 0.8f, cam);
  MenuSelector& items = strip("selector/material_item", -0.8f, cam);
  inv.SetSelectors(&categories, &items);
  world.step(1 / 60.0f);
  // Ownership is written straight to the preferences, item by item, and only for pattern families;
  // items of other families stay unowned.
  for (WzorekCategory* c : inv.categories())
    if (isPatternFamily(c->Kategoria))
      for (Materialy* m : c->items()) Prefs::SetInt(SaveGame::itemKupionyKey(m->id), 1);
  SaveGame::SelectedBrushCategory(int(ShopCategory::All));
  inv.FillWzorkiSelector();  // warms the icon cache
  world.step(1 / 60.0f);
  for (auto _ : state) {
    inv.FillWzorkiSelector();
    // Only the fill is timed. The step still has to run between fills, or the replaced entries
    // would pile up from one iteration to the next.
    state.PauseTiming();
    world.step(1 / 60.0f);  // the entries of the last fill go at the frame's end
    state.ResumeTiming();
  }
  state.counters["entries"] = double(items.itemsy_selectora.size());
}
BENCHMARK(BM_FillPatternStripWithEveryOwnedPattern)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameOf100EntryStripWhileDragging(benchmark::State& state) {
  useGameAssets();
  World world;
  Camera& cam = guiCamera();
  auto input = Input::attach(world);
  MenuSelector& s = strip("selector/material_item", 0, cam);
  std::vector<GameObject*> owned;
  for (int i = 0; i < 100; ++i) {
    GameObject& o = GameObject::create("Item");
    auto& m = o.addComponent<Materialy>();
    m.id = 1 + i;
    // Indices 0, 3, ... 99 get the price, which makes 34 priced entries and 66 free ones.
    m.Cena = i % 3 == 0 ? 50 : 0;  // a third priced and unowned: they dim
    m.IkonaSklepowaName = "paint_cobalt_icon";
    s.AddSelectorItem(&m);
  }
  world.step(1 / 60.0f);
  s.onWlotEnd();
  // World x = 1.2 lands near pixel 300, inside the strip's collider, and the press gets a frame of
  // its own before the first move.
  const Vector3 from = cam.worldToScreenPoint({1.2f, 0, 0});
  Input::pointerDown(0, {from.x, from.y});
  world.step(1 / 60.0f);
  float x = from.x;
  float dir = -1;
  for (int i = 0; i < 120; ++i) {  // settle every buffer
    x += dir * 2;
    // Turns the finger round near the strip's edges at pixels 20 and 340, so the drag can go on
    // for any number of frames. The 120 warm-up moves only take it from about 300 to 60; the first
    // turn comes in the measured loop.
    if (x < 20 || x > 340) dir = -dir;
    Input::pointerMove(0, {x, from.y});
    world.step(1 / 60.0f);
  }
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    x += dir * 2;
    if (x < 20 || x > 340) dir = -dir;
    Input::pointerMove(0, {x, from.y});
    // Read after the pointer move, so the count covers the world's step alone, while the measured
    // time includes both.
    const long before = allocationCount();
    world.step(1 / 60.0f);
    allocations += allocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
  state.counters["entries"] = double(s.itemsy_selectora.size());
}
BENCHMARK(BM_FrameOf100EntryStripWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glz::bench
