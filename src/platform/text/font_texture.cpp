// The atlas as a renderer texture; without the renderer there is none.
#include "platform/text/font.h"

#ifdef GLZ_HAVE_RENDER
#include "platform/render/texture.h"
#endif

namespace glz {

std::shared_ptr<Texture2D> Font::texture() {
#ifdef GLZ_HAVE_RENDER
  if (!texture_ || texture_->width() != atlas_.width || texture_->height() != atlas_.height) {
    texture_ = std::make_shared<Texture2D>(atlas_.width, atlas_.height, TextureFormat::RGBA32, false);
    texture_->name = name_ + " atlas";
    texture_->setWrapMode(TextureWrapMode::Clamp);
    textureVersion_ = 0;
  }
  if (textureVersion_ != atlasVersion_) {
    // Rows go in as the atlas keeps them (see CharacterInfo::uv).
    uint8_t* out = texture_->data();
    const size_t n = atlas_.alpha.size();
    for (size_t i = 0; i < n; ++i) {
      out[i * 4 + 0] = 255;
      out[i * 4 + 1] = 255;
      out[i * 4 + 2] = 255;
      out[i * 4 + 3] = atlas_.alpha[i];
    }
    texture_->apply(false);
    textureVersion_ = atlasVersion_;
  }
  return texture_;
#else
  return nullptr;
#endif
}

}  // namespace glz
