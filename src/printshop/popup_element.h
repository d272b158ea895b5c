#pragma once
// PopupElement: a print shop page element that fades in on "Show" and out on
// "Hide" (then it is switched off), along the print shop menu's ButtonEasing.
// Starts hidden. A renderer on an object named "flashicon print" keeps its
// own colour (the press highlight).
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Renderer;

class PopupElement : public Component {
  GLZ_COMPONENT(PopupElement)
public:
  Color color_org = Color::white();
  Vector3 scale_org{1};
  bool showing = false;
  bool hiding = false;
  float timer = 0;

  void awake() override;
  void start() override;
  void update() override;
  void Show();
  void Hide();
  void Move(Vector3 position);
  void setAlpha(float a);

private:
  void collect();
  std::vector<Renderer*> renderers;
  std::vector<Color> colours_;  // each renderer's own colour, alpha scaled by setAlpha
  bool collected_ = false;
};

}  // namespace glz
