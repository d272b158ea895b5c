// Any bytes as a picture from the data folder or the network: the collection
// thumbnail reader (PNG) and the texture reader (PNG and JPEG, the quest
// pictures) either decode a picture of the size they report or refuse it with
// a reason, never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "persistence/thumbnail.h"
#include "platform/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glz::ThumbnailImage thumbnail;
  std::string error;
  if (glz::decodePng(std::span<const std::uint8_t>(data, size), thumbnail, error)) {
    if (thumbnail.width <= 0 || thumbnail.height <= 0 ||
        thumbnail.rgba.size() != std::size_t(thumbnail.width) * std::size_t(thumbnail.height) * 4)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  glz::Image image;
  std::string why;
  if (glz::decodeImage(data, size, image, &why)) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
      std::abort();
  }
  return 0;
}
