#pragma once
// GalleryScreenFader: a quad over the whole screen with its own material. It
// brings the studio up from black, goes to black when the visit ends, and
// flashes white (then black) when a photo is taken; the flash's end leaves
// the studio. Speeds are per frame.
#include "platform/core/engine.h"

namespace glz {

class Renderer;

enum class eFadeState : int32_t { none = 0, FadeIn = 1, FadeOut = 2, Flash = 3 };

class GalleryScreenFader : public Component {
  GLZ_COMPONENT(GalleryScreenFader)
public:
  static constexpr float kFadeOutStep = 0.03f;
  static constexpr float kFadeInStep = 0.2f;
  static constexpr float kFlashStep = 0.05f;

  eFadeState state = eFadeState::none;
  float fade = 0;
  float fade_dir = 0;
  Color c_start = Color::black();
  Color c_end = Color::black();
  float delay = 0;

  // From black to clear after `delay` seconds; the quad hides at the end.
  void FadeOut(float delay);
  // From clear to black after `delay` seconds; stays black.
  void FadeIn(float delay);
  // From white to black; at its end the visit is over.
  void Flash();
  void DelayedGotoCollection();

  bool shown() const;

  void awake() override;
  void update() override;

private:
  void begin(eFadeState s, const Color& from, const Color& to, float step);
  void paint(const Color& c);
  Renderer* quad_ = nullptr;
};

}  // namespace glz
