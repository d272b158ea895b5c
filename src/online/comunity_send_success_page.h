#pragma once
// The result page of a community upload: the thank-you text and the link to
// the portal's newest pots after success, the failure text otherwise.
#include "platform/core/engine.h"

namespace glz {

class ComunitySendSuccessPage : public Component {
  GLZ_COMPONENT(ComunitySendSuccessPage)
public:
  GameObject* OkText = nullptr;
  GameObject* FailedText = nullptr;
  GameObject* GoToButton = nullptr;

  void OnComunitySendSuccessEvent();
  void OnComunitySendErrorEvent();

  void onEnable() override;
  void onDisable() override;

private:
  int success_ = 0;
  int error_ = 0;
};

}  // namespace glz
