/*
 * Runs the button guide as a stored step index into TutorialSteps. update pulses the current
 * step's target, and ReportButton compares each reported press with that step's two buttons and
 * moves the index on. Both first ask TutorialStep() for the index, which also removes the guide
 * once the index lies outside the list.
 */
#include "shell/pages/super_tutorial.h"

#include <cmath>

#include "persistence/save_game.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "widgets/fast_gui_texture.h"

namespace glz {

void FieldTraits<SuperTutorialStep>::load(SuperTutorialStep& v, const nlohmann::json& j, LoadContext& ctx) {
  // An unknown key is reported as a failure rather than skipped, so a misspelt one is noticed;
  // "comment" is the one key let through for notes.
  if (!j.is_object()) ctx.fail("a guide step must be an object, got " + j.dump());
  SuperTutorialStep* step = &v;  // list storage does not move once loaded
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (k == "flash") FieldTraits<bool>::load(step->flash, *it, ctx);
    else if (k == "Target") FieldTraits<GameObject*>::load(step->Target, *it, ctx);
    else if (k == "MoveForwardButton") FieldTraits<Buttons>::load(step->MoveForwardButton, *it, ctx);
    else if (k == "MoveForwardButtonAlt") FieldTraits<Buttons>::load(step->MoveForwardButtonAlt, *it, ctx);
    else ctx.fail("unknown guide step key \"" + k + "\"");
  }
}

GLZ_REGISTER(SuperTutorial, Component) {
  t.field("TutorialSteps", &SuperTutorial::TutorialSteps);
  t.field("flashing", &SuperTutorial::flashing);
  t.method("ToggleFlashing", &SuperTutorial::ToggleFlashing);
}

void SuperTutorial::awake() {
  // More than three, so the fourth pot ends the guide: the finished step lies past the list, and
  // the next TutorialStep() call removes the component.
  if (SaveGame::TotalDzbaneksNo() > kPotsBeforeSkipping) TutorialStep(kFinishedStep);
}

int SuperTutorial::TutorialStep() {
  if (local_step == -1) local_step = Prefs::GetInt(kStepKey, 0);
  const int count = int(TutorialSteps.size());
  if (local_step < 0 || local_step >= count) {
    gameObject().destroyComponent(this);
    // local_step keeps its outside value, so callers can tell: with 8 steps and local_step 100
    // this returns 7, and their local_step != step test stops them. An empty list returns -1.
    return count - 1;
  }
  return local_step;
}

void SuperTutorial::TutorialStep(int step) {
  Prefs::SetInt(kStepKey, step);
  local_step = step;
}

void SuperTutorial::setAlpha(GameObject* target, float alpha) {
  if (!target) return;
  if (auto* quad = target->getComponent<FastGUITextureC>()) {
    quad->UpdateColors(alpha);
  } else if (auto* renderer = target->getComponent<Renderer>()) {
    if (renderer->sharedMaterials.empty()) return;
    const auto& m = renderer->material(0);
    Color c = m->color();
    c.a = alpha;
    m->setColor(c);
  }
}

void SuperTutorial::update() {
  const int step = TutorialStep();
  if (step < 0 || local_step != step) return;
  const SuperTutorialStep& s = TutorialSteps[size_t(step)];
  if (s.flash && s.Target && flashing) setAlpha(s.Target, std::sin(6 * Time::time()) * 0.5f + 0.5f);
}

void SuperTutorial::ReportButton(Buttons b) {
  const int step = TutorialStep();
  if (step < 0 || local_step != step) return;
  const SuperTutorialStep& s = TutorialSteps[size_t(step)];
  if (b != s.MoveForwardButton && b != s.MoveForwardButtonAlt) return;
  // The pulse may have stopped at a low alpha, and no later step would restore this target.
  setAlpha(s.Target, 1);
  int next = step + 1;
  // From step 2 the first button leads to 3 and the alternative to 4. If both name the same
  // button, the guide moves two.
  if (b == s.MoveForwardButtonAlt) ++next;
  TutorialStep(next);
}

}  // namespace glz
