#pragma once
// HintPlate: the soft dark backing behind a hint or a label that stands over
// the room (white text alone is lost on a window or a pale jar). It sits on a
// nine-slice panel (BorderedGUI) and keeps that panel fitted round Caption's
// drawn glyphs, Padding wider on every side, as the text changes with the
// language or wraps to more lines; with no text it draws nothing. It shares
// its caption's page, so the page's fade (and a hint's own fade, which scales
// the panel's material) take both together.
#include "platform/core/engine.h"

namespace glz {

class BorderedGUI;
class TextMesh;

class HintPlate : public Component {
  GLZ_COMPONENT(HintPlate)
public:
  TextMesh* Caption = nullptr;
  Vector2 Padding{0.12f, 0.07f};  // local units of the plate

  // Fits the panel to the caption now; true when it changed.
  bool Fit();

  void start() override;
  void lateUpdate() override;

private:
  BorderedGUI* panel_ = nullptr;
  Vector2 size_{-1, -1}, centre_{0, 0};
};

}  // namespace glz
