#pragma once
// SuperTutorial: the button guide. Its steps are scene data; each pulses one
// control (its `Target`, a widget or any renderer: its alpha follows
// sin(6 t) × 0.5 + 0.5) and waits for one of two presses that the menu
// reports before handling them: `MoveForwardButton` advances one step,
// `MoveForwardButtonAlt` two (for a player who skipped ahead). The step is
// kept under "SuperTutorialStep"; step 5 is the one during which the studio
// pulses its own photo button. A guide whose step has left the list removes
// itself, and a player who has fired more than three pots never sees it.
// The fly-in drawers pause the pulsing while one is open.
#include <vector>

#include "controls/buttons.h"
#include "controls/buttons/drawer_ports.h"
#include "controls/menu_ports.h"
#include "platform/core/engine.h"

namespace glz {

// One step. A press value of -1 (the default) names no control: no Escape
// key or other stray press advances a step that does not ask for it.
struct SuperTutorialStep {
  bool flash = false;
  GameObject* Target = nullptr;
  Buttons MoveForwardButton = Buttons(-1);
  Buttons MoveForwardButtonAlt = Buttons(-1);
};

class SuperTutorial : public Component,
                      public Manager<SuperTutorial>,
                      public TutorialReportPort,
                      public TutorialFlashingPort {
  GLZ_COMPONENT(SuperTutorial)
public:
  static constexpr const char* kStepKey = "SuperTutorialStep";
  static constexpr int kFinishedStep = 100;  // past any list: the guide is over
  static constexpr int kPotsBeforeSkipping = 3;

  std::vector<SuperTutorialStep> TutorialSteps;
  int local_step = -1;
  bool flashing = true;

  // The current step (read once from the store); a step outside the list
  // removes the guide at the end of the frame and reads as the last index.
  int TutorialStep();
  void TutorialStep(int step);

  void ReportButton(Buttons pressed_button) override;
  void ToggleFlashing(bool new_mode) override { flashing = new_mode; }

  void awake() override;
  void update() override;

private:
  static void setAlpha(GameObject* target, float alpha);
};

template <>
struct FieldTraits<SuperTutorialStep> {
  static void load(SuperTutorialStep& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
