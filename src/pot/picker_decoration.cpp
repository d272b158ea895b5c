// The decoration surfaces of the pot as loading and resetting need them: the
// colour texture's bands, the pattern strips, the marker and the clay look.
// Laying paint and stamping patterns under the finger (the painting step),
// the undo histories and the fired look are in decoration/picker_painting.cpp.
#include <algorithm>

#include "decoration/colour_bands.h"
#include "decoration/materialy.h"
#include "platform/render/material.h"
#include "pot/materialy_ornament.h"
#include "pot/picker.h"
#include "pot/potter_wheel.h"

namespace glz {

void Picker::SetBandColor(int band, const Color& color) {
  if (TeksturaKolorow) setBandColor(*TeksturaKolorow, band, color);
}

void Picker::ApplyColorTexture() {
  if (TeksturaKolorow) TeksturaKolorow->apply(false);
}

void Picker::FillTexture(Texture2D& texture, const Color& color) { fillColourTexture(texture, color); }

void Picker::ClearDecoration() {
  for (Renderer* strip : Stripes) {
    if (Material* m = materialOf(strip, 0)) m->setMainTexture(nullptr);
    // A material without a picture draws its shader's white: an empty strip
    // is not drawn at all, so the clay and the bands show through it.
    if (strip) strip->setEnabled(false);
  }
  if (TeksturaKolorow) FillTexture(*TeksturaKolorow, ClearColor);
}

void Picker::resetStrips() {
  if (!save) return;
  save->save_wzorkow.assign(size_t(kPotStripCount), PasekWzorkow{-1, 0});
}

void Picker::ClearMarker() {
  if (!TeksturaMarkera) return;
  if (empty_marker.size() != size_t(TeksturaMarkera->width()) * size_t(TeksturaMarkera->height()))
    empty_marker.assign(size_t(TeksturaMarkera->width()) * size_t(TeksturaMarkera->height()), Color::clear());
  TeksturaMarkera->setPixels(empty_marker);
  TeksturaMarkera->apply(false);
  podswietlonyPasek = false;
}

void Picker::SetZnaczek(Materialy* item, bool) {
  if (!item) {
    wybrany_material = nullptr;
    return;
  }
  if (item->isOrnament()) {
    // A handle shape is put on by the wheel's swap, while the pot is out of view.
    new_ornament = item->ornament();
    if (save) save->ornament_id = item->id;
    if (PotterWheel::instance) PotterWheel::instance->PodmienDzbanekOrnament();
    else ChangeMesh();
    return;
  }
  wybrany_material = item;
  Znaczek = picture(item->texturePath());
  if (item->isPaint() && Znaczek) znaczek_data = Znaczek->getPixels();
}

void Picker::PasteTexturePasek(int pos_y, int pasek_y) {
  if (pos_y < 0 || pos_y >= kPotStripCount || size_t(pos_y) >= Stripes.size()) return;
  if (!wybrany_material || !Znaczek) return;
  Material* m = materialOf(Stripes[size_t(pos_y)], 0);
  if (!m) return;
  const float h = float(std::max(1, wybrany_material->Height));
  m->setMainTexture(Znaczek);
  Stripes[size_t(pos_y)]->setEnabled(true);
  m->setMainTextureOffset({0, 1 - float(pasek_y) / h});
  m->setMainTextureScale({wybrany_material->TilingX, -1 / h});
}

void Picker::MakeSaveWzorek(int pozycja_y, int material_id, int pasek_y) {
  Materialy* item = findItem(material_id == -1 ? kEmptyPatternId : material_id);
  if (!item) return;  // a pattern the catalogue no longer has leaves the strip alone
  SetZnaczek(item, false);
  if (!Znaczek || item->isOrnament()) return;
  const int version = save ? save->version : kPotRecordVersion;
  // Older records sit one strip further from the rim and count rows from the
  // other end of the picture.
  if (const auto place = placeStrip(version, pozycja_y, pasek_y, std::max(1, item->Height)))
    PasteTexturePasek(place->strip, place->row);
}

}  // namespace glz
