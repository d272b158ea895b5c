/*
 * Writes a texture scale and offset to one of a renderer's materials and remembers the pair it
 * wrote, so frames without a change leave the material alone.
 */
#include "platform/render/texture_tiling.h"

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(TextureTiling, Component) {
  t.field("property", &TextureTiling::property);
  t.field("scale", &TextureTiling::scale);
  t.field("offset", &TextureTiling::offset);
  t.field("materialIndex", &TextureTiling::materialIndex);
  t.field("useSharedMaterial", &TextureTiling::useSharedMaterial);
  t.method("Apply", &TextureTiling::apply);
}

void TextureTiling::start() { apply(); }

void TextureTiling::lateUpdate() {
  // Until a renderer and material are found, applied_ stays false and each frame tries again.
  // Changing only property or materialIndex triggers nothing here; that needs a call to apply().
  if (!applied_ || scale != appliedScale_ || offset != appliedOffset_) apply();
}

void TextureTiling::apply() {
  auto* r = getComponent<Renderer>();
  if (!r || materialIndex < 0 || size_t(materialIndex) >= r->sharedMaterials.size()) return;
  auto m = useSharedMaterial ? r->sharedMaterials[size_t(materialIndex)] : r->material(size_t(materialIndex));
  if (!m) return;
  m->setTextureScale(property, scale);
  m->setTextureOffset(property, offset);
  appliedScale_ = scale;
  appliedOffset_ = offset;
  applied_ = true;
}

}  // namespace glz
