#pragma once
// StudioHint: the studio's "drag to turn, pinch to zoom" plate. Once the
// player has turned the pot or zoomed, it has done its job: it fades out
// over FadeSeconds and stays hidden, so it never covers a pot seen close up.
// Its plate's material follows the page's fade as every page quad does; the
// hint scales what the page fade left each frame (after it), and its captions
// fade through their colour. Fully faded, nothing of it is drawn, and it
// keeps its place (the framing of the pot does not jump).
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class GalleryCameraControl;
class Renderer;
class TextMesh;

class StudioHint : public Component {
  GLZ_COMPONENT(StudioHint)
public:
  GalleryCameraControl* Rig = nullptr;
  Transform* Hint = nullptr;  // the plate, with its captions
  float FadeSeconds = 0.6f;

  // 1 while shown, 0 once faded out.
  float opacity() const { return opacity_; }

  void awake() override;
  void lateUpdate() override;

private:
  struct Caption {
    TextMesh* text = nullptr;
    float alpha = 1;
  };
  std::vector<Renderer*> plates_;
  std::vector<Caption> captions_;
  float opacity_ = 1;
};

}  // namespace glz
