// The working pot as data: what a record puts in, what saving takes out, and
// the undo histories in the record's own layout.
#include <gtest/gtest.h>

#include "pot/pot_model.h"

namespace glz {
namespace {

const Color kClear{1, 1, 1, 0};

TEST(PotModel, ARecordsBandsAndShapeComeInAndGoOutAsStored) {
  DzbanekSave record;
  record.height = 0.4f;
  record.Skale = {{1.5f, 1, 1.25f}, {NAN, 1, 1}, {0.5f, 1, 0.5f}};  // short, with a damaged scale
  record.save_farby = std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 1, 0, 0.5f}};  // short
  PotModel pot;
  pot.setScale(1, {0.75f, 1, 0.75f});
  int unusable = 0;
  pot.assign(record, kClear, &unusable);

  EXPECT_EQ(unusable, 1);
  EXPECT_EQ(pot.scale(0), Vector3(1.5f, 1, 1.25f));
  EXPECT_EQ(pot.scale(1), Vector3(0.75f, 1, 0.75f)) << "a scale that is not a number keeps the current one";
  EXPECT_EQ(pot.scale(3), Vector3(1, 1, 1)) << "points the record lacks keep theirs";
  EXPECT_FLOAT_EQ(pot.height(), 0.4f);
  EXPECT_FLOAT_EQ(pot.heightTarget(), 0.4f);
  EXPECT_EQ(pot.band(0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(pot.band(1), (Color32{0, 255, 0, 128}));
  EXPECT_EQ(pot.band(2), Color32::from(kClear)) << "bands the record lacks are unpainted";

  // Saving writes the model: every band, as the colour texture's bytes read back.
  const DzbanekSave& out = pot.record();
  ASSERT_TRUE(out.save_farby);
  ASSERT_EQ(out.save_farby->size(), size_t(kPotBandCount));
  EXPECT_EQ((*out.save_farby)[1], glm::vec4(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(out.Skale.size(), size_t(kPotControlPointCount));
  EXPECT_FLOAT_EQ(out.height, 0.4f);
}

TEST(PotModel, PaintUndoSnapshotsAreTheColourTexturesPixelsAndKeepEleven) {
  PotModel pot;
  pot.fillBands(kClear);
  for (int k = 0; k < 12; ++k) {
    pot.pushPaintUndo();
    pot.setBand(3, Color32{uint8_t(10 * k), 0, 0, 255});
  }
  const std::vector<std::vector<glm::vec4>>& history = pot.header().historia_farby;
  ASSERT_EQ(history.size(), PotModel::kHistoryLimit);
  ASSERT_EQ(history.back().size(), size_t(PotModel::kColourColumns * PotModel::kColourRows));
  // Band 3 is rows 6 and 7, all eight columns.
  for (int row : {6, 7})
    for (int x = 0; x < 8; ++x) EXPECT_EQ(history.back()[size_t(row * 8 + x)], glm::vec4(100 / 255.0f, 0, 0, 1));
  EXPECT_TRUE(pot.undoPaint());
  EXPECT_EQ(pot.band(3), (Color32{100, 0, 0, 255}));

  // A snapshot of another texture size is dropped, the bands stay.
  pot.header().historia_farby.push_back(std::vector<glm::vec4>(12, glm::vec4(0)));
  EXPECT_FALSE(pot.undoPaint());
  EXPECT_EQ(pot.band(3), (Color32{100, 0, 0, 255}));
  EXPECT_EQ(pot.header().historia_farby.size(), PotModel::kHistoryLimit - 1);
}

TEST(PotModel, AStampRecordsOnlyTheRowsOnThePotAndUndoPutsTheStripsBack) {
  PotModel pot;
  pot.header().version = 0;
  pot.pushPatternUndo();
  const uint32_t before = pot.stripsRevision();
  pot.stampPattern(30, 7, 3);  // rows 0 and 1 land on strips 30 and 31; row 2 is past the base
  EXPECT_EQ(pot.strips()[30], (PasekWzorkow{7, 0}));
  EXPECT_EQ(pot.strips()[31], (PasekWzorkow{7, 1}));
  EXPECT_EQ(pot.header().version, kPotRecordVersion) << "the record is in this game's layout now";
  EXPECT_NE(pot.stripsRevision(), before);
  EXPECT_TRUE(pot.undoPattern());
  EXPECT_EQ(pot.strips(), emptyStrips());
  EXPECT_FALSE(pot.undoPattern());
}

}  // namespace
}  // namespace glz
