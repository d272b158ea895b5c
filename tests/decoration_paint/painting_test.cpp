// Painting on the pot controller: bands of the colour texture under a held
// finger, pattern strips stamped under the marker, undo histories, used
// colours, the all-black test, the clay choice and the fired look.
#include <gtest/gtest.h>

#include <set>

#include "decoration/bake_camera.h"
#include "decoration/materialy.h"
#include "controls/sound_cues.h"
#include "decoration_paint/paint_fixture.h"
#include "platform/render/render.h"

namespace glz::test {
namespace {

// One unit below the rim is 5.93 strips, rounded up to 6. That gives marker row 32 - 6 = 26, paint
// row 2 * 26 = 52 and, for a pattern 3 strips high, first strip 6 - 3 = 3. Marker and paint rows
// stop at 0 and the paint row at 62, but the strip number is not limited: it can be negative or
// lie past strip 31.
TEST(PaintRows, FollowTheTouchHeightBelowTheRim) {
  // The band under the finger: k = 32 / 5.4 strips per unit below the rim,
  // the rim itself at the top of band 31.
  struct Case {
    float below;  // top - y
    // The marker has one row per strip, counted from the bottom, and the paint texture has two.
    // Strips are counted from the rim downwards.
    int marker, paint, strip3;
  } cases[] = {
      {0.0f, 32, 62, -3},   // at the rim: the marker starts past the last row
      {0.1f, 31, 62, -2},
      {0.5f, 29, 58, 0},
      {1.0f, 26, 52, 3},
      {2.6f, 16, 32, 13},
      {5.3f, 0, 0, 29},     // the lowest band
      {6.0f, 0, 0, 33},     // below the decoration: row 0, a strip past the base
      {7.0f, 0, 0, 39},
      {20.0f, 0, 0, 116},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Picker::markerRow(5, 5 - c.below), c.marker) << c.below;
    EXPECT_EQ(Picker::paintRow(5, 5 - c.below), c.paint) << c.below;
    EXPECT_EQ(Picker::patternStrip(5, 5 - c.below, 3), c.strip3) << c.below;
  }
}

class Painting : public PaintTest {};

TEST_F(Painting, AHeldFingerBlendsItsBandTowardThePaintAFewPercentPerFrame) {
  select(kRed, MalowanieMode::Farby);
  const Vector3 at{0.5f, 1.5f, 0};
  const int row = Picker::paintRow(top(), at.y);
  // The row must be even, otherwise row and row + 1 would belong to two different bands and the
  // checks below would look at the wrong pixels.
  ASSERT_EQ(row % 2, 0);
  const auto before = colourPixels();
  hold(at, 1);
  // One frame: 97 % white, 3 % red, in both rows of the band and all 8 columns.
  for (int r : {row, row + 1})
    for (int x = 0; x < 8; ++x) {
      const Color32 c = band(r, x);
      // White and red both have full red, so that channel does not move; only green and blue show
      // the progress of the blend.
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.g, 247) << "255 - 3 % of 255 = 247.35";
      EXPECT_EQ(c.b, 247);
    }
  const auto after = colourPixels();
  for (int r = 0; r < 64; ++r)
    if (r != row && r != row + 1) {
      // The pixels lie row after row, 8 to a row, so r * 8 is the first column of row r.
      EXPECT_EQ(after[size_t(r) * 8], before[size_t(r) * 8]) << "row " << r;
    }
  // Held on: close to the paint after 100 frames, never there at once.
  frames(99);
  // Each frame keeps 97 % of the remaining distance. After 100 frames 0.97 to the power of 100 is
  // about 0.048, so green is near 0.048 * 255 = 12.
  EXPECT_LE(band(row).g, 13) << "within 5 % of red";
  EXPECT_GT(band(row).g, 0);
  release();
}

TEST_F(Painting, BandIOfTheRecordIsRowsTwoITwoIPlusOne) {
  // The record side of the same layout: SetBandColor writes rows 2i, 2i + 1, columns 0..7.
  picker->SetBandColor(5, {0, 0, 1, 1});
  for (int r = 0; r < 64; ++r) {
    // Band 5 is rows 10 and 11. All other rows must stay untouched, so a layout shifted by a
    // single row fails.
    const bool painted = r == 10 || r == 11;
    for (int x = 0; x < 8; ++x) EXPECT_EQ(band(r, x).b == 255 && band(r, x).r == 0, painted) << r << "," << x;
  }
  // And the paint row under a finger is the even row of a band.
  for (float y = 0.1f; y < 2.7f; y += 0.13f) EXPECT_EQ(Picker::paintRow(top(), y) % 2, 0);
}

TEST_F(Painting, OutsideTheReachOrAboveTheRimNothingIsPaintedOrMarked) {
  select(kRed, MalowanieMode::Farby);
  const auto before = colourPixels();
  // Radius factor 1: the reach is 0.6 * 1 + 0.4 = 1.
  for (Vector3 p : {Vector3{1.05f, 1.5f, 0}, Vector3{-1.2f, 1.0f, 0}, Vector3{0.2f, 2.75f, 0}}) {
    // The first two points lie beyond the reach of 1, one on each side. The third is well within
    // it but above the rim at 2.7.
    hold(p, 3);
    release();
  }
  EXPECT_EQ(colourPixels(), before);
  // A touch that paints nothing must not leave a snapshot either, or an undo would appear to do
  // nothing.
  EXPECT_TRUE(picker->getSave()->historia_farby.empty());
  select(kTall, MalowanieMode::Wzorki);
  hold({1.1f, 1.5f, 0}, 2);
  EXPECT_FALSE(picker->markerLit());
  release();
  // Lifting the finger outside the reach must not stamp, so the strips still have no picture.
  for (int j = 0; j < 32; ++j) EXPECT_EQ(stripMaterial(j)->mainTexture(), nullptr);
}

TEST_F(Painting, UsedColoursCountDistinctPaintsUpToThree) {
  struct Step {
    int paint;
    int no;
    bool three;
  } steps[] = {{kRed, 1, false}, {kRed, 1, false}, {kBlue, 2, false}, {kRed, 2, false},
               {kGreen, 3, true}, {kBlack, 3, true}, {kBlue, 3, true}};
  for (const Step& s : steps) {
    select(s.paint, MalowanieMode::Farby);
    // Paints directly, without a finger, and on the same row each time. The count therefore
    // depends on which paints were used and not on how much of the pot they still cover.
    picker->PasteFarbe(20);
    EXPECT_EQ(picker->painting().coloursUsed(), s.no) << s.paint;
    EXPECT_EQ(picker->usedThreeColours(), s.three) << s.paint;
  }
  // The colours are kept in the order of first use; choosing red or blue again does not move them.
  EXPECT_EQ(picker->painting().usedColour(0), Color(1, 0, 0, 1));
  EXPECT_EQ(picker->painting().usedColour(1), Color(0, 0, 1, 1));
  EXPECT_EQ(picker->painting().usedColour(2), Color(0, 1, 0, 1)) << "the fourth colour is not stored";
}

TEST_F(Painting, AStrokeTakesOneSnapshotAndUndoBringsItBack) {
  select(kBlue, MalowanieMode::Farby);
  const auto clean = colourPixels();
  hold({0.3f, 1.2f, 0}, 20);
  release();
  // The finger was held for 20 frames, yet there is one snapshot: the state before the stroke is
  // stored, not the state of each frame.
  ASSERT_EQ(picker->getSave()->historia_farby.size(), 1u);
  const auto firstStroke = colourPixels();
  EXPECT_NE(firstStroke, clean);
  hold({0.3f, 0.6f, 0}, 10);
  release();
  EXPECT_EQ(picker->getSave()->historia_farby.size(), 2u);
  EXPECT_FALSE(picker->getSave()->history_updated);
  // Undo works from the newest stroke back: the first call removes the second stroke and the next
  // one returns to the clean pot.
  picker->UndoFarbe();
  EXPECT_EQ(colourPixels(), firstStroke);
  picker->UndoFarbe();
  EXPECT_EQ(colourPixels(), clean);
  picker->UndoFarbe();  // empty: nothing
  EXPECT_EQ(colourPixels(), clean);
  // Twelve strokes keep the newest eleven.
  for (int i = 0; i < 12; ++i) {
    // The strokes climb from y = 0.2 to y = 2.4, all below the rim at 2.7, so each of the twelve
    // really paints and takes a snapshot.
    hold({0.3f, 0.2f + 0.2f * float(i), 0}, 2);
    release();
  }
  EXPECT_EQ(picker->getSave()->historia_farby.size(), Picker::kHistoryLimit);
}

TEST_F(Painting, AStrokeIsHeardOnceAsItMeetsThePotAndAStampOnceAsItLands) {
  std::vector<SoundCue> heard;
  // The listener writes into heard by reference. The vector is declared first, so it outlives the
  // connection.
  Connection<SoundCue> cues(SoundCues::onCue, [&](SoundCue c) { heard.push_back(c); });
  select(kBlue, MalowanieMode::Farby);
  hold({0.3f, 1.2f, 0}, 20);
  release();
  hold({3.5f, 1.2f, 0}, 5);  // out of the pot's reach: nothing painted, nothing heard
  release();
  EXPECT_EQ(heard, std::vector<SoundCue>{SoundCue::Paint});
  heard.clear();
  select(kTall, MalowanieMode::Wzorki);
  // While the finger is down only the marker moves. The pattern lands on release, and that is
  // where its sound belongs.
  hold({0.4f, 1.6f, 0}, 4);
  EXPECT_TRUE(heard.empty()) << "the marker is silent";
  release();
  EXPECT_EQ(heard, std::vector<SoundCue>{SoundCue::Stamp});
}

TEST_F(Painting, APatternIsStampedOnTheStripsTheMarkerShowed) {
  select(kTall, MalowanieMode::Wzorki);
  const Vector3 at{0.4f, 1.6f, 0};
  hold(at, 2);
  ASSERT_TRUE(picker->markerLit());
  // The touch is 1.1 below the rim, 6.52 strips, rounded up to 7. The marker starts at row 32 - 7
  // = 25 and lights rows 25 to 27, and the pattern starts at strip 7 - 3 = 4, which matches 31 -
  // 27.
  const int m = Picker::markerRow(top(), at.y);
  std::vector<int> lit;
  for (int row = 0; row < 32; ++row)
    if (picker->markerTexture()->getPixel(0, row).a > 0.4f) lit.push_back(row);
  EXPECT_EQ(lit, (std::vector<int>{m, m + 1, m + 2}));
  // The marker is read at column 7 here and at column 0 above, so both ends of its rows are looked
  // at.
  const Color c = picker->markerTexture()->getPixel(7, m);
  EXPECT_GE(c.r, 0.49f);
  EXPECT_LE(c.r, 1.0f);
  EXPECT_EQ(c.r, c.a) << "a grey pulse";

  release();
  EXPECT_FALSE(picker->markerLit()) << "the marker goes with the finger";
  const int s = Picker::patternStrip(top(), at.y, 3);
  // Marker row r lies at the height of strip 31 - r.
  EXPECT_EQ(s, 31 - (m + 2));
  for (int j = 0; j < 32; ++j) {
    Material* mat = stripMaterial(j);
    // i is the pattern's own row on strip j. Outside 0 to 2 the strip does not belong to the stamp
    // and must have no picture.
    const int i = j - s;
    if (i < 0 || i > 2) {
      EXPECT_EQ(mat->mainTexture(), nullptr) << j;
      continue;
    }
    EXPECT_EQ(mat->mainTexture(), picker->painting().brushPicture()) << j;
    // Each strip shows a third of the picture, read downwards because the scale is negative: row 0
    // starts at 1, row 1 at 2/3 and row 2 at 1/3.
    EXPECT_NEAR(mat->mainTextureOffset().y, 1 - i / 3.0f, 1e-6f);
    EXPECT_NEAR(mat->mainTextureScale().y, -1 / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mat->mainTextureScale().x, 8);
    // The record keeps the pattern's id and the row shown, which is enough to rebuild the strip
    // when an undo replays it.
    EXPECT_EQ(picker->getSave()->save_wzorkow[size_t(j)], (PasekWzorkow{kTall, i}));
  }
  EXPECT_EQ(picker->getSave()->historia_wzorkow.size(), 1u);
}

TEST_F(Painting, StampsNearTheEndsRecordOnlyTheRowsShown) {
  select(kTall, MalowanieMode::Wzorki);
  // The snapshot is taken before the stamp, as it has to hold the state an undo returns to.
  picker->UpdateHistorieWzorkow(30);
  // Starting at strip 30, rows 0 and 1 fall on strips 30 and 31. Row 2 would need strip 32, which
  // does not exist, so it is dropped.
  picker->PasteTexture(30);
  EXPECT_NEAR(stripMaterial(30)->mainTextureOffset().y, 1.0f, 1e-6f);
  EXPECT_NEAR(stripMaterial(31)->mainTextureOffset().y, 1 - 1 / 3.0f, 1e-6f);
  EXPECT_EQ(picker->getSave()->save_wzorkow[30], (PasekWzorkow{kTall, 0}));
  EXPECT_EQ(picker->getSave()->save_wzorkow[31], (PasekWzorkow{kTall, 1})) << "row 2 fell past the base";
  // At the rim: rows 1 and 2 on strips 0 and 1.
  picker->UpdateHistorieWzorkow(-1);
  // Starting at -1, row 0 would lie above the rim. Strip 0 therefore begins with row 1, whose
  // offset is 1 - 1/3, and not with the top of the pattern.
  picker->PasteTexture(-1);
  EXPECT_EQ(picker->getSave()->save_wzorkow[0], (PasekWzorkow{kTall, 1}));
  EXPECT_EQ(picker->getSave()->save_wzorkow[1], (PasekWzorkow{kTall, 2}));
  EXPECT_NEAR(stripMaterial(0)->mainTextureOffset().y, 1 - 1 / 3.0f, 1e-6f);
}

TEST_F(Painting, PatternUndoReplaysSnapshotsAndTheHistoryKeepsEleven) {
  select(kShort, MalowanieMode::Wzorki);
  std::vector<std::vector<PasekWzorkow>> states;
  for (int k = 0; k < 12; ++k) {
    picker->UpdateHistorieWzorkow(k * 2);
    // Twelve stamps two strips high start at strips 0, 2, 4 and so on up to 22, so none covers
    // another and each state differs from the one before.
    picker->PasteTexture(k * 2);
    states.push_back(picker->getSave()->save_wzorkow);
  }
  // Twelve snapshots were taken and the oldest, of the empty pot, was dropped. Eleven undos
  // therefore lead back to the first stamp and not to a bare pot.
  EXPECT_EQ(picker->getSave()->historia_wzorkow.size(), 11u);
  // A different pattern is selected before undoing. The replay must take the picture from the
  // recorded ids, and must give the selection back afterwards.
  select(kTall, MalowanieMode::Wzorki);
  for (int u = 0; u < 11; ++u) picker->UndoWzorek();
  EXPECT_EQ(picker->getSave()->save_wzorkow, states[0]) << "back to the state after the first stamp";
  EXPECT_EQ(stripMaterial(0)->mainTexture(), Resources::load<Texture2D>("_brushes/short"));
  EXPECT_EQ(stripMaterial(2)->mainTexture(), nullptr) << "an empty strip is hidden";
  EXPECT_FALSE(picker->stripes()[2]->enabled());
  EXPECT_EQ(picker->selectedItem(), item(kTall)) << "the selection is kept";
  // The history is empty by now, so one more undo changes nothing.
  picker->UndoWzorek();
  EXPECT_EQ(picker->getSave()->save_wzorkow, states[0]);
}

TEST_F(Painting, AllBlackMeansEveryPaintedRowIsDarkGrey) {
  auto paintAll = [&](const Color& c) {
    for (int b = 0; b < 32; ++b) picker->SetBandColor(b, c);
  };
  paintAll({0.05f, 0.05f, 0.05f, 1});
  EXPECT_TRUE(picker->isWholeBlack());
  // A blue of 0.06 against 0.05 is already not grey. The next case is a true grey, but at 0.2 it
  // is too light to count as black.
  paintAll({0.05f, 0.05f, 0.06f, 1});
  EXPECT_FALSE(picker->isWholeBlack());
  paintAll({0.2f, 0.2f, 0.2f, 1});
  EXPECT_FALSE(picker->isWholeBlack());
  // Black only around the rim is not a black pot.
  paintAll({1, 1, 1, 1});
  // Bands are counted from the base up, so 28 to 31 are the four nearest the rim.
  for (int b = 28; b < 32; ++b) picker->SetBandColor(b, {0, 0, 0, 1});
  EXPECT_FALSE(picker->isWholeBlack());
  // Rows below the painted height do not count.
  paintAll({0, 0, 0, 1});
  // The pot is 2.7 high, and at 32 / 5.4 bands per unit that covers 16 bands, 16 to 31. Band 0
  // lies below the base, so its white does not matter.
  picker->SetBandColor(0, {1, 1, 1, 1});
  EXPECT_TRUE(picker->isWholeBlack());
}

TEST_F(Painting, ChoosingAClayWhileShapingShowsItUnfired) {
  picker->ActivateMode(ToolMode::Gniecenie);
  Material* surface = picker->surface()->material(0).get();
  // The pot is fired first, so the choice of a clay has to take the fired look away and not merely
  // leave an unfired pot as it was.
  picker->Wypal(true);
  picker->onSelectorButton(item(kClay));
  EXPECT_EQ(picker->getSave()->glinka_id, kClay);
  EXPECT_EQ(picker->clay(), item(kClay));
  EXPECT_FALSE(picker->fired());
  EXPECT_EQ(surface->mainTexture(), Resources::load<Texture2D>("_brushes/wet"));
  EXPECT_EQ(surface->getColor("_SpecColor"), Color(0.2f, 0.2f, 0.2f, 1)) << "the pot's own highlights";
  picker->onSelectorButton(nullptr);  // ignored
  EXPECT_EQ(picker->clay(), item(kClay));
  // While painting the selector chooses paints instead.
  picker->ActivateMode(ToolMode::Malowanie);
  picker->onSelectorButton(item(kGreen));
  EXPECT_EQ(picker->selectedItem(), item(kGreen));
  // The brush picture changes together with the selection, so the next stroke already uses the new
  // paint.
  EXPECT_EQ(picker->painting().brushPicture()->getPixel(0, 0), Color(0, 1, 0, 1));
}

TEST_F(Painting, FiringDrawsAVariantAndShowsTheBakeWithItsReliefAndGlaze) {
  GameObject& camObj = GameObject::create("BakeCam");
  Camera& cam = camObj.addComponent<Camera>();
  // The bake is rendered into this texture, and the fired pot is expected to show the very same
  // object.
  cam.targetTexture = std::make_shared<RenderTexture>(64, 64, 0);
  BakeCamera& bake = GameObject::create("Bake").addComponent<BakeCamera>();
  bake.BakeCam = &cam;
  frames(1);
  std::set<int> drawn;
  // The chance that 60 even draws miss one of three variants is below one in ten billion.
  for (int i = 0; i < 60; ++i) {
    picker->LosujBumpa();
    drawn.insert(picker->getSave()->bump_id);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  // The variant is fixed after the random draws, so the expected pictures have known names.
  picker->getSave()->bump_id = 2;
  // Bakes are counted as differences, because earlier frames may already have asked for some.
  const int bakes = bake.bakeCount();
  picker->Wypal(true);
  EXPECT_EQ(bake.bakeCount(), bakes + 1);
  Material* surface = picker->surface()->material(0).get();
  EXPECT_EQ(surface->mainTexture(), cam.targetTexture);
  EXPECT_EQ(surface->getTexture("_BumpMap"), Resources::load<Texture2D>("_brushes/bump_2"));
  EXPECT_EQ(picker->clayQuad()->getComponent<Renderer>()->material()->mainTexture(),
            Resources::load<Texture2D>("_brushes/fired_2"));
  EXPECT_EQ(surface->getColor("_SpecColor"), Color(0.9f, 0.85f, 0.8f, 1));
  EXPECT_FLOAT_EQ(surface->getFloat("_Shininess"), 0.7f);
  // The texture's 32 bands span 5.4 units and this pot is 2.7 high, so it uses half of the height.
  EXPECT_FLOAT_EQ(surface->mainTextureScale().y, 0.5f) << "the fired pot shows the upper half of the bake";
  // Unfiring restores the wet picture, the relief and the shininess of 0.1 that the scene gave the
  // surface.
  picker->Wypal(false);
  EXPECT_EQ(surface->mainTexture(), Resources::load<Texture2D>("_brushes/wet"));
  EXPECT_EQ(surface->getTexture("_BumpMap"), picker->unfiredBump());
  EXPECT_FLOAT_EQ(surface->getFloat("_Shininess"), 0.1f);
  // Every paint step asks for one bake; a held finger that paints nothing asks for none.
  select(kRed, MalowanieMode::Farby);
  const int before = bake.bakeCount();
  hold({0.4f, 1.0f, 0}, 5);
  EXPECT_EQ(bake.bakeCount(), before + 5);
  // The finger is still down and only moves to x = 1.5, beyond the reach of 1. The count must stop
  // at once, even though the touch goes on.
  hold({1.5f, 1.0f, 0}, 5);
  EXPECT_EQ(bake.bakeCount(), before + 5);
  release();
}

}  // namespace
}  // namespace glz::test
