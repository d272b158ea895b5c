#pragma once
// The workshop scene "Glazely" loaded into a test world, with the store in
// memory, a 720 x 1280 screen, and input refreshed every frame.
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "pot/picker.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {

class Workshop : public WorldTest {
protected:
  static constexpr int kWidth = 720, kHeight = 1280;

  void SetUp() override;
  void TearDown() override;

  // Loads the scene anew (a new run of the game with the same store) and runs
  // its first frame. `crash` leaves the old run without quitting.
  void startRun(bool crash = false);
  // Plays the start of a game: waits out the menu's start-up, presses Create
  // in the main menu and waits until the modelling page is on screen and the
  // scene camera has flown in to the pot.
  void enterShaping();
  // The screen point (pixels, bottom-left origin) that shows world point p.
  Vector2 screenOf(const Vector3& p) const;
  // Runs frames for `seconds` of the fixed frame time.
  void run(float seconds) { frames(int(seconds / kDt + 0.5f), kDt); }

  static constexpr float kDt = 0.02f;
  Picker* picker = nullptr;
  TempDir data;  // the data folder of the runs

private:
  Connection<> input_;
};

}  // namespace glz::test
