// The painting half of the pot controller: the painting step under the
// fingers, undo, the all-black test, the clay choice and the fired look. The
// strokes themselves are the PaintingTool's; the model they change is shown
// here afterwards.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "decoration/colour_bands.h"
#include "decoration/kiln_look.h"
#include "decoration/materialy.h"
#include "decoration/materialy_ornament.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "pot/picker.h"
#include "pot/potter_wheel.h"
#include "controls/input/touch_input.h"
#include "controls/sound_cues.h"

namespace glz {

namespace {

// Threshold of the all-black test, as the colour texture stores it.
constexpr float kBlackLimit = 0.05f;

int clampi(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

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
  const float h = model_.height();
  // A pot of (almost) no height shows (almost) no strips; the bands keep the
  // generated pot's spacing rather than dividing by nothing.
  if (!(span > 1e-4f) || !(h > 1e-4f)) return kStripsPerUnit;
  return float(kPotStripCount) * h / span;
}

float Picker::decorationHeightAt(const RaycastHit& hit) const {
  // A hit on the pot's surface itself (its first sub-mesh, not the logo
  // under the base) carries the texture coordinate drawn there.
  if (const auto* surface = dynamic_cast<const MeshCollider*>(hit.collider)) {
    const Mesh* mesh = surface->sharedMesh.get();
    if (mesh && hit.triangleIndex >= 0 && !mesh->subMeshes.empty() &&
        size_t(hit.triangleIndex) < mesh->subMeshes.front().size() / 3 && mesh->uv.size() == mesh->vertices.size()) {
      const float h = model_.height();
      return 1 - h + h * hit.textureCoord.y;
    }
  }
  const float top = PunktyKontrolne.empty() || !PunktyKontrolne.back() ? 0 : PunktyKontrolne.back()->position().y;
  return 1 - (top - hit.point.y) * stripsPerUnit() / float(kPotStripCount);
}

// ------------------------------------------------------------ painting step

void Picker::MalowanieStep() {
  Materialy* brush = painting_.selected();
  if (!brush || malowanie_mode == MalowanieMode::None) return;
  ClearMarker();
  if ((Input::getMouseButtonDown(0) || Input::getMouseButtonDown(1)) && malowanie_mode == MalowanieMode::Farby)
    painting_.beginStroke();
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
        const ShapingTool::Nearest nearest = ShapingTool::findNearest(PunktyKontrolne, p);
        const float sx = nearest.index >= 0 ? model_.scale(nearest.index).x : 1.0f;
        r = sx + std::abs(1 - sx) * (sx > 1 ? -0.4f : 0.4f);
        h = std::abs(p.x);
        band = bandAt(decorationHeightAt(hit));
        if (h < r && y < top) {
          if (malowanie_mode != MalowanieMode::Farby) {
            PasteMarker(clampi(band, 0, kMarkerHeight), brush->Height);
          } else {
            if (painting_.strokeStarting()) {
              UpdateHistorieMalowania();
              painting_.strokeRecorded();
              SoundCues::raise(SoundCue::Paint);  // the brush meets the pot
            }
            PasteFarbe(2 * clampi(band, 0, kPotBandCount - 1));
          }
        }
      }
      if (released && h < r && y < top) {
        if (malowanie_mode == MalowanieMode::Wzorki) {
          const int s = kPotStripCount - band - brush->Height;
          if (painting_.markerLit()) UpdateHistorieWzorkow(s);
          PasteTexture(s);
        }
        painting_.strokeRecorded();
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
  if (!painting_.paintBand(model_, pos_y / 2)) return;
  // Only the colour texture is touched: a painting frame builds no whole rig.
  PotRig colours;
  colours.colours = TeksturaKolorow.get();
  pot_look::showBand(colours, pos_y / 2, model_.band(pos_y / 2));
  requestBake();
}

void Picker::SetBandColor(int band, const Color& color) {
  model_.setBand(band, color);
  showBands();
}

void Picker::UpdateHistorieMalowania() {
  if (!has_record_) return;
  model_.pushPaintUndo();
}

void Picker::UndoFarbe() {
  if (model_.header().historia_farby.empty()) return;
  const size_t pixels = model_.header().historia_farby.back().size();
  if (!model_.undoPaint())
    // A stored pot's history from another texture size: the bands stay as they are.
    Log::error("Picker: a paint undo step of " + std::to_string(pixels) +
               " pixels does not fit the colour texture; skipped");
  showBands();
  requestBake();
  shapesChanged();
}

// ----------------------------------------------------------------- patterns

void Picker::PasteMarker(int pos_y, int height) {
  if (TeksturaMarkera) painting_.lightMarker(*TeksturaMarkera, pos_y, height);
}

void Picker::ClearMarker() { painting_.clearMarker(TeksturaMarkera.get()); }

void Picker::PasteTexture(int pos_y) {
  if (!has_record_ || !painting_.stampPattern(model_, pos_y)) return;
  SoundCues::raise(SoundCue::Stamp);
  showStrips();
  requestBake();
}

void Picker::UpdateHistorieWzorkow(int) {
  if (!painting_.brushPicture() || !has_record_ || !painting_.selected()) return;
  model_.pushPatternUndo();
}

void Picker::UndoWzorek() {
  if (model_.undoPattern()) {
    showStrips();
    requestBake();
  }
  shapesChanged();
}

void Picker::ClearDecoration() {
  pot_look::hideStrips(rig());
  model_.fillBands(ClearColor);
  showBands();
}

// ---------------------------------------------------------------- all black

bool Picker::isWholeBlack() {
  if (PunktyKontrolne.empty() || !PunktyKontrolne.front() || !PunktyKontrolne.back()) return false;
  const float top = PunktyKontrolne.back()->position().y;
  const float base = PunktyKontrolne.front()->position().y;
  // The bands the pot's height shows, counted from the rim down, with the
  // spacing the painting step lays them at. (Counted as single texture rows
  // they would cover only the top few bands of the pot.)
  const int rows = clampi(int((top - base) * stripsPerUnit() * 2.0f + 1e-3f), 0, kColorTextureHeight);
  const uint8_t limit = Color32::from({kBlackLimit, 0, 0, 1}).r;
  for (int row = kColorTextureHeight - rows; row < kColorTextureHeight; ++row) {
    const Color32 c = model_.band(row / 2);
    if (c.r != c.g || c.g != c.b || c.r > limit) return false;
  }
  return true;
}

// ---------------------------------------------------------------- selection

void Picker::onSelectorButton(Materialy* selection) {
  if (tool_mode == ToolMode::Gniecenie) SetGlinka(selection);
  else if (tool_mode == ToolMode::Malowanie) SetZnaczek(selection, true);
}

void Picker::SetZnaczek(Materialy* item, bool) {
  if (item && item->isOrnament()) {
    // A handle shape is put on by the wheel's swap, while the pot is out of view.
    new_ornament = item->ornament();
    if (has_record_) model_.header().ornament_id = item->id;
    if (PotterWheel::instance) PotterWheel::instance->PodmienDzbanekOrnament();
    else ChangeMesh();
    return;
  }
  painting_.select(item);
}

void Picker::SetGlinka(Materialy* clay) {
  if (!clay) return;
  if (has_record_) model_.header().glinka_id = clay->id;
  wybrana_glina = clay;
  Wypal(false);
  requestBake();
}

// -------------------------------------------------------------------- firing

void Picker::LosujBumpa() {
  if (!has_record_) return;
  model_.header().bump_id = drawBumpVariant(wybrana_glina ? wybrana_glina : DefaultGlina());
}

void Picker::Wypal(bool mode) {
  wypalony = mode;
  Materialy* clay = wybrana_glina ? wybrana_glina : DefaultGlina();
  if (clay) pot_look::showClay(rig(), *clay, mode, model_.header().bump_id);
  if (!mode) return;
  UpdateTextures();
  requestBake();
}

}  // namespace glz
