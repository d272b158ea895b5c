// The module table. Modules run in this order; each writes its own files.
#include "assetgen.h"

namespace glz::assetgen {

// These forward declarations stand in for a header: each must match its definition's name,
// namespace and parameter type, and the definition must sit outside any anonymous namespace, or
// the link fails.
void runPotShapes(Context&);
void runWheelRoom(Context&);
void runClayTextures(Context&);
void runRoomTextures(Context&);
void runCatalogueArt(Context&);
// Queues 8 clays x 3 firings x 2 maps = 48 PNGs plus the bar and the flame, 50 in all. Its
// optional preview sheet reads those images back from the context, so it is built after they are
// written.
void runGlazeTextures(Context&);
void runUiArt(Context&);
void runShopArt(Context&);
void runThemeArt(Context&);
void runSounds(Context&);
void runPhotoThemes(Context&);
void runAuctionSounds(Context&);
void runAuctionHallArt(Context&);
void runWorkshopSounds(Context&);
// Renders its three pieces on separate threads but collects them in list order, so the write order
// stays fixed.
void runMusic(Context&);
void runToolkitArt(Context&);
void runPrintArt(Context&);

// The table is built on the first call, and later calls return the same vector.
const std::vector<Module>& modules() {
  // Row order counts, not declaration order: runPotShapes is declared first but stands fourth
  // here. A function declared above without a row is not reached through this table.
  static const std::vector<Module> table = {
      {"clay_textures", "wet clay colour, bump and normal maps", runClayTextures},
      {"glaze_textures", "fired glaze surfaces and relief maps of every clay; kiln progress bar and flame", runGlazeTextures},
      {"room_textures", "wood, wheel head, floor, wall and shadow textures", runRoomTextures},
      {"pot_shapes", "skinned pot shape meshes (plain, handles, egg body)", runPotShapes},
      {"wheel_room", "wheel head, wheel body, room and shadow quad meshes", runWheelRoom},
      {"ui_art", "interface skins, highlights, icons, loading spinner and the splash", runUiArt},
      {"catalogue_art", "catalogue pictures: clays, paints, patterns, handle shape and category icons", runCatalogueArt},
      {"shop_art", "shop board, sign, shelf, glow, price tag, coin, Buy button and text entry pill", runShopArt},
      {"theme_art", "room theme backgrounds (workshop, kiln in the forest, studio, shelf, auction, photo) and wheel heads", runThemeArt},
      {"photo_themes", "photo studio backgrounds: seven sets of main wall, companion wall and floor", runPhotoThemes},
      {"music", "the room's music loops (workshop, kiln, auction), 44.1 kHz stereo Ogg Vorbis", runMusic},
      {"sounds", "the kiln, photo, auction, coin and mail one-shot sounds, as WAV", runSounds},
      {"auction_sounds", "the auction hall's gavel knock and the crowd's applause, as WAV", runAuctionSounds},
      {"auction_hall_art", "the auction hall's people: bidders with paddle arms, the auctioneer and his gavel arm", runAuctionHallArt},
      {"workshop_sounds", "taps, the wheel's hum and whirr, wet clay, brush, stamp and the sale, as WAV", runWorkshopSounds},
      {"print_art", "the logos on the base of a 3D print: small, medium, large and the egg body", runPrintArt},
      {"toolkit_art", "sprite sheets of a butterfly and the kiln hearth's flames, a smoke band, the studio guide's hand", runToolkitArt},
  };
  // The reference stays valid until program exit, as the vector is static and const.
  return table;
}

}  // namespace glz::assetgen
