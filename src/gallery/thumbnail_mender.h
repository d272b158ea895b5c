#pragma once
// ThumbnailMender: gives collection pots their pictures back. A finished pot
// is stored in the collection first and photographed in the studio after, so
// a game stopped in between (or a picture file lost) leaves a slot without
// its picture. At start, when some slot has none, the splash loads the studio
// in mending mode instead of the workshop: for each such slot the studio shows
// the pot from its record and its photo camera takes the thumbnail as the
// obligatory photo would; then the workshop loads behind the splash as usual.
//
// A record that stops the game while it is being mended is not tried again:
// "Mending Thumbnail" holds the slot in hand, and a start that finds it set
// adds that slot to "Thumbnails Not Mended" (it keeps the blank picture).
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class GalleryMenu;
class LoaderGalerii;

class ThumbnailMender : public Component {
  GLZ_COMPONENT(ThumbnailMender)
public:
  static constexpr const char* kMendingKey = "Mending Thumbnail";
  static constexpr const char* kNotMendedKey = "Thumbnails Not Mended";
  static constexpr const char* kStudioScene = "Galeria";
  static constexpr const char* kWorkshopScene = "Glazely";

  LoaderGalerii* PotLoader = nullptr;
  GalleryMenu* Menu = nullptr;

  // The slots to mend now: without a picture, and not given up on. Settles a
  // mend that a previous run did not finish.
  static std::vector<int> slotsToMend();
  // The next studio load mends these slots (the start-up splash asks).
  static void request(std::vector<int> slots);
  // From the request until the mended studio asks for the workshop.
  static bool busy();

  void start() override;

private:
  Routine mend(std::vector<int> slots);
};

}  // namespace glz
