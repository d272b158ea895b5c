// The painting half of the pot controller: paint laid into the colour bands
// under a held finger, pattern strips stamped where the pulsing marker shows,
// undo histories, the all-black test, the clay choice, and the fired look.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "decoration/kiln_look.h"
#include "decoration/materialy.h"
#include "decoration/bake_camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "pot/picker.h"
#include "controls/input/touch_input.h"

namespace glz {

namespace {

// Threshold of the all-black test, as the colour texture stores it.
constexpr float kBlackLimit = 0.05f;

int clampi(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

// One step of the paint blend on an 8-bit channel. The byte the blend rounds
// to is taken, but at least one step toward the paint: near the paint the 3 %
// step is less than half a byte and rounding alone would stop the blend some
// 6 % short of the colour.
uint8_t blendByte(uint8_t from, uint8_t to) {
  if (from == to) return from;
  const float next = float(from) + (float(to) - float(from)) * Picker::kPaintBlend;
  int b = int(std::lround(next));
  if (b == from) b = from + (to > from ? 1 : -1);
  return uint8_t(b);
}

glm::vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

template <class T>
void pushCapped(std::vector<T>& history, T&& snapshot) {
  // The oldest goes first; its storage is taken over so a long session does
  // not keep allocating.
  while (history.size() >= Picker::kHistoryLimit) history.erase(history.begin());
  history.push_back(std::move(snapshot));
}

}  // namespace

// ---------------------------------------------------------------- arithmetic
//
// The pot shows the upper height_control of the decoration from its base to
// its rim (UpdateTextures), and a generated pot's texture v is its rest
// height over its full height. So the decoration height a touch lands on
// falls by one strip for every 1 / k world units below the rim, k being the
// strips per world unit of the standing pot.

int Picker::bandAt(float t) {
  // Far off the texture (or not a number) is as far as a little beyond it.
  if (!(t > -4.0f)) t = -4.0f;
  if (t > 4.0f) t = 4.0f;
  return int(std::floor(t * float(kPotStripCount)));
}

int Picker::markerRow(float top, float y, float k) {
  return clampi(bandAt(1 - (top - y) * k / float(kPotStripCount)), 0, kMarkerHeight);
}

int Picker::paintRow(float top, float y, float k) {
  return 2 * clampi(bandAt(1 - (top - y) * k / float(kPotStripCount)), 0, kPotBandCount - 1);
}

int Picker::patternStrip(float top, float y, int height, float k) {
  // The marked rows m .. m + height - 1 lie at strips 31 - m down to 32 - m - height.
  return kPotStripCount - bandAt(1 - (top - y) * k / float(kPotStripCount)) - height;
}

float Picker::stripsPerUnit() const {
  if (PunktyKontrolne.empty() || !PunktyKontrolne.front() || !PunktyKontrolne.back()) return kStripsPerUnit;
  const float span = PunktyKontrolne.back()->position().y - PunktyKontrolne.front()->position().y;
  // A pot of (almost) no height shows (almost) no strips; the bands keep the
  // generated pot's spacing rather than dividing by nothing.
  if (!(span > 1e-4f) || !(height_control > 1e-4f)) return kStripsPerUnit;
  return float(kPotStripCount) * height_control / span;
}

float Picker::decorationHeightAt(const RaycastHit& hit) const {
  // A hit on the pot's surface itself (its first sub-mesh, not the logo
  // under the base) carries the texture coordinate drawn there.
  if (const auto* surface = dynamic_cast<const MeshCollider*>(hit.collider)) {
    const Mesh* mesh = surface->sharedMesh.get();
    if (mesh && hit.triangleIndex >= 0 && !mesh->subMeshes.empty() &&
        size_t(hit.triangleIndex) < mesh->subMeshes.front().size() / 3 && mesh->uv.size() == mesh->vertices.size()) {
      const float h = height_control;
      return 1 - h + h * hit.textureCoord.y;
    }
  }
  const float top = PunktyKontrolne.empty() || !PunktyKontrolne.back() ? 0 : PunktyKontrolne.back()->position().y;
  return 1 - (top - hit.point.y) * stripsPerUnit() / float(kPotStripCount);
}

// ------------------------------------------------------------ painting step

void Picker::MalowanieStep() {
  if (!wybrany_material || malowanie_mode == MalowanieMode::None) return;
  ClearMarker();
  if ((Input::getMouseButtonDown(0) || Input::getMouseButtonDown(1)) && malowanie_mode == MalowanieMode::Farby)
    history_button_down = true;
  Camera* cam = Camera::main();
  if (!cam || PunktyKontrolne.empty() || !PunktyKontrolne.back()) return;
  const float top = PunktyKontrolne.back()->position().y;

  float y = 0, r = 0, h = 0;
  int band = 0;  // of the last hit, as y
  for (size_t i = 0; i < Input3::touches.size(); ++i) {
    const int entry = int(i);
    const bool released = Input3::ButtonUp(entry);
    RaycastHit hit;
    if (Physics::Raycast(cam->screenPointToRay(Input3::touches[i].position), hit, kInfiniteDistance,
                         1 << kPaintLayer)) {
      const bool held = Input3::Button(entry);
      if (held || released) {
        const Vector3 p = hit.point;
        y = p.y;
        FindNearest(p);
        const float sx = najblizszy_punkt_kontrolny ? najblizszy_punkt_kontrolny->localScale().x : 1.0f;
        r = sx + std::abs(1 - sx) * (sx > 1 ? -0.4f : 0.4f);
        h = std::abs(p.x);
        band = bandAt(decorationHeightAt(hit));
        if (h < r && y < top) {
          if (malowanie_mode != MalowanieMode::Farby) {
            PasteMarker(clampi(band, 0, kMarkerHeight), wybrany_material->Height);
          } else {
            if (history_button_down) {
              UpdateHistorieMalowania();
              history_button_down = false;
            }
            PasteFarbe(2 * clampi(band, 0, kPotBandCount - 1));
          }
        }
      }
      if (released && h < r && y < top) {
        if (malowanie_mode == MalowanieMode::Wzorki) {
          const int s = kPotStripCount - band - wybrany_material->Height;
          if (podswietlonyPasek) UpdateHistorieWzorkow(s);
          PasteTexture(s);
        }
        history_button_down = false;
      }
    }
    if (released) {
      shapesChanged();
      ClearMarker();
    }
  }
}

// -------------------------------------------------------------------- paint

void Picker::PasteFarbe(int pos_y) {
  if (!TeksturaKolorow || znaczek_data.empty()) return;
  Texture2D& tex = *TeksturaKolorow;
  const Color paint = znaczek_data.front();
  const Color32 to = Color32::from(paint);
  const int columns = std::min(kColorTextureWidth, tex.width());
  uint8_t* px = tex.data();
  for (int row = pos_y; row <= pos_y + 1; ++row) {
    if (row < 0 || row >= tex.height()) continue;
    uint8_t* line = px + size_t(row) * size_t(tex.width()) * 4;
    const uint8_t blended[4] = {blendByte(line[0], to.r), blendByte(line[1], to.g), blendByte(line[2], to.b),
                                blendByte(line[3], to.a)};
    for (int x = 0; x < columns; ++x) std::copy(blended, blended + 4, line + size_t(x) * 4);
  }
  tex.apply(false);
  requestBake();

  for (int i = 0; i < usedColorsNo && size_t(i) < usedColors.size(); ++i)
    if (usedColors[size_t(i)] == paint) return;
  if (usedColorsNo < 3) {
    if (usedColors.size() < 3) usedColors.resize(3);
    usedColors[size_t(usedColorsNo)] = paint;
    ++usedColorsNo;
  }
  used3DifferentColors = usedColorsNo == 3;
}

void Picker::UpdateHistorieMalowania() {
  if (!save || !TeksturaKolorow) return;
  std::vector<glm::vec4> snapshot;
  if (save->historia_farby.size() >= kHistoryLimit) snapshot = std::move(save->historia_farby.front());
  const Texture2D& tex = *TeksturaKolorow;
  snapshot.resize(size_t(tex.width()) * size_t(tex.height()));
  size_t k = 0;
  for (int yy = 0; yy < tex.height(); ++yy)
    for (int x = 0; x < tex.width(); ++x) snapshot[k++] = toVec(tex.getPixel(x, yy));
  pushCapped(save->historia_farby, std::move(snapshot));
  save->history_updated = false;
}

void Picker::UndoFarbe() {
  if (!save || save->historia_farby.empty()) return;
  const std::vector<glm::vec4>& snapshot = save->historia_farby.back();
  if (TeksturaKolorow) {
    Texture2D& tex = *TeksturaKolorow;
    if (snapshot.size() == size_t(tex.width()) * size_t(tex.height())) {
      std::vector<Color> pixels(snapshot.size());
      for (size_t i = 0; i < snapshot.size(); ++i) pixels[i] = toColor(snapshot[i]);
      tex.setPixels(pixels);
      tex.apply(false);
    } else {
      // A stored pot's history from another texture size: the bands stay as they are.
      Log::error("Picker: a paint undo step of " + std::to_string(snapshot.size()) +
                 " pixels does not fit the colour texture; skipped");
    }
  }
  save->historia_farby.pop_back();
  requestBake();
  shapesChanged();
}

// ----------------------------------------------------------------- patterns

void Picker::PasteMarker(int pos_y, int height) {
  if (!TeksturaMarkera) return;
  Texture2D& tex = *TeksturaMarkera;
  // 0.5 .. 1 .. 0.5 once a second.
  const float phase = Time::time() - std::floor(Time::time());
  const float b = 0.5f + (phase < 0.5f ? phase : 1 - phase);
  const Color32 c = Color32::from({b, b, b, b});
  const int end = clampi(pos_y + (height != 0 ? height : 1), 0, kMarkerHeight);
  const int columns = std::min(kColorTextureWidth, tex.width());
  podswietlonyPasek = false;
  for (int row = std::max(0, pos_y); row < end && row < tex.height(); ++row) {
    podswietlonyPasek = true;
    uint8_t* line = tex.data() + size_t(row) * size_t(tex.width()) * 4;
    for (int x = 0; x < columns; ++x) {
      line[x * 4] = c.r;
      line[x * 4 + 1] = c.g;
      line[x * 4 + 2] = c.b;
      line[x * 4 + 3] = c.a;
    }
  }
  tex.apply(false);
}

void Picker::PasteTexture(int pos_y) {
  if (!wybrany_material || !Znaczek) return;
  const int height = std::max(1, wybrany_material->Height);
  for (int i = 0; i < height; ++i) PasteTexturePasek(pos_y + i, i);
  requestBake();
}

void Picker::UpdateHistorieWzorkow(int id_paska) {
  if (!Znaczek || !save || !wybrany_material) return;
  std::vector<PasekWzorkow> snapshot = save->save_wzorkow;
  pushCapped(save->historia_wzorkow, std::move(snapshot));
  if (save->save_wzorkow.size() < size_t(kPotStripCount))
    save->save_wzorkow.resize(size_t(kPotStripCount), PasekWzorkow{-1, 0});
  // Only the rows that land on a strip are recorded, as only they are shown:
  // piling the rows past the base onto strip 31 would store a row the player
  // never saw there.
  const int height = std::max(1, wybrany_material->Height);
  for (int i = 0; i < height; ++i) {
    const int strip = id_paska + i;
    if (strip < 0 || strip >= kPotStripCount) continue;
    save->save_wzorkow[size_t(strip)] = {wybrany_material->id, i};
  }
  // What the record holds now is in this game's strip layout (a loaded old
  // record was brought to it; a new one starts without strips), so undo
  // replays its snapshots where they were stamped.
  save->version = kPotRecordVersion;
  save->history_updated = false;
}

void Picker::UndoWzorek() {
  if (save && !save->historia_wzorkow.empty()) {
    Materialy* selected = wybrany_material;
    const std::vector<PasekWzorkow> snapshot = std::move(save->historia_wzorkow.back());
    save->historia_wzorkow.pop_back();
    if (save->save_wzorkow.size() < size_t(kPotStripCount))
      save->save_wzorkow.resize(size_t(kPotStripCount), PasekWzorkow{-1, 0});
    for (size_t p = 0; p < snapshot.size() && p < size_t(kPotStripCount); ++p) {
      save->save_wzorkow[p] = snapshot[p];
      MakeSaveWzorek(int(p), snapshot[p].material_id, snapshot[p].pasek_y);
    }
    SetZnaczek(selected, false);
    requestBake();
  }
  shapesChanged();
}

// ---------------------------------------------------------------- all black

bool Picker::isWholeBlack() {
  if (!TeksturaKolorow || PunktyKontrolne.empty() || !PunktyKontrolne.front() || !PunktyKontrolne.back())
    return false;
  const float top = PunktyKontrolne.back()->position().y;
  const float base = PunktyKontrolne.front()->position().y;
  // The rows the pot's height shows, counted from the rim down, with the
  // spacing the painting step lays them at. (Counted as single pixels they
  // would cover only the top few rows of the pot.)
  const Texture2D& tex = *TeksturaKolorow;
  const int rows = clampi(int((top - base) * stripsPerUnit() * 2.0f + 1e-3f), 0, tex.height());
  const int columns = std::min(kColorTextureWidth, tex.width());
  const uint8_t limit = Color32::from({kBlackLimit, 0, 0, 1}).r;
  for (int row = tex.height() - rows; row < tex.height(); ++row) {
    const uint8_t* line = tex.data() + size_t(row) * size_t(tex.width()) * 4;
    for (int x = 0; x < columns; ++x) {
      const uint8_t* p = line + size_t(x) * 4;
      if (p[0] != p[1] || p[1] != p[2] || p[0] > limit) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- selection

void Picker::onSelectorButton(Materialy* selection) {
  if (tool_mode == ToolMode::Gniecenie) SetGlinka(selection);
  else if (tool_mode == ToolMode::Malowanie) SetZnaczek(selection, true);
}

void Picker::SetGlinka(Materialy* clay) {
  if (!clay) return;
  if (save) save->glinka_id = clay->id;
  wybrana_glina = clay;
  Wypal(false);
  requestBake();
}

// -------------------------------------------------------------------- firing

void Picker::LosujBumpa() {
  if (!save) return;
  save->bump_id = drawBumpVariant(wybrana_glina ? wybrana_glina : DefaultGlina());
}

void Picker::Wypal(bool mode) {
  wypalony = mode;
  Materialy* clay = wybrana_glina ? wybrana_glina : DefaultGlina();
  PotLook look;
  look.surface = materialOf(MeshZFreezowany, 0);
  look.glina = glinaMaterial();
  if (BakeCamera::instance) look.baked = BakeCamera::instance->getBakedTexture();
  look.unfiredBump = ModelowanieBump;
  look.defaultSpecular = default_specular_color;
  look.defaultShininess = default_specular_shines;
  if (!mode) {
    if (clay) showUnfired(look, *clay);
    return;
  }
  if (clay) showFired(look, *clay, save ? save->bump_id : 0);
  UpdateTextures();
  requestBake();
}

}  // namespace glz
