/*
 * Builds the resource paths of an item's pictures and works out how a pattern picture wraps around
 * the pot. An UpdateSize command loads the picture's size through pictureSize, hands it to
 * computeStripGeometry and stores the resulting TilingX and Height on the item. When any step
 * yields nothing, a warning is logged and both fields keep their values.
 */
#include "decoration/materialy.h"

#include <algorithm>
#include <cmath>

#include "decoration/catalogue.h"
#include "decoration/materialy_ornament.h"

namespace glz {

GLZ_REGISTER(Materialy, Component) {
  t.field("IkonaSklepowaName", &Materialy::IkonaSklepowaName);
  t.field("TeksturaName", &Materialy::TeksturaName);
  t.field("TeksturaBurnedName", &Materialy::TeksturaBurnedName);
  t.field("TeksturaBump", &Materialy::TeksturaBump);
  t.field("Specular", &Materialy::Specular);
  t.field("Shines", &Materialy::Shines);
  t.field("Cena", &Materialy::Cena);
  t.field("id", &Materialy::id);
  t.field("Kupiony", &Materialy::Kupiony);
  t.field("Farba", &Materialy::Farba);
  t.field("Kategoria", &Materialy::Kategoria);
  t.field("TilingX", &Materialy::TilingX);
  t.field("Height", &Materialy::Height);
  t.method("UpdateSize", &Materialy::UpdateSize);
  t.method("UpdateSize1", &Materialy::UpdateSize1);
  t.method("UpdateSize2", &Materialy::UpdateSize2);
  t.method("UpdateSize3", &Materialy::UpdateSize3);
  t.method("UpdateSize4", &Materialy::UpdateSize4);
  t.method("UpdateSize5", &Materialy::UpdateSize5);
  t.method("UpdateSize6", &Materialy::UpdateSize6);
  t.method("UpdateSize7", &Materialy::UpdateSize7);
  t.method("UpdateSize8", &Materialy::UpdateSize8);
}

namespace {

// Halves go to the even neighbour, whatever the floating-point mode.
float roundHalfEven(float x) {
  const float lower = std::floor(x);
  const float frac = x - lower;
  if (frac > 0.5f) return lower + 1;
  if (frac < 0.5f) return lower;
  // Examples: 2.5 has the even floor 2 and stays there, 3.5 goes up to 4, and 0.5 becomes 0, which
  // computeStripGeometry then refuses.
  return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

}  // namespace

std::optional<StripGeometry> computeStripGeometry(int w, int h, int command, int height) {
  if (w <= 0 || h <= 0 || command < 0 || command > 8) return std::nullopt;
  // How many picture widths fit around the band: 2 for a picture 256 wide, 0.5 for one 1024 wide.
  const float t = float(kBandPixels) / float(w);
  // Whole strips in the picture; a remainder is dropped, so a height of 40 gives 2.
  const int a = int(std::floor(float(h) * (1.0f / float(kStripPixels))));
  // A picture lower than one strip would give a pattern tiled zero times.
  if (a < 1) return std::nullopt;

  StripGeometry g;
  if (command == 0) {
    // Also keeps the division below from dividing by zero.
    if (height < 1) return std::nullopt;
    g.Height = height;
    // Example: a 256 x 64 picture has t = 2 and a = 4; spread over a height of 2 it repeats 4
    // times.
    g.TilingX = roundHalfEven(t * float(a) / float(height));
  } else {
    const int n = command;
    float q = 0;
    switch (n) {
      case 1: q = float(a); break;
      case 2:
      // Integer division, unlike the other cases: 5 strips with command 2 give 2, while command 3
      // gives 1.67. Fewer strips than n give 0 and end in the refusal below.
      case 4: q = float(a / n); break;
      case 8: q = float(a) * 0.125f; break;
      default: q = float(a) / float(n); break;
    }
    g.Height = n;
    g.TilingX = roundHalfEven(t * q);
  }
  // Catches tilings rounded down to zero, such as a 512 x 64 picture with command 8: 1 * 0.5
  // rounds to 0.
  if (!(g.TilingX >= 1)) return std::nullopt;
  return g;
}

std::string Materialy::brushPath(std::string_view name) {
  // Without this an unnamed picture would yield the bare folder, and callers could not test the
  // path for emptiness.
  if (name.empty()) return {};
  std::string path(kBrushesFolder);
  path += name;
  return path;
}

std::string Materialy::burnedPath(int k) const {
  // Must come before the clamp, whose upper bound would be -1 for an empty list.
  if (TeksturaBurnedName.empty()) return {};
  return brushPath(TeksturaBurnedName[size_t(std::clamp(k, 0, int(TeksturaBurnedName.size()) - 1))]);
}

std::string Materialy::bumpPath(int k) const {
  if (TeksturaBump.empty()) return {};
  return brushPath(TeksturaBump[size_t(std::clamp(k, 0, int(TeksturaBump.size()) - 1))]);
}

Materialy_Ornament* Materialy::ornament() const { return getComponent<Materialy_Ornament>(); }

// Sets both fields or neither. Commands 1 to 8 overwrite Height, so a later command 0 spreads the
// picture over that new value.
bool Materialy::applyStripGeometry(int w, int h, int command) {
  auto g = computeStripGeometry(w, h, command, Height);
  if (!g) return false;
  TilingX = g->TilingX;
  Height = g->Height;
  return true;
}

void Materialy::updateSizeFromPicture(int command) {
  const std::string path = texturePath();
  auto size = pictureSize(path);
  if (!size) {
    Log::warning("Materialy " + std::to_string(id) + ": no picture '" + path + "' to size the pattern from");
    return;
  }
  if (!applyStripGeometry(size->first, size->second, command))
    Log::warning("Materialy " + std::to_string(id) + ": picture '" + path + "' (" + std::to_string(size->first) +
                 " x " + std::to_string(size->second) + ") gives no strip geometry; left as it was");
}

// Wrappers without parameters, so that each command can be registered as a method under its own
// name.
void Materialy::UpdateSize() { updateSizeFromPicture(0); }
void Materialy::UpdateSize1() { updateSizeFromPicture(1); }
void Materialy::UpdateSize2() { updateSizeFromPicture(2); }
void Materialy::UpdateSize3() { updateSizeFromPicture(3); }
void Materialy::UpdateSize4() { updateSizeFromPicture(4); }
void Materialy::UpdateSize5() { updateSizeFromPicture(5); }
void Materialy::UpdateSize6() { updateSizeFromPicture(6); }
void Materialy::UpdateSize7() { updateSizeFromPicture(7); }
void Materialy::UpdateSize8() { updateSizeFromPicture(8); }

}  // namespace glz
