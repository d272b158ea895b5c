#pragma once
// A world for selector strips: the game's assets and prefabs, an in-memory
// store, English captions, a data folder of its own, a 360 x 640 screen seen
// by an orthographic interface camera (3.2 units up from the centre), and the
// primary pointer driven by hand. Shared by the selector and economy suites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "decoration/materialy.h"
#include "platform/core/resources.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/system_language.h"
#include "support/game_assets.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "text/text_manager.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {

class StripTest : public WorldTest {
protected:
  static constexpr int kWidth = 360, kHeight = 640;

  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    useGameAssets();
    newEnglishPlayer();
    DataFolder::setOverride(dir.path());
    Screen::setSize(kWidth, kHeight);
    Input::reset();
    Input::setScreenSize(kWidth, kHeight);
    input = Input::attach(*world);

    GameObject& o = GameObject::create("GUI Camera");
    o.transform().setLocalPosition({0, 0, 10});
    camera = &o.addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.2f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50;
  }

  void TearDown() override {
    input.reset();  // the connection is on the world's signal
    world.reset();
    Input::reset();
    TextManager::Reset();
    SystemLanguage::setOverride("");
    Settings::reset();
    Prefs::DeleteAll();
    DataFolder::setOverride({});
    Resources::clearCache();
    WorldTest::TearDown();
  }

  // A strip at `y` whose visible edges are at x = -1.52 and 1.52, taps
  // measured through the test camera.
  MenuSelector& strip(const std::string& prefab, float y = 0, float itemWidth = 0.7f) {
    GameObject& o = GameObject::create("Strip");
    o.transform().setLocalPosition({0, y, 0});
    auto& box = o.addComponent<BoxCollider>();
    box.size = {3.2f, 1.0f, 0.05f};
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
    s.itemWidth = itemWidth;
    s.GUICamera = camera;
    return s;
  }

  // A catalogue item on its own object.
  Materialy& item(int id, int cena, ShopCategory category = ShopCategory::Farby,
                  const std::string& icon = "paint_cobalt_icon") {
    GameObject& o = GameObject::create("Item" + std::to_string(id));
    auto& m = o.addComponent<Materialy>();
    m.id = id;
    m.Cena = cena;
    m.Kategoria = category;
    m.IkonaSklepowaName = icon;
    return m;
  }

  // Lets the strips start, then opens them as a page arrival would.
  void arrive(std::initializer_list<MenuSelector*> strips) {
    frames(1);
    for (MenuSelector* s : strips) s->onWlotEnd();
  }

  Vector2 screenOf(const Vector3& world) const {
    const Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vector3 worldOf(const MenuSelectorItem& e) const { return e.transform().position(); }

  // The primary pointer, one frame per step.
  void press(const Vector3& at) {
    Input::pointerDown(0, screenOf(at));
    frames(1);
  }
  void moveTo(const Vector3& at) {
    Input::pointerMove(0, screenOf(at));
    frames(1);
  }
  void release(const Vector3& at) {
    Input::pointerUp(0, screenOf(at));
    frames(1);
  }
  void tap(const Vector3& at) {
    press(at);
    release(at);
  }
  void tap(const MenuSelectorItem& e) { tap(worldOf(e)); }

  TempDir dir;
  Connection<> input;
  Camera* camera = nullptr;
};

}  // namespace glz::test
