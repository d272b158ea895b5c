#pragma once
// PrintUploadProgress: the running dots of the uploading page; every 0.5 s the
// next of five dots dims while the others light, each easing toward its target.
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class PrintUploadProgress : public Component {
  GLZ_COMPONENT(PrintUploadProgress)
public:
  static constexpr float kStep = 0.5f;
  static constexpr int kCycle = 5;

  std::vector<GameObject*> Dots;
  bool running = false;
  int cycle = 0;
  float timer = 0;
  std::vector<float> alphas, alphas_target;

  void start() override;
  void update() override;
  void Show();
  // Stops and lights every dot (the page then reports a result).
  void Stop();

private:
  void apply();
};

}  // namespace glz
