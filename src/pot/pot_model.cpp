#include "pot/pot_model.h"

#include <algorithm>
#include <cmath>

namespace glz {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

template <class T>
void pushCapped(std::vector<T>& history, T&& snapshot) {
  while (history.size() >= PotModel::kHistoryLimit) history.erase(history.begin());
  history.push_back(std::move(snapshot));
}

}  // namespace

PotModel::PotModel() {
  scales_.fill(Vector3(1, 1, 1));
  bands_.fill(Color32::from(Color::white()));
}

// ---------------------------------------------------------------- the record

const DzbanekSave& PotModel::record() {
  record_.height = height_;
  record_.Skale.assign(scales_.begin(), scales_.end());
  std::vector<glm::vec4> farby(static_cast<size_t>(kPotBandCount));
  for (int i = 0; i < kPotBandCount; ++i) {
    const Color c = bandColor(i);
    farby[size_t(i)] = glm::vec4(c.r, c.g, c.b, c.a);
  }
  record_.save_farby = std::move(farby);
  return record_;
}

void PotModel::assign(DzbanekSave record, const Color& clear, int* unusableScales, bool* unusableHeight) {
  record_ = std::move(record);
  if (std::isfinite(record_.height)) setHeight(record_.height);
  else if (unusableHeight) *unusableHeight = true;
  // A record with fewer scales keeps the current ones for the rest; a scale
  // that is not a number would leave a pot no finger could mend.
  const size_t n = std::min(scales_.size(), record_.Skale.size());
  for (size_t i = 0; i < n; ++i) {
    if (finite(record_.Skale[i])) scales_[i] = record_.Skale[i];
    else if (unusableScales) ++*unusableScales;
  }
  ++shapeRevision_;
  fillBands(clear);
  if (record_.save_farby) {
    const int count = std::min<int>(kPotBandCount, int(record_.save_farby->size()));
    for (int i = 0; i < count; ++i) {
      const glm::vec4& c = (*record_.save_farby)[size_t(i)];
      setBand(i, Color(c.r, c.g, c.b, c.a));
    }
  }
  ++stripsRevision_;
}

// ---------------------------------------------------------------- shape

void PotModel::setHeight(float h) {
  height_ = heightTarget_ = h;
  ++shapeRevision_;
}

void PotModel::setHeightTarget(float h) {
  heightTarget_ = h;
  ++shapeRevision_;
}

void PotModel::easeHeight(float dt) {
  height_ += (heightTarget_ - height_) * std::min(1.0f, dt * 4.5f);
  height_ = clamp01(height_);
  heightTarget_ = clamp01(heightTarget_);
  ++shapeRevision_;
}

Vector3 PotModel::scale(int i) const {
  return i >= 0 && i < kPotControlPointCount ? scales_[size_t(i)] : Vector3(0);
}

void PotModel::setScale(int i, const Vector3& s) {
  if (i < 0 || i >= kPotControlPointCount) return;
  scales_[size_t(i)] = s;
  ++shapeRevision_;
}

// ---------------------------------------------------------------- bands

Color PotModel::bandColor(int i) const {
  const Color32 c = band(i);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void PotModel::setBand(int i, const Color& c) { setBand(i, Color32::from(c)); }

void PotModel::setBand(int i, Color32 c) {
  if (i < 0 || i >= kPotBandCount) return;
  bands_[size_t(i)] = c;
  ++bandsRevision_;
}

void PotModel::fillBands(const Color& c) {
  bands_.fill(Color32::from(c));
  ++bandsRevision_;
}

// ---------------------------------------------------------------- strips

void PotModel::stampPattern(int first, int id, int height) {
  if (record_.save_wzorkow.size() < size_t(kPotStripCount))
    record_.save_wzorkow.resize(size_t(kPotStripCount), PasekWzorkow{-1, 0});
  // Only the rows that land on a strip are recorded, as only they are shown:
  // piling the rows past the base onto strip 31 would store a row the player
  // never saw there.
  for (int i = 0; i < std::max(1, height); ++i) {
    const int strip = first + i;
    if (strip < 0 || strip >= kPotStripCount) continue;
    record_.save_wzorkow[size_t(strip)] = {id, i};
  }
  // What the record holds now is in this game's strip layout (a loaded old
  // record was brought to it; a new one starts without strips), so undo
  // replays its snapshots where they were stamped.
  record_.version = kPotRecordVersion;
  record_.history_updated = false;
  ++stripsRevision_;
}

void PotModel::clearStrips() {
  record_.save_wzorkow.assign(size_t(kPotStripCount), PasekWzorkow{-1, 0});
  ++stripsRevision_;
}

// ---------------------------------------------------------------- undo

void PotModel::pushPaintUndo() {
  // The snapshot is the colour texture's pixels, as the record stores it.
  std::vector<glm::vec4> snapshot;
  if (record_.historia_farby.size() >= kHistoryLimit) snapshot = std::move(record_.historia_farby.front());
  snapshot.resize(size_t(kColourColumns) * size_t(kColourRows));
  size_t k = 0;
  for (int row = 0; row < kColourRows; ++row) {
    const Color c = bandColor(row / 2);
    for (int x = 0; x < kColourColumns; ++x) snapshot[k++] = glm::vec4(c.r, c.g, c.b, c.a);
  }
  pushCapped(record_.historia_farby, std::move(snapshot));
  record_.history_updated = false;
}

bool PotModel::undoPaint() {
  if (record_.historia_farby.empty()) return false;
  const std::vector<glm::vec4>& snapshot = record_.historia_farby.back();
  const bool fits = snapshot.size() == size_t(kColourColumns) * size_t(kColourRows);
  if (fits)
    for (int i = 0; i < kPotBandCount; ++i) {
      const glm::vec4& c = snapshot[size_t(2 * i) * size_t(kColourColumns)];
      setBand(i, Color(c.r, c.g, c.b, c.a));
    }
  record_.historia_farby.pop_back();
  return fits;
}

void PotModel::pushPatternUndo() {
  std::vector<PasekWzorkow> snapshot = record_.save_wzorkow;
  pushCapped(record_.historia_wzorkow, std::move(snapshot));
}

bool PotModel::undoPattern() {
  if (record_.historia_wzorkow.empty()) return false;
  const std::vector<PasekWzorkow> snapshot = std::move(record_.historia_wzorkow.back());
  record_.historia_wzorkow.pop_back();
  if (record_.save_wzorkow.size() < size_t(kPotStripCount))
    record_.save_wzorkow.resize(size_t(kPotStripCount), PasekWzorkow{-1, 0});
  for (size_t p = 0; p < snapshot.size() && p < size_t(kPotStripCount); ++p) record_.save_wzorkow[p] = snapshot[p];
  ++stripsRevision_;
  return true;
}

void PotModel::clearPaintUndo() { record_.historia_farby.clear(); }

void PotModel::clearPatternUndo() { record_.historia_wzorkow.clear(); }

}  // namespace glz
