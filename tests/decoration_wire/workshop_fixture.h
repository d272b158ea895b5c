#pragma once
// The game's own workshop scene "Glazely" with a headless GL context: the pot
// controller, the wheel, the decoration rig and the menu as the game has them.
// The menu shows its painting page, the camera flown in to the pot, and a shaped pot of height
// control 0.6 stands on the wheel; the finger is driven through the input
// layer, so touches go through the pot controller's painting step.
#include <gtest/gtest.h>

#include "decoration/bake_camera.h"
#include "gallery/gl_world.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "pot/picker.h"

namespace glz::test {

class WorkshopDecoration : public GlWorldTest {
protected:
  // Catalogue ids of the workshop's catalogue.
  static constexpr int kTerracotta = 11, kMajolica = 14;
  static constexpr int kWhite = 100, kCobalt = 101, kBrick = 102;
  static constexpr int kMeander = 320;  // 2 strips high
  static constexpr int kAztecSun = 242;  // 3 strips high
  static constexpr float kHeight = 0.6f;

  int screenWidth() const override { return 360; }
  int screenHeight() const override { return 640; }
  void SetUp() override;
  void TearDown() override;

  // Through the menu, as after firing; the camera stands flown in to the pot.
  void openPaintingPage();
  Materialy* item(int id) { return picker->findItem(id); }
  float top() const { return picker->controlPoints().back()->position().y; }
  float base() const { return picker->controlPoints().front()->position().y; }
  // The screen point showing world point p.
  Vector2 screenOf(const Vector3& p) const;
  // The front of the pot's surface at world height y (the pot turned as it is now).
  Vector3 frontAt(float y) const;
  // Fires the pot in clay `clay` and opens painting with `mode` and item `id`.
  void fireAndPaint(int clay);
  void select(MalowanieMode mode, int id);
  // Finger down on screen point s for n frames (still down afterwards).
  void hold(Vector2 s, int n);
  void release();
  // The frame as the player sees it.
  void draw() { drawFrame(); }
  // The bake camera's texture, read back.
  std::vector<Color32> bakedPixels(int& side);

  Picker* picker = nullptr;
  Vector2 finger_{0, 0};

private:
  Connection<> input_;
};

}  // namespace glz::test
