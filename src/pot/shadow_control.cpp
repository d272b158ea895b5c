#include "pot/shadow_control.h"

#include <fmt/format.h>

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(ShadowControl, Component) {
  t.field("ShadowNachylenie", &ShadowControl::ShadowNachylenie);
  t.field("ShadowOffset", &ShadowControl::ShadowOffset);
  t.method("SetScale", &ShadowControl::SetScale);
}

void ShadowControl::SetScale(float scale) {
  const float denom = ShadowNachylenie * scale + ShadowOffset;
  Renderer* r = getComponent<Renderer>();
  auto m = r ? r->material(0) : nullptr;
  if (!m) return;
  // A base of no width (or a negative one) has no shadow picture size.
  if (!(denom > 0)) {
    Log::warning(fmt::format("ShadowControl: no shadow size for a base scale of {}", scale));
    return;
  }
  // Shrunk about its centre, the picture must not repeat around itself.
  if (auto tex = m->mainTexture()) tex->setWrapMode(TextureWrapMode::Clamp);
  const float t = 4.0f / denom;
  m->setMainTextureScale({t, t});
  m->setMainTextureOffset({-(t - 1) * 0.5f, -(t - 1) * 0.5f});
}

}  // namespace glz
