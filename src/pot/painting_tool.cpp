#include "pot/painting_tool.h"

#include <algorithm>
#include <cmath>

#include "decoration/materialy.h"
#include "pot/pot_look.h"
#include "pot/pot_model.h"

namespace glz {

namespace {

int clampi(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

// One step of the paint blend on an 8-bit channel. The byte the blend rounds
// to is taken, but at least one step toward the paint: near the paint the 3 %
// step is less than half a byte and rounding alone would stop the blend some
// 6 % short of the colour.
uint8_t blendByte(uint8_t from, uint8_t to) {
  if (from == to) return from;
  const float next = float(from) + (float(to) - float(from)) * PaintingTool::kPaintBlend;
  int b = int(std::lround(next));
  if (b == from) b = from + (to > from ? 1 : -1);
  return uint8_t(b);
}

}  // namespace

void PaintingTool::select(Materialy* item) {
  selected_ = item;
  if (!item) {
    picture_.reset();
    return;
  }
  picture_ = pot_look::picture(item->texturePath(), "Picker");
  if (item->isPaint() && picture_ && picture_->width() > 0 && picture_->height() > 0) paint_ = picture_->getPixel(0, 0);
}

bool PaintingTool::paintBand(PotModel& pot, int band) {
  if (!selected_ || !selected_->isPaint() || !picture_) return false;
  const Color32 from = pot.band(band);
  const Color32 to = Color32::from(paint_);
  pot.setBand(band, Color32{blendByte(from.r, to.r), blendByte(from.g, to.g), blendByte(from.b, to.b),
                            blendByte(from.a, to.a)});
  for (int i = 0; i < used_count_; ++i)
    if (used_[i] == paint_) return true;
  if (used_count_ < 3) used_[used_count_++] = paint_;
  return true;
}

bool PaintingTool::stampPattern(PotModel& pot, int first) {
  if (!selected_ || !picture_) return false;
  pot.stampPattern(first, selected_->id, std::max(1, selected_->Height));
  return true;
}

void PaintingTool::lightMarker(Texture2D& tex, int pos_y, int height) {
  constexpr int kMarkerRows = kPotStripCount;
  // 0.5 .. 1 .. 0.5 once a second.
  const float phase = Time::time() - std::floor(Time::time());
  const float b = 0.5f + (phase < 0.5f ? phase : 1 - phase);
  const Color32 c = Color32::from({b, b, b, b});
  const int end = clampi(pos_y + (height != 0 ? height : 1), 0, kMarkerRows);
  const int columns = std::min(PotModel::kColourColumns, tex.width());
  marker_lit_ = false;
  for (int row = std::max(0, pos_y); row < end && row < tex.height(); ++row) {
    marker_lit_ = true;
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

void PaintingTool::clearMarker(Texture2D* marker) {
  marker_lit_ = false;
  if (!marker) return;
  const size_t n = size_t(marker->width()) * size_t(marker->height());
  if (empty_marker_.size() != n) empty_marker_.assign(n, Color::clear());
  marker->setPixels(empty_marker_);
  marker->apply(false);
}

void PaintingTool::forgetColours() {
  for (Color& c : used_) c = Color();
  used_count_ = 0;
}

}  // namespace glz
