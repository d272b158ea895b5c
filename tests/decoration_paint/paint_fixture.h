#pragma once
// A small workshop for painting: a camera looking at a pot of seven control
// points (base at y = 0, rim at y = 2.7 with height control 0.5), a painting
// collider on layer 8 through the wheel axis, 32 strip quads, the pot
// surface with its two materials, a clay quad and a catalogue of a clay,
// four paints and three patterns whose pictures live in a temporary folder.
// Input is refreshed every frame; the finger is driven with hold/release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "decoration/catalogue.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "pot/picker.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {

class PaintTest : public WorldTest {
protected:
  static constexpr int kWidth = 400, kHeight = 600;
  // Catalogue ids of the fixture.
  static constexpr int kClay = 11, kRed = 100, kBlue = 101, kGreen = 102, kBlack = 103, kGrey = 104;
  static constexpr int kTall = 300, kShort = 301;  // patterns 3 and 2 strips high

  void SetUp() override;
  void TearDown() override;

  Materialy* item(int id) { return picker->findItem(id); }
  // Selects a paint or pattern in painting mode.
  void select(int id, MalowanieMode mode);
  Vector2 screenOf(const Vector3& world) const;
  // The finger at world point p (on the collider's plane z = 0): goes down on
  // the first frame, then stays for `frames` frames in all.
  void hold(const Vector3& p, int frames);
  // Lifts the finger where it is; runs one frame.
  void release();
  Color32 band(int row, int column = 0) const { return Color32::from(picker->colourTexture()->getPixel(column, row)); }
  std::vector<Color32> colourPixels() const { return picker->colourTexture()->getPixels32(); }
  Material* stripMaterial(int j) const { return picker->stripes()[size_t(j)]->material().get(); }
  float top() const { return picker->controlPoints().back()->position().y; }

  TempDir dir;
  Picker* picker = nullptr;
  Vector2 finger_{0, 0};

private:
  Connection<> input_;
};

}  // namespace glz::test
