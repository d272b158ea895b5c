#pragma once
// Materialy: one catalogue item — a clay, a paint, a pattern stamp or a handle
// shape — on its own scene object. Pot records name items only by `id`, so ids
// are stable for ever. Every picture is a name under the "_brushes/" folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/catalogue_category.h"
#include "platform/core/engine.h"

namespace glz {

class Materialy_Ornament;

// Resource folder of every catalogue picture.
inline constexpr std::string_view kBrushesFolder = "_brushes/";

// Catalogue ids the game relies on.
inline constexpr int kDefaultGlinaId = 11;       // the clay of a new pot
inline constexpr int kEmptyPatternId = 200;      // paints a strip empty
inline constexpr int kPlainOrnamentId = 1000;    // the plain body (no handle); shapes count up from here
inline constexpr int kEggOrnamentId = 1005;      // the egg-shaped body

// One strip of the pot is 16 picture pixels high; the band around the pot is
// 512 picture pixels wide.
inline constexpr int kStripPixels = 16;
inline constexpr int kBandPixels = 512;

struct StripGeometry {
  float TilingX = 1;
  int Height = 1;
};

// The strip geometry a pattern picture of w × h pixels gives. command 0 is
// UpdateSize (keeps `height`, spreads the picture's strips over it); 1..8 are
// UpdateSize1..8 (the pattern covers that many strips). Empty when the picture
// holds no whole strip, when `height` is below 1 (command 0), or for an
// unknown command.
std::optional<StripGeometry> computeStripGeometry(int w, int h, int command, int height);

class Materialy : public Component {
  GLZ_COMPONENT(Materialy)
public:
  std::string IkonaSklepowaName;              // icon in selectors and the shop
  std::string TeksturaName;                   // unfired clay, paint swatch or pattern picture
  std::vector<std::string> TeksturaBurnedName;  // clay: fired surface, one per variant
  std::vector<std::string> TeksturaBump;      // clay: bump map of each fired variant
  Color Specular;                             // clay: specular colour of the glaze
  float Shines = 0;                           // clay: shininess of the glaze
  int Cena = 0;                               // price in coins; 0 = free starter, always owned
  int id = 0;                                 // unique across the catalogue
  bool Kupiony = false;                       // run time: owned (set by the inventory)
  bool Farba = false;                         // a paint: its picture's first pixel is the colour
  ShopCategory Kategoria = ShopCategory::None;  // set again by the inventory at start
  float TilingX = 1;                          // pattern: repeats of the picture around the pot
  int Height = 1;                             // pattern: strips (of 32) the pattern covers

  // "_brushes/" + the name; empty for an empty name.
  static std::string brushPath(std::string_view name);
  std::string iconPath() const { return brushPath(IkonaSklepowaName); }
  std::string texturePath() const { return brushPath(TeksturaName); }
  // Fired surface and bump map of variant k, clamped to the variants there
  // are; empty when the clay has none.
  std::string burnedPath(int k) const;
  std::string bumpPath(int k) const;

  bool isClay() const { return Kategoria == ShopCategory::Glinki; }
  bool isPaint() const { return Farba; }
  bool isOrnament() const { return Kategoria == ShopCategory::Ornaments; }
  bool isPattern() const { return isPatternFamily(Kategoria) || Kategoria == ShopCategory::All; }

  // The pot shape asset on a handle shape's object; null for other items.
  Materialy_Ornament* ornament() const;

  // Editor commands: strip geometry from the pattern picture. Nothing changes
  // when the picture cannot be loaded.
  void UpdateSize();
  void UpdateSize1();
  void UpdateSize2();
  void UpdateSize3();
  void UpdateSize4();
  void UpdateSize5();
  void UpdateSize6();
  void UpdateSize7();
  void UpdateSize8();
  // The same with a known picture size (the commands above read it from the picture).
  bool applyStripGeometry(int w, int h, int command);

private:
  void updateSizeFromPicture(int command);
};

}  // namespace glz
