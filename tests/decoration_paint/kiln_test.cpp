// The kiln: firing sequence timed by the page's clip, its events, the fire
// effects, the percentage, and the fired look of the pot.
#include <gtest/gtest.h>

#include <set>

#include "controls/menu_controller_port.h"
#include "decoration/custom_render_queue.h"
#include "decoration/kiln.h"
#include "decoration/kiln_look.h"
#include "decoration/position_stripes.h"
#include "persistence/pot_controller_port.h"
#include "persistence/save_game.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

// Counts what the kiln asks of the pot controller.
class FakePot : public PotControllerPort {
public:
  // The tests never hand this object to Burn, so the kiln has to reach it through the port base
  // class. The returned pointer refers to a member and is valid only while the fixture lives.
  DzbanekSave* getSave() override { return &save; }
  void Save() override { ++saves; }
  void Reset(bool) override {}
  void Load(std::string_view) override {}
  DzbanekSave save;
  int saves = 0;
};

// Keeps the pressed buttons in order instead of acting on them, so a test can tell one handover
// from two and see which button it was.
class FakeMenu : public MenuControllerPort {
public:
  FakeMenu() : MenuControllerPort(MenuControllerKind::GameMenu) {}
  void HandleButton(Buttons id) override { pressed.push_back(id); }
  std::vector<Buttons> pressed;
};

TEST(KilnPercent, IsTheProgressRoundedUpWithinZeroToHundred) {
  struct Case {
    float progress;
    int percent;
  } cases[] = {{0.004f, 1}, {0, 0}, {1, 100}, {0.29f, 29}, {0.57f, 57}, {0.001f, 1},
               {0.999f, 100}, {0.5f, 50}, {-0.3f, 0}, {1.7f, 100}};
  for (const Case& c : cases) EXPECT_EQ(Burn::percentFor(c.progress), c.percent) << c.progress;
}

// Runs Burn on the kiln page and fire finger prefabs loaded from the assets, with the pot and menu
// controllers replaced by the recording fakes.
class KilnTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Prefs::DeleteAll();
    Resources::addRoot(GLZ_BINARY_DIR "/assets");
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    // With this size the touch at (320, 180) is the exact centre of the screen, which the finger
    // test relies on.
    Screen::setSize(640, 360);
    // Receives the score reports sent when a firing ends; the tests read them back through
    // reports().
    facade = &GameObject::create("GameCenter").addComponent<GameCenterObject>();
    GameObject& camObj = GameObject::create("Main Camera");
    camObj.tag = "MainCamera";
    camObj.addComponent<Camera>();
    page = Prefabs::instantiate("kiln/kiln_page");
    ASSERT_NE(page, nullptr) << (log->lines().empty() ? "" : log->lines().back());
    finger = Prefabs::instantiate("kiln/fire_finger");
    ASSERT_NE(finger, nullptr);
    burn = page->getComponent<Burn>();
    ASSERT_NE(burn, nullptr);
    // The finger effect is a prefab of its own, so the page does not carry it and the link is made
    // here by hand.
    burn->BurnFingerFX = finger;
    frames(1);
  }
  void TearDown() override {
    // The objects go before the resources, so nothing in the world still uses a texture or prefab
    // when the cache is emptied.
    world.reset();
    Resources::clearCache();
    Resources::clearRoots();
    WorldTest::TearDown();
  }
  static std::vector<ParticleSystem*> systems(GameObject* root) {
    std::vector<ParticleSystem*> out;
    root->getComponentsInChildren<ParticleSystem>(out, true);
    return out;
  }
  // An empty set of systems counts as false. Otherwise a wrong root would pass the check without a
  // single particle system being looked at.
  static bool allEmitting(GameObject* root) {
    for (auto* p : systems(root))
      if (!p->emission || !p->isPlaying()) return false;
    return !systems(root).empty();
  }
  // The path must exist on the page, because the result of find is used directly.
  GameObject* child(const char* name) { return &page->transform().find(name)->gameObject(); }
  std::string text() { return burn->procentText->text; }
  // The bar shows its fill by sliding its texture: offset 1 is empty and offset 0 is full, that is
  // 1 - Progress.
  Vector2 barOffset() {
    return child("Progress/Progressbar")->getComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset();
  }

  FakePot pot;
  FakeMenu menu;
  GameCenterObject* facade = nullptr;
  GameObject* page = nullptr;
  GameObject* finger = nullptr;
  Burn* burn = nullptr;
};

TEST_F(KilnTest, PressingBurnLightsTheFlameUnderTheFingerAndStoresThePot) {
  // The screen centre lands on the camera's axis, so x and y come out as 0. The camera stands at
  // the origin and looks along negative z, which puts the flame at z = -15.
  burn->StartFire({320, 180, 0});
  EXPECT_EQ(pot.saves, 1);
  const Vector3 p = finger->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, -15, 1e-3) << "15 units in front of the main camera";
  for (auto* s : systems(finger)) EXPECT_TRUE(s->isPlaying());
  // Playing alone does not prove that anything is visible, so a few frames are run and live
  // particles are counted. The count also fails if the finger has no systems, which the loop above
  // would let through.
  frames(3);
  int alive = 0;
  for (auto* s : systems(finger)) alive += s->particleCount();
  EXPECT_GT(alive, 0);
}

TEST_F(KilnTest, FiringRunsOnTheClipAndHandsOverToPaintingOnce) {
  // The message is sent by name to the page, so the test does not call the method on Burn itself.
  page->broadcastMessage("StartBurning");
  EXPECT_TRUE(burn->burning);
  EXPECT_FALSE(child("Progress/Ready")->activeSelf());
  EXPECT_TRUE(allEmitting(child("BurnFX")));
  EXPECT_EQ(text(), "0%");

  // Step to the end, noting when each step of the clip happened.
  float readyAt = -1, fxOffAt = -1, doneAt = -1, last = 0;
  bool monotonic = true;
  const float t0 = Time::time();
  // The 360 frames must carry the clock past the last step at about 4.2 seconds. The frames left
  // over show that nothing fires a second time.
  for (int f = 0; f < 60 * 6; ++f) {
    frames(1);
    const float t = Time::time() - t0;
    if (burn->Progress < last) monotonic = false;
    last = burn->Progress;
    // -1 means not seen yet, so each of the three times keeps the first frame on which its step
    // was visible and is not overwritten later.
    if (readyAt < 0 && child("Progress/Ready")->activeSelf()) readyAt = t;
    // The first system stands for the whole group here; the others are checked after the loop.
    if (fxOffAt < 0 && !systems(child("BurnFX"))[0]->emission) fxOffAt = t;
    if (doneAt < 0 && !menu.pressed.empty()) doneAt = t;
    // Once burning has ended the bar is no longer compared, and only the final text is checked
    // below.
    if (burn->burning) {
      // Bar and text follow the progress every frame.
      EXPECT_NEAR(barOffset().x, 1 - burn->Progress, 1e-6);
      EXPECT_EQ(text(), std::to_string(Burn::percentFor(burn->Progress)) + "%");
    }
  }
  EXPECT_TRUE(monotonic);
  EXPECT_FLOAT_EQ(burn->Progress, 1);
  // The times are read at frame ends, so a step is noticed up to a frame late; the tolerance
  // covers that.
  EXPECT_NEAR(readyAt, 3.4f, 0.05f);
  EXPECT_NEAR(fxOffAt, 3.7f, 0.05f);
  EXPECT_NEAR(doneAt, 4.2f, 0.05f);
  EXPECT_FALSE(burn->burning);
  EXPECT_EQ(text(), "100%");
  EXPECT_EQ(menu.pressed, std::vector<Buttons>{Buttons::BurnDone});
  EXPECT_EQ(SaveGame::TotalDzbaneksNo(), 1);
  EXPECT_EQ(pot.saves, 1) << "EndBurning stores the pot";
  EXPECT_TRUE(allEmitting(child("NormalFX")));
  for (auto* s : systems(child("BurnFX"))) EXPECT_FALSE(s->emission);
  // This is an ASSERT because front() below needs an entry. The reported score is the running
  // total of pots, 1 after the first firing.
  ASSERT_EQ(facade->reports().size(), 1u);
  EXPECT_EQ(facade->reports().front().ID, achievements::kPotsTotal);
  EXPECT_EQ(facade->reports().front().score, 1);

  // A second pot: the bar starts empty again and the counter goes on.
  page->broadcastMessage("StartBurning");
  EXPECT_EQ(text(), "0%");
  EXPECT_NEAR(barOffset().x, 1, 1e-6);
  // Five seconds are enough for a whole firing, whose handover comes at about 4.2 seconds. Totals
  // of 2 show that the first run left nothing behind that blocks or doubles the second.
  frames(60 * 5);
  EXPECT_EQ(menu.pressed.size(), 2u);
  EXPECT_EQ(SaveGame::TotalDzbaneksNo(), 2);
}

// A Burn with no page around it is driven through the steps of a firing by hand. None of the calls
// may depend on an effect, a bar, a text or a clip being there.
TEST_F(KilnTest, MissingEffectsAndClipAreIgnored) {
  Burn& bare = GameObject::create("Bare").addComponent<Burn>();
  bare.StartFire({1, 2, 0});
  bare.StartBurning();
  bare.Progress = 0.5f;
  // Progress is set to the middle first, so the bar and text update has a real value to show and
  // has to cope with having nowhere to put it.
  bare.lateUpdate();
  bare.DisableFireFX();
  bare.Ready();
  bare.EndBurning();
  Burn::EmitFXEmitters(nullptr);
  Burn::SwitchFXEmitters(nullptr, true);
  EXPECT_TRUE(log->contains("Burn: the kiln page has no clip \"Progressbar\""));
  // The handover to the menu still happens, and only once, even though no clip drove the firing.
  EXPECT_EQ(menu.pressed.size(), 1u);
}

// Small pictures standing for a clay's surfaces.
class FiredLookTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Roots and cache are emptied first, so a name such as "wet" resolves to the picture written
    // here and not to one loaded earlier.
    Resources::clearRoots();
    Resources::clearCache();
    std::filesystem::create_directories(dir.path() / "_brushes");
    for (const char* n : {"wet", "fired_0", "fired_1", "fired_2", "bump_0", "bump_1", "bump_2"}) {
      Texture2D t(2, 2);
      // The contents of the pictures do not matter: the tests ask which texture object is set, not
      // what it looks like.
      writeFileBytes((dir.path() / "_brushes" / (std::string(n) + ".png")).string(), t.encodeToPNG());
    }
    Resources::addRoot(dir.path());
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    clay = &GameObject::create("Clay").addComponent<Materialy>();
    clay->id = 11;
    clay->TeksturaName = "wet";
    clay->TeksturaBurnedName = {"fired_0", "fired_1", "fired_2"};
    clay->TeksturaBump = {"bump_0", "bump_1", "bump_2"};
    clay->Specular = {0.9f, 0.8f, 0.7f, 1};
    clay->Shines = 0.6f;
    clay->Kategoria = ShopCategory::Glinki;
    // The look holds plain pointers to two members of the fixture, so these materials must stay in
    // place as long as the look is used.
    look.surface = &surface;
    look.glina = &glina;
    look.baked = baked;
    look.unfiredBump = wetBump;
    look.defaultSpecular = {0.3f, 0.3f, 0.3f, 1};
    look.defaultShininess = 0.1f;
  }
  void TearDown() override {
    world.reset();
    Resources::clearCache();
    Resources::clearRoots();
    WorldTest::TearDown();
  }
  // Comparing shared pointers compares addresses. The checks therefore rely on the resource cache
  // returning the same texture object for the same name.
  std::shared_ptr<Texture> brush(const char* n) { return Resources::load<Texture2D>(std::string("_brushes/") + n); }

  TempDir dir;
  Materialy* clay = nullptr;
  Material surface{"Bumped Specular"}, glina{"Unlit/Texture"};
  std::shared_ptr<Texture> baked = std::make_shared<RenderTexture>(16, 16, 0);
  std::shared_ptr<Texture> wetBump = std::make_shared<Texture2D>(2, 2);
  PotLook look;
};

TEST_F(FiredLookTest, FiredShowsTheBakeOverTheDrawnVariantWithItsReliefAndGlaze) {
  struct Case {
    int bump_id;
    const char* fired;
    const char* bump;
  } cases[] = {{1, "fired_1", "bump_1"}, {0, "fired_0", "bump_0"}, {7, "fired_2", "bump_2"}, {-2, "fired_0", "bump_0"}};
  // The same materials serve all four cases, so each call must replace what the previous one set.
  // Numbers out of range go to the nearest variant: 7 shows variant 2 and -2 shows variant 0.
  for (const Case& c : cases) {
    showFired(look, *clay, c.bump_id);
    EXPECT_EQ(surface.mainTexture(), baked);
    EXPECT_EQ(surface.getTexture("_BumpMap"), brush(c.bump)) << c.bump_id;
    EXPECT_EQ(glina.mainTexture(), brush(c.fired)) << c.bump_id;
    EXPECT_EQ(surface.getColor("_SpecColor"), clay->Specular);
    EXPECT_FLOAT_EQ(surface.getFloat("_Shininess"), 0.6f);
  }
  // Back to wet clay: its own picture at scale 1, the wet relief, the pot's highlights.
  surface.setMainTextureScale({1, 0.4f});
  // Leaves a crop like that of a fired pot, so the checks below prove that scale and offset are
  // reset and were not simply at their defaults.
  surface.setMainTextureOffset({0, 0.6f});
  showUnfired(look, *clay);
  EXPECT_EQ(surface.mainTexture(), brush("wet"));
  EXPECT_EQ(surface.mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(surface.mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(surface.getTexture("_BumpMap"), wetBump);
  EXPECT_EQ(surface.getColor("_SpecColor"), look.defaultSpecular);
  EXPECT_FLOAT_EQ(surface.getFloat("_Shininess"), 0.1f);
}

// With both variant lists empty the fired look falls back to the wet picture and relief and logs
// the clay's id. A draw gives 0 here, and also for no clay at all.
TEST_F(FiredLookTest, AClayWithoutFiredVariantsKeepsItsWetSurface) {
  clay->TeksturaBurnedName.clear();
  clay->TeksturaBump.clear();
  showFired(look, *clay, 0);
  EXPECT_EQ(surface.getTexture("_BumpMap"), wetBump);
  EXPECT_EQ(glina.mainTexture(), brush("wet"));
  EXPECT_TRUE(log->contains("Kiln: clay 11 has no fired surface"));
  EXPECT_EQ(drawBumpVariant(clay), 0);
  EXPECT_EQ(drawBumpVariant(nullptr), 0);
}

TEST_F(FiredLookTest, TheVariantIsDrawnUniformlyAmongTheClaysVariants) {
  std::set<int> seen;
  // With three equally likely variants, the chance that 200 draws miss one is around 10 to the
  // minus 35, so a random failure is not a concern.
  for (int i = 0; i < 200; ++i) {
    const int b = drawBumpVariant(clay);
    ASSERT_GE(b, 0);
    ASSERT_LT(b, 3);
    seen.insert(b);
  }
  EXPECT_EQ(seen.size(), 3u) << "firing the same pot again may change its variant";
}

TEST_F(FiredLookTest, StripsAreStackedFromTheRimAndQueuesShiftedPerRenderer) {
  PositionStripes& layout = GameObject::create("Layout").addComponent<PositionStripes>();
  for (int i = 0; i < 32; ++i) layout.Stripes.push_back(&GameObject::create("Strip" + std::to_string(i)));
  layout.UpdateStripes();
  // Each strip is 0.315 high and its position is its centre, so strip 0 lies half a strip, 0.1575,
  // below the edge at 5. Strip 31 is 31 * 0.315 = 9.765 further on, at -4.9225.
  EXPECT_NEAR(layout.Stripes[0]->transform().localPosition().z, 5 - 0.1575f, 1e-5);
  EXPECT_NEAR(layout.Stripes[31]->transform().localPosition().z, 5 - 0.1575f - 31 * 0.315f, 1e-4);
  EXPECT_EQ(layout.Stripes[7]->transform().localScale(), Vector3(10, -0.315f, 1));

  auto shared = std::make_shared<Material>("Unlit/Transparent");
  auto& a = GameObject::create("A");
  a.addComponent<MeshRenderer>().setSharedMaterial(shared);
  // A shift of 5 on the queue of 3000 gives 3005. It must land on a material belonging to this
  // renderer alone, because B uses the same shared one.
  a.addComponent<CustomRenderQueue>().PrzesuniecieKolejki = 5;
  auto& b = GameObject::create("B");
  b.addComponent<MeshRenderer>().setSharedMaterial(shared);
  frames(1);
  EXPECT_EQ(a.getComponent<CustomRenderQueue>()->orginal_queue, 3000);
  EXPECT_EQ(a.getComponent<MeshRenderer>()->material()->renderQueue(), 3005);
  EXPECT_EQ(shared->renderQueue(), 3000) << "the other strips keep the authored queue";
}

}  // namespace
}  // namespace glz::test
