#pragma once
// The "please wait" dialog of a long request, drawn in the game: a dim
// layer, a panel with a title and a message, and a bar that fills with the
// share of the request sent. Shown and hidden by whoever runs the request.
#include "platform/core/engine.h"

namespace glz {

class UploadProgress : public Component, public Manager<UploadProgress> {
  GLZ_COMPONENT(UploadProgress)
public:
  GameObject* Dialog = nullptr;  // shown while a request runs
  Transform* Bar = nullptr;      // its x scale goes from 0 to BarWidth
  float BarWidth = 1.0f;

  void Show();
  void Hide();
  void SetProgress(float share);  // 0..1
  bool showing() const { return Dialog && Dialog->activeSelf(); }
  float progress() const { return progress_; }

  void awake() override;

private:
  float progress_ = 0;
};

}  // namespace glz
