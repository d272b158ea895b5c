#pragma once
// BakeCamera: renders the composed decoration (clay, colour bands, pattern
// strips) once into one render texture, which the pot's material samples.
// The decoration is drawn only when something changed, never every frame.
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "decoration/bake_port.h"

namespace glz {

class BakeCamera : public Component, public Manager<BakeCamera>, public BakePort {
  GLZ_COMPONENT(BakeCamera)
public:
  BakeCamera();

  // Scene field: the camera that sees the decoration layout; disabled, it
  // draws only when asked (switched off at start if the scene left it on).
  Camera* BakeCam = nullptr;

  // Raised by nobody in the game; listeners re-read the baked texture.
  static inline Signal<> onTextureBaked;

  // Render BakeCam into its target now.
  void Bake() override;
  void ForceRender();
  // BakeCam's target: one object for the whole scene, so materials holding it
  // see every new bake. Null without a camera or target. Inline, so the pot
  // controller reads it without linking this library.
  std::shared_ptr<RenderTexture> getBakedTexture() const { return BakeCam ? BakeCam->targetTexture : nullptr; }
  // Destroys the bake camera's object.
  void KillMe();

  // Renders done so far (a cheap way to see that baking is on demand).
  int bakeCount() const { return bake_count_; }

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

private:
  void keepCameraOff();
  int screen_width = 0;
  int bake_count_ = 0;
};

}  // namespace glz
