// Saving and restoring the working pot through the pot controller.
#include <gtest/gtest.h>

#include <cstring>

#include "decoration/materialy.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/record_store.h"
#include "persistence/save_game.h"
#include "picker/workshop.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

using Store = Workshop;

std::vector<Vector3> scales(Picker& p) {
  std::vector<Vector3> s;
  for (int i = 0; i < 7; ++i) s.push_back(p.scaleOf(i));
  return s;
}

// Compares the bytes instead of using ==, which would let -0 pass for 0 and would call a NaN
// different from itself.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// x rises from 0.2 at point 0 to about 2.085 at point 6 while z falls from 2.3 to about 0.669, so
// the seven points all differ and a swap of points or axes on the way shows.
void shapeOddly(Picker& p) {
  // Values with long float texts: the round trip must keep every bit.
  for (int i = 0; i < 7; ++i)
    p.setScale(size_t(i), {0.2f + 0.3141593f * float(i), 1, 2.3f - 0.2718282f * float(i)});
  p.setHeight(0.6180339f);
}

TEST_F(Store, SaveThenLoadGivesTheSameShapeToTheBit) {
  shapeOddly(*picker);
  picker->SetBandColor(7, Color(0.2f, 0.4f, 0.6f, 1));
  const std::vector<Vector3> shaped = scales(*picker);
  const float height = picker->heightControl();
  picker->Save();
  EXPECT_EQ(Prefs::GetInt(pot_keys::kQuitWasOK, 0), 1);

  // Without a reset that really changes the shape, the checks after Load would pass even if Load
  // did nothing.
  picker->Reset(true);
  ASSERT_NE(scales(*picker), shaped);
  picker->Load(pot_keys::kTempDzban);
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(sameBits(picker->scaleOf(i)[k], shaped[size_t(i)][k])) << i << "/" << k;
  EXPECT_TRUE(sameBits(picker->heightControl(), height));
  // The height control moves towards its target, so a target left at another value would change
  // the restored height in the next frames.
  EXPECT_EQ(picker->heightTarget(), picker->heightControl());
  EXPECT_EQ(Color32::from(picker->colourTexture()->getPixel(5, 15)), Color32::from(Color(0.2f, 0.4f, 0.6f, 1)));
  EXPECT_EQ(Prefs::GetString(pot_keys::kPrintShopPot), Prefs::GetString(pot_keys::kTempDzban));

  // Saving the loaded pot writes the same text again.
  const std::string text = Prefs::GetString(pot_keys::kTempDzban);
  picker->Save();
  EXPECT_EQ(Prefs::GetString(pot_keys::kTempDzban), text);
  EXPECT_FALSE(picker->fired()) << "the working pot in shaping shows unfired";
}

// Loads one record twice, with and without its version line. It names item 320, row 0, on strip 5.
// With version 1 that shows on strip 5 with offset 1 - 0/2 = 1. Without a version it shows on
// strip 4, and row 0 of a pattern two rows high becomes row 2 - 1 - 0 = 1, which gives offset 1 -
// 1/2 = 0.5.
TEST_F(Store, ARecordWithoutAVersionShowsItsStripsOneNearerTheRimCountedFromTheOtherEnd) {
  // 32 strip quads, as the painting page lays them out.
  std::vector<Renderer*> quads;
  for (int j = 0; j < 32; ++j) {
    GameObject& strip = GameObject::create("strip" + std::to_string(j));
    strip.addComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>();
    strip.addComponent<MeshRenderer>().sharedMaterials = {std::make_shared<Material>("Unlit/Transparent")};
    quads.push_back(strip.getComponent<MeshRenderer>());
  }
  picker->linkDecorationLayout(std::move(quads), nullptr);
  Materialy* meander = picker->findItem(320);
  ASSERT_NE(meander, nullptr);
  ASSERT_EQ(meander->Height, 2);

  DzbanekSave record;
  record.version = 1;
  record.save_farby = std::vector<glm::vec4>(32, glm::vec4(1));
  record.save_wzorkow[5] = {320, 0};
  std::string v1 = toXml(record);
  // The search text has to match toXml's indentation and line end exactly; the assert stops the
  // test if that layout changes, before erase gets npos.
  const size_t at = v1.find("  <version>1</version>\n");
  ASSERT_NE(at, std::string::npos);
  std::string v0 = v1;
  v0.erase(at, std::strlen("  <version>1</version>\n"));

  struct Case {
    const char* text;
    int strip;
    float offsetY;  // 1 - row / height
  };
  // The cases keep pointers into v1 and v0, so both strings must stay unchanged while the loop
  // runs.
  const Case cases[] = {{v1.c_str(), 5, 1.0f}, {v0.c_str(), 4, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strip);
    Prefs::SetString("Dzban9", c.text);
    picker->Load("Dzban9");
    // All 32 strips are checked, so a pattern left on strip 5 by the first case fails the second.
    for (int j = 0; j < 32; ++j) {
      auto m = picker->stripes()[size_t(j)]->material(0);
      if (j == c.strip) {
        ASSERT_NE(m->mainTexture(), nullptr);
        EXPECT_EQ(m->mainTexture()->name.find("pattern_greek_meander") != std::string::npos, true)
            << m->mainTexture()->name;
        EXPECT_FLOAT_EQ(m->mainTextureOffset().y, c.offsetY);
        // One of two rows fills the strip, hence half the texture height; the minus sign turns it
        // upside down.
        EXPECT_FLOAT_EQ(m->mainTextureScale().y, -0.5f);
        EXPECT_FLOAT_EQ(m->mainTextureScale().x, meander->TilingX);
      } else {
        EXPECT_EQ(m->mainTexture(), nullptr) << "strip " << j;
      }
    }
    EXPECT_TRUE(picker->fired()) << "a collection pot shows fired";
  }
}

TEST_F(Store, AKeyWithoutARecordStartsANewUnfiredPot) {
  Prefs::SetString("Dzban3", "<DzbanekSave><height>not a number");
  picker->Load("Dzban3");
  EXPECT_FALSE(Prefs::HasKey("Dzban3")) << "the unreadable text is moved out of the store";
  EXPECT_EQ(Prefs::GetString(pot_keys::kPrintShopPot, "x"), "");
  ASSERT_NE(picker->getSave(), nullptr);
  EXPECT_EQ(*picker->getSave(), DzbanekSave{});
  EXPECT_FALSE(picker->fired());
  EXPECT_GE(picker->heightControl(), 0.2f);
  EXPECT_LE(picker->heightControl(), 0.4f);
}

TEST_F(Store, ScalesThatAreNotNumbersKeepTheNewPotsScales) {
  shapeOddly(*picker);
  picker->Save();
  std::string text = Prefs::GetString(pot_keys::kTempDzban);
  const size_t x = text.find("<x>");
  // Replaces from the first opening tag up to its closing tag, which stays, so the XML remains
  // well formed and just one number is bad.
  text.replace(x, text.find("</x>") - x, "<x>NaN");
  Prefs::SetString(pot_keys::kTempDzban, text);
  picker->Load(pot_keys::kTempDzban);
  EXPECT_TRUE(std::isfinite(picker->scaleOf(0).x));
  EXPECT_NEAR(picker->scaleOf(1).x, 0.2f + 0.3141593f, 1e-6f) << "the other points load";
  EXPECT_TRUE(log->contains("are not numbers"));
}

// Each startRun reads what the run before left in kQuitWasOK. A save sets it to 1 and a start
// clears it, so a run left without quitting leaves 0 and the next start takes that for a crash.
// RestoredAfterCrash carries the count over: at 0 the pot comes back and the count becomes 1, and
// a crash at 1 sets the pot aside and returns the count to 0.
TEST_F(Store, ASingleCrashGivesThePotBackAndOnlyASecondInARowStartsANewPot) {
  shapeOddly(*picker);
  const std::vector<Vector3> shaped = scales(*picker);
  world->pause(true);  // saves
  world->pause(false);
  SaveGame::setCreateState(1);

  startRun(/*crash=*/false);  // a clean end: the next start shows the same pot
  EXPECT_EQ(scales(*picker), shaped);
  EXPECT_EQ(SaveGame::getCreateState(), 1);
  EXPECT_EQ(Prefs::GetInt(pot_keys::kQuitWasOK, 1), 0) << "cleared at start until the next save";
  EXPECT_EQ(SaveGame::RestoredAfterCrash(), 0);

  startRun(/*crash=*/true);  // one crash: the player gets the pot back
  EXPECT_EQ(scales(*picker), shaped);
  EXPECT_EQ(SaveGame::getCreateState(), 1);
  EXPECT_EQ(SaveGame::RestoredAfterCrash(), 1);
  EXPECT_TRUE(log->contains("its working pot is put back"));

  startRun(/*crash=*/true);  // the pot put back crashed the game again: set aside
  EXPECT_NE(scales(*picker), shaped);
  EXPECT_EQ(SaveGame::getCreateState(), 0);
  EXPECT_EQ(SaveGame::RestoredAfterCrash(), 0);
  EXPECT_TRUE(log->contains("crashed the game twice"));
  for (int i = 0; i < 7; ++i) {
    // Point 0 of the stored shape has x 0.2, so this range also proves that it did not come back.
    EXPECT_GE(picker->scaleOf(i).x, 0.9f);
    EXPECT_LE(picker->scaleOf(i).x, 1.1f);
  }
}

TEST_F(Store, PauseAndResumeKeepTheShape) {
  shapeOddly(*picker);
  const std::vector<Vector3> shaped = scales(*picker);
  Prefs::SetString("isAlertPause", "1");
  world->pause(true);
  EXPECT_EQ(Prefs::GetInt(pot_keys::kQuitWasOK, 0), 1);
  const auto stored = GetObject(pot_keys::kTempDzban);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->version, 1);
  world->pause(false);
  EXPECT_EQ(Prefs::GetString("isAlertPause", "x"), "");
  run(0.5f);
  EXPECT_EQ(scales(*picker), shaped);
}

TEST_F(Store, QuittingLogsAndSavesThePot) {
  shapeOddly(*picker);
  world->quit();
  EXPECT_TRUE(log->contains("OnApplicationQuit"));
  const auto stored = GetObject(pot_keys::kTempDzban);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(sameBits(stored->Skale[3].x, picker->scaleOf(3).x));
  EXPECT_EQ(Prefs::GetInt(pot_keys::kQuitWasOK, 0), 1);
}

TEST_F(Store, RecordsOfAnOlderGameAreDroppedAtTheFirstStart) {
  shapeOddly(*picker);
  picker->Save();
  Prefs::DeleteKey(pot_keys::kGameVersion);
  // Started as a crash because a clean end would quit the old world first, and quitting saves the
  // pot again.
  startRun(/*crash=*/true);
  EXPECT_EQ(Prefs::GetInt(pot_keys::kGameVersion, 0), 1);
  EXPECT_LT(picker->scaleOf(0).x, 1.11f) << "a new pot, not the stored one";
  EXPECT_TRUE(Prefs::HasKey(pot_keys::kDummyDzban));
  EXPECT_EQ(fromXml(Prefs::GetString(pot_keys::kDummyDzban)), DzbanekSave{});
}

}  // namespace
}  // namespace glz::test
