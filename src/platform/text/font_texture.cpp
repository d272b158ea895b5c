// The drawing side of a font: its atlas as a texture and the material that
// text meshes of the font share.
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/text/font.h"

namespace glz {

std::shared_ptr<Texture2D> Font::texture() {
  if (!texture_) {
    texture_ = std::make_shared<Texture2D>(atlas_.width, atlas_.height, TextureFormat::RGBA32, false);
    texture_->name = name_ + " atlas";
    texture_->setWrapMode(TextureWrapMode::Clamp);
    textureVersion_ = 0;
  }
  if (textureVersion_ == atlasVersion_) return texture_;
  // The same texture object grows with the atlas, so materials keep it.
  if (texture_->width() != atlas_.width || texture_->height() != atlas_.height) {
    texture_->resize(atlas_.width, atlas_.height);
    dirtyFrom_ = 0;
    dirtyTo_ = atlas_.height;
  }
  if (textureVersion_ == 0) {
    dirtyFrom_ = 0;
    dirtyTo_ = atlas_.height;
  }
  // Rows go in as the atlas keeps them (see CharacterInfo::uv): white, with
  // the coverage as alpha. Only the rows written since the last call.
  uint8_t* out = texture_->data();
  const size_t w = size_t(atlas_.width);
  for (size_t row = size_t(dirtyFrom_); row < size_t(dirtyTo_); ++row) {
    const uint8_t* src = &atlas_.alpha[row * w];
    uint8_t* dst = out + row * w * 4;
    for (size_t x = 0; x < w; ++x) {
      dst[x * 4 + 0] = 255;
      dst[x * 4 + 1] = 255;
      dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  texture_->apply(false);
  textureVersion_ = atlasVersion_;
  dirtyFrom_ = atlas_.height;
  dirtyTo_ = 0;
  return texture_;
}

std::shared_ptr<Material> Font::material() {
  if (!material_) {
    material_ = std::make_shared<Material>("GUI/Text");
    material_->name = name_;
  }
  material_->setMainTexture(texture());
  return material_;
}

}  // namespace glz
