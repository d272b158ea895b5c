#pragma once
// Burn: the kiln page. The Burn button lights a flame under the finger, the
// page's "Progressbar" clip drives the firing (Progress 0..1) and calls Ready,
// DisableFireFX and EndBurning at its moments; EndBurning hands the menu the
// button value BurnDone, which opens painting.
#include <string>

#include "platform/core/engine.h"
#include "platform/text/text_mesh.h"

namespace glz {

class Burn : public Component {
  GLZ_COMPONENT(Burn)
public:
  // Name of the page's firing clip.
  static constexpr const char* kProgressClip = "Progressbar";

  bool burning = false;
  float Progress = 0;                  // driven by the clip
  TextMesh* procentText = nullptr;     // "37%"
  GameObject* ProgressBar = nullptr;   // its texture offset shows the progress
  GameObject* ReadyObject = nullptr;   // shown when firing is complete
  GameObject* NormalFX = nullptr;      // ambient fire of the kiln scenery
  GameObject* BurnFX = nullptr;        // fire inside the kiln while firing
  GameObject* BurnFingerFX = nullptr;  // flame where the Burn button was pressed

  // A touch began on the Burn button at screen point pos (pixels).
  void StartFire(Vector3 pos);
  // "StartBurning", sent to the kiln page when the menu opens it.
  void StartBurning();
  // Called by the clip.
  void Ready();
  void DisableFireFX();
  void EndBurning();
  // Bar offset and percentage from Progress.
  void UpdateText();

  // Plays every particle system under root / switches their emission; a
  // missing root is ignored.
  static void EmitFXEmitters(GameObject* root);
  static void SwitchFXEmitters(GameObject* root, bool new_mode);
  // The percentage shown for a progress: ceil(p * 100) within 0..100.
  static int percentFor(float progress);

  void start() override;
  void lateUpdate() override;

private:
  int shown_percent_ = -1;
  std::string text_;
};

}  // namespace glz
