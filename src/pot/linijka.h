#pragma once
// Linijka: the ruler of the print shop. It shows the pot's printable height
// as a line that grows up beside the pot and a label plate in centimetres and
// inches, faded in over its backdrop.
#include <string>

#include "platform/core/engine.h"

namespace glz {

class LineRenderer;
class Renderer;
class TextMesh;

class Linijka : public Component {
  GLZ_COMPONENT(Linijka)
public:
  static constexpr float kCmPerInch = 0.39370078f;  // inches per centimetre

  GameObject* Cien = nullptr;          // backdrop; its "_Color" alpha fades
  TextMesh* Text = nullptr;            // the size label
  LineRenderer* LineH = nullptr;       // vertical measuring line
  LineRenderer* LineV = nullptr;       // marker at the measured height
  GameObject* Tabliczka = nullptr;     // label plate, faces the camera
  Renderer* TabliczkaRenderer = nullptr;
  float model_height = 0;
  float height = 0;
  float height_target = 0;
  float base_height = 0;    // centimetres at size factor 1
  float height_text_set = 1;
  float cien_val = 0;
  float cien_val_target = 0;
  float cien_alpha = 1;

  // The label for v centimetres: "8 cm / 3 \"" for 8.25.
  static std::string Label(float v);

  void start() override;
  void update() override;

  // Message "Show" with the pot's height control (0..1).
  void Show(float new_height);
  // The print size factor (0.5, 1 or 1.5).
  void ChangeHeight(float new_height);
  // The label shows the model's measured height at the current size (the
  // exported model's, so ruler and print agree).
  void SetLabelCm(float cm);

private:
  void refreshLabel();
  void applyFade(float a);
};

}  // namespace glz
