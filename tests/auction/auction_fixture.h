#pragma once
// A world for the auction hall: the strip world's assets, store and captions,
// the game-state store over a collection written straight into the store,
// the achievement facade, the room's theme controller (for the music), and a
// pot controller that only holds the pot on the wheel.
#include <string>
#include <vector>

#include "economy/auction/sell.h"
#include "persistence/pot_controller_port.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "selector/strip_fixture.h"
#include "services/achievements.h"
#include "themes/theme_control.h"

namespace glz::test {

// The pot on the wheel, and nothing else a pot controller does.
struct WheelPot : PotControllerPort {
  DzbanekSave pot;
  DzbanekSave* getSave() override { return &pot; }
  void Save() override {}
  void Reset(bool) override {}
  void Load(std::string_view) override {}
};

class AuctionTest : public StripTest {
protected:
  void SetUp() override {
    StripTest::SetUp();
    Audio::ensureOpen();
  }

  // Stores `slots` collection pots (round, bare) straight in the store, then
  // makes the store, the facade and the theme controller; the wheel holds
  // the last pot.
  void makeCollection(int slots) {
    for (int id = 0; id < slots; ++id) {
      DzbanekSave p;
      p.Skale.assign(kPotControlPointCount, glm::vec3(1.0f));
      p.save_id = id;
      Prefs::SetString(pot_keys::collectionKey(id), toXml(p));
      wheel.pot = p;
    }
    Prefs::SetInt("SaveID", slots);
    GameObject& room = GameObject::create("Theme");
    music = &room.addComponent<AudioSource>();
    theme = &room.addComponent<ThemeControl>();
    theme->ThemeTable = "";
    save = &GameObject::create("SaveGame").addComponent<SaveGame>();
    facade = &GameObject::create("GameCenter").addComponent<GameCenterObject>();
  }

  Sell& auctionPage() {
    GameObject* page = Prefabs::instantiate("auction/auction_page");
    EXPECT_NE(page, nullptr);
    sell = page ? page->getComponent<Sell>() : nullptr;
    frames(1);
    return *sell;
  }

  int reported(const std::string& id) const {
    int n = 0;
    for (const auto& r : facade->reports()) n += r.ID == id;
    return n;
  }
  int score(const std::string& id) const {
    int v = -1;
    for (const auto& r : facade->reports())
      if (r.ID == id && r.kind == GameCenterObject::Report::Kind::Score) v = r.score;
    return v;
  }
  int marksShown() const {
    int n = 0;
    for (GameObject* m : sell->Przebitki) n += m->activeSelf();
    return n;
  }

  WheelPot wheel;
  SaveGame* save = nullptr;
  GameCenterObject* facade = nullptr;
  ThemeControl* theme = nullptr;
  AudioSource* music = nullptr;
  Sell* sell = nullptr;
};

}  // namespace glz::test
