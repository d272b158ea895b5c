// The decoration as the game's own workshop scene has it: the bake rig linked
// to the pot controller, empty strips that let the clay show, paint landing
// under the finger, the pulsing marker on the pot, and old records brought to
// the current strip layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pot/decoration_surface.h"
#include "decoration/materialy.h"
#include "decoration_wire/workshop_fixture.h"
#include "persistence/record_store.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

struct Mean {
  float r = 0, g = 0, b = 0;
};

Mean meanOf(const std::vector<Color32>& px) {
  double r = 0, g = 0, b = 0;
  for (const Color32& c : px) {
    r += c.r;
    g += c.g;
    b += c.b;
  }
  const double n = px.empty() ? 1 : double(px.size()) * 255;
  return {float(r / n), float(g / n), float(b / n)};
}

TEST(DecorationRows, TheBandUnderTheFingerFollowsThePotsStripSpacing) {
  // A generated pot of height control 0.5: rim at 2.7, k = 32 * 0.5 / 2.7 strips per unit.
  const float top = 2.7f, k = 32 * 0.5f / 2.7f;
  struct Case {
    float below;  // top - y
    int marker, paint, strip3;
  } cases[] = {
      {0.0f, 32, 62, -3},   // at the rim itself: no marker row left
      {0.05f, 31, 62, -2},  // the top band
      {0.5f, 29, 58, 0},
      {1.3f, 24, 48, 5},    // about half way down the pot, which shows bands 16 .. 31
      {2.65f, 16, 32, 13},  // just above the base: the lowest band the pot shows
      {2.8f, 15, 30, 14},   // below the base: bands the pot does not show
      {6.0f, 0, 0, 33},     // far below: strips past the base (skipped when stamped)
      {9.0f, 0, 0, 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Picker::markerRow(top, top - c.below, k), c.marker) << c.below;
    EXPECT_EQ(Picker::paintRow(top, top - c.below, k), c.paint) << c.below;
    EXPECT_EQ(Picker::patternStrip(top, top - c.below, 3, k), c.strip3) << c.below;
  }
  // The generated pot's spacing is the default.
  EXPECT_EQ(Picker::paintRow(top, top - 1.3f), 48);
}

TEST_F(WorkshopDecoration, TheSceneLinksItsDecorationRigToThePotController) {
  EXPECT_FALSE(log->contains("Scene error"));
  EXPECT_FALSE(log->contains("not found"));
  EXPECT_FALSE(log->contains("Already an instance"));
  GameObject* rig = GameObject::find("Decoration");
  ASSERT_NE(rig, nullptr);
  Transform* layout = rig->transform().find("Decoration Bake Layout");
  ASSERT_NE(layout, nullptr);

  // 32 strips stacked from the rim down, as the bake camera sees them; a new pot has none showing.
  ASSERT_EQ(picker->stripes().size(), 32u);
  for (size_t i = 0; i < 32; ++i) {
    Renderer* strip = picker->stripes()[i];
    ASSERT_NE(strip, nullptr) << i;
    EXPECT_FALSE(strip->enabled()) << "strip " << i << " has no pattern";
    const Vector3 p = strip->transform().position() - layout->position();
    EXPECT_NEAR(p.y, 0.5f - (float(i) + 0.5f) / 32.0f, 1e-4f) << i;
    EXPECT_NEAR(strip->bounds().size.y, 1 / 32.0f, 1e-4f) << i;
    EXPECT_NEAR(strip->bounds().size.x, 1.0f, 1e-4f) << i;
  }
  EXPECT_EQ(picker->clayQuad(), &layout->find("Clay")->gameObject());
  Renderer* bands = layout->find("Bands")->gameObject().getComponent<Renderer>();
  EXPECT_EQ(bands->material()->mainTexture(), picker->colourTexture());
  EXPECT_EQ(picker->clearColour(), Color(1, 1, 1, 0)) << "unpainted bands let the clay show";

  ASSERT_NE(BakeCamera::instance, nullptr);
  ASSERT_NE(BakeCamera::instance->getBakedTexture(), nullptr);
  EXPECT_EQ(BakeCamera::instance->getBakedTexture()->width(), 512);
  EXPECT_FALSE(BakeCamera::instance->BakeCam->enabled()) << "the bake draws only when asked";

  // The painting collider and the marker ride on the pot's surface and share its mesh.
  DecorationSurface* surface = picker->surface()->gameObject().getComponentInChildren<DecorationSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->gameObject().layer(), Picker::kPaintLayer);
  const auto& mesh = picker->surface()->getComponent<MeshFilter>()->sharedMesh;
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(surface->getComponent<MeshCollider>()->sharedMesh, mesh);
}

TEST_F(WorkshopDecoration, ACleanFiredPotBakesItsClayNotWhite) {
  fireAndPaint(kTerracotta);
  Materialy* clay = item(kTerracotta);
  auto fired = Resources::load<Texture2D>(clay->burnedPath(picker->getSave()->bump_id));
  ASSERT_NE(fired, nullptr);
  const Mean want = meanOf(fired->getPixels32());
  auto expectClay = [&](const char* when) {
    int side = 0;
    const Mean got = meanOf(bakedPixels(side));
    ASSERT_EQ(side, 512);
    EXPECT_NEAR(got.r, want.r, 0.05f) << when;
    EXPECT_NEAR(got.g, want.g, 0.05f) << when;
    EXPECT_NEAR(got.b, want.b, 0.05f) << when;
  };
  expectClay("a new pot");

  // A stamped pattern shows its strips; clearing the decoration hides them again.
  select(MalowanieMode::Wzorki, kMeander);
  picker->PasteTexture(10);
  EXPECT_TRUE(picker->stripes()[10]->enabled());
  EXPECT_TRUE(picker->stripes()[11]->enabled());
  EXPECT_FALSE(picker->stripes()[12]->enabled());
  picker->Reset(false);
  for (Renderer* strip : picker->stripes()) EXPECT_FALSE(strip->enabled());
  expectClay("after clearing");
}

TEST_F(WorkshopDecoration, PaintLandsInTheBandUnderTheFinger) {
  fireAndPaint(kMajolica);
  select(MalowanieMode::Farby, kCobalt);
  const float mid = (base() + top()) * 0.5f;
  const Vector3 at = frontAt(mid);
  ASSERT_GT(at.z, 0.5f) << "the finger is on the pot's surface";
  const std::vector<Color32> before = picker->colourTexture()->getPixels32();
  hold(screenOf(at), 60);
  release();

  // Half way up the pot shows texture height 1 - h / 2: band 22 of 32.
  const int band = int(32 * (1 - kHeight / 2));
  ASSERT_EQ(band, 22);
  const std::vector<Color32> after = picker->colourTexture()->getPixels32();
  for (int row = 0; row < 64; ++row)
    EXPECT_EQ(after[size_t(row) * 8] != before[size_t(row) * 8], row / 2 == band) << "row " << row;

  // And on screen the blue is where the finger was, not a band or two above it.
  frames(2);
  draw();
  const float bandHeight = 1 / picker->stripsPerUnit();
  auto regionAt = [&](float y) {
    const Vector2 s = screenOf(frontAt(y));
    return region(int(s.x) - 6, int(s.y) - 2, int(s.x) + 6, int(s.y) + 2);
  };
  const std::string path = saveFrame("decoration_wire_band_under_finger.png");
  const ScreenRegion under = regionAt(mid), above = regionAt(mid + 2 * bandHeight),
                     below = regionAt(mid - 2 * bandHeight);
  // The room's light tints everything alike, so colours are told apart by
  // their balance against the glaze around them.
  auto blueness = [](const ScreenRegion& c) { return c.b / std::max(c.r, 1e-3f); };
  EXPECT_GT(blueness(under), 1.3f * blueness(above)) << "cobalt under the finger, glaze two bands up: " << path;
  EXPECT_GT(blueness(under), 1.3f * blueness(below)) << "cobalt under the finger, glaze two bands down: " << path;
  EXPECT_LT(under.g, 0.75f * above.g) << path;
  EXPECT_LT(under.g, 0.75f * below.g) << path;
}

TEST_F(WorkshopDecoration, TheMarkerPulsesOnThePotOverTheStripsThePatternWillTake) {
  fireAndPaint(kMajolica);
  select(MalowanieMode::Wzorki, kAztecSun);
  const float mid = (base() + top()) * 0.5f;
  const float bandHeight = 1 / picker->stripsPerUnit();
  auto screenAt = [&](float y) { return screenOf(frontAt(y)); };
  auto regionAt = [&](Vector2 s) { return region(int(s.x) - 4, int(s.y) - 1, int(s.x) + 4, int(s.y) + 1); };
  const Vector2 finger = screenAt(mid), up = screenAt(mid + bandHeight), down = screenAt(mid - 2 * bandHeight);
  draw();
  const ScreenRegion plain[3] = {regionAt(finger), regionAt(up), regionAt(down)};

  hold(finger, 2);
  ASSERT_TRUE(picker->markerLit());
  DecorationSurface* surface = picker->surface()->gameObject().getComponentInChildren<DecorationSurface>();
  ASSERT_NE(surface, nullptr);
  Renderer* overlay = surface->getComponent<Renderer>();
  EXPECT_TRUE(overlay->enabled());
  EXPECT_EQ(overlay->material()->mainTexture(), picker->markerTexture());
  // Rows 22..24 (from the finger's band up, the pattern's three strips) pulse.
  for (int row = 0; row < 32; ++row)
    EXPECT_EQ(picker->markerTexture()->getPixel(0, row).a > 0.4f, row >= 22 && row <= 24) << row;
  const float b = picker->markerTexture()->getPixel(0, 22).r;
  draw();
  const std::string path = saveFrame("decoration_wire_marker.png");
  // The marker's grey (b, b, b) at opacity b over the pot, under and above
  // the finger; two bands lower the pot is as it was.
  const ScreenRegion lit[3] = {regionAt(finger), regionAt(up), regionAt(down)};
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(lit[k].r, b * b + (1 - b) * plain[k].r, 0.05f) << k << " " << path;
    EXPECT_NEAR(lit[k].g, b * b + (1 - b) * plain[k].g, 0.05f) << k << " " << path;
    EXPECT_NEAR(lit[k].b, b * b + (1 - b) * plain[k].b, 0.05f) << k << " " << path;
  }
  EXPECT_NEAR(lit[2].r, plain[2].r, 0.03f) << path;
  EXPECT_NEAR(lit[2].b, plain[2].b, 0.03f) << path;

  // Lifted: the marker goes and the pattern takes the strips it showed.
  release();
  frames(1);
  EXPECT_FALSE(overlay->enabled());
  for (int j = 0; j < 32; ++j) {
    const bool stamped = j >= 7 && j <= 9;  // strips 31 - 24 .. 31 - 22
    EXPECT_EQ(picker->getSave()->save_wzorkow[size_t(j)].material_id == kAztecSun, stamped) << j;
    EXPECT_EQ(picker->stripes()[size_t(j)]->enabled(), stamped) << j;
  }
  EXPECT_EQ(picker->getSave()->save_wzorkow[7].pasek_y, 0) << "the pattern's top slice on the highest strip";
}

TEST_F(WorkshopDecoration, AnOldRecordIsShownAsStoredAndKeptInTheCurrentLayout) {
  DzbanekSave old;
  old.version = 0;
  old.glinka_id = kMajolica;
  old.height = kHeight;
  old.Skale.assign(7, glm::vec3(1));
  old.save_wzorkow = emptyStrips();
  old.save_wzorkow[5] = {kMeander, 0};  // shows row 1 of the meander on strip 4
  old.save_wzorkow[0] = {kMeander, 1};  // at the rim: had no strip to show on
  std::vector<PasekWzorkow> undo = emptyStrips();
  undo[7] = {kMeander, 1};
  undo[20] = {9999, 0};  // a pattern the catalogue lacks
  old.historia_wzorkow = {undo};
  SetObject("Dzban 7", old);
  picker->Load("Dzban 7");

  auto offsetOf = [&](int strip) { return picker->stripes()[size_t(strip)]->material()->mainTextureOffset().y; };
  auto meander = Resources::load<Texture2D>(item(kMeander)->texturePath());
  auto showsMeanderRow = [&](int strip, int row) {
    Renderer* r = picker->stripes()[size_t(strip)];
    return r->enabled() && r->material()->mainTexture() == meander && std::fabs(offsetOf(strip) - (1 - row / 2.0f)) < 1e-5f;
  };
  EXPECT_TRUE(showsMeanderRow(4, 1));
  EXPECT_FALSE(picker->stripes()[5]->enabled());

  ASSERT_TRUE(picker->getSave());
  EXPECT_EQ(picker->getSave()->version, kPotRecordVersion);
  std::vector<PasekWzorkow> now = emptyStrips();
  now[4] = {kMeander, 1};
  EXPECT_EQ(picker->getSave()->save_wzorkow, now);
  ASSERT_EQ(picker->getSave()->historia_wzorkow.size(), 1u);
  EXPECT_EQ(picker->getSave()->historia_wzorkow[0][6], (PasekWzorkow{kMeander, 0}));
  EXPECT_EQ(picker->getSave()->historia_wzorkow[0][19], (PasekWzorkow{9999, 0})) << "kept, one strip nearer the rim";
  EXPECT_TRUE(log->contains("old strip layout"));

  // Saved and loaded again, the strip stays where it showed.
  picker->Save();
  EXPECT_EQ(GetObject("TempDzban")->version, kPotRecordVersion);
  picker->Load("TempDzban");
  EXPECT_TRUE(showsMeanderRow(4, 1));

  // A new stamp and its undo: the old strips come back where they showed.
  picker->ActivateMode(ToolMode::Malowanie);
  select(MalowanieMode::Wzorki, kAztecSun);
  picker->UpdateHistorieWzorkow(12);
  picker->PasteTexture(12);
  EXPECT_EQ(picker->getSave()->historia_wzorkow.size(), 2u);
  picker->UndoWzorek();
  EXPECT_TRUE(showsMeanderRow(4, 1));
  EXPECT_EQ(picker->getSave()->save_wzorkow, now);
  // The old undo step replays in the current layout too.
  picker->UndoWzorek();
  EXPECT_TRUE(showsMeanderRow(6, 0));
  EXPECT_FALSE(showsMeanderRow(5, 1));
}

TEST_F(WorkshopDecoration, ANewPotsUndoPutsStripsBackWhereTheyShowed) {
  ASSERT_TRUE(picker->getSave());
  fireAndPaint(kMajolica);
  select(MalowanieMode::Wzorki, kMeander);
  for (int s : {10, 20}) {
    picker->UpdateHistorieWzorkow(s);
    picker->PasteTexture(s);
  }
  EXPECT_EQ(picker->getSave()->version, kPotRecordVersion) << "its strips are recorded as they show";
  picker->UndoWzorek();
  auto meander = Resources::load<Texture2D>(item(kMeander)->texturePath());
  for (int j : {10, 11}) {
    EXPECT_EQ(picker->stripes()[size_t(j)]->material()->mainTexture(), meander) << j;
    EXPECT_NEAR(picker->stripes()[size_t(j)]->material()->mainTextureOffset().y, 1 - (j - 10) / 2.0f, 1e-5f) << j;
  }
  EXPECT_NE(picker->stripes()[9]->material()->mainTexture(), meander);
}

}  // namespace
}  // namespace glz::test
