#pragma once
// PotModel: the working pot as data — the record being made. The shaping and
// painting tools change it; the pot's control points, mesh, colour texture and
// strip quads are views that follow it (see pot_look.h). Saving writes the
// model, never pixels read back from a view.
//
// What it holds, and how a view shows it:
//   height, heightTarget   the height control (0..1) and the value it eases to
//   scale(i)               radii of control point i (x, z), base first
//   band(i)                paint band i (0 at the base), as the colour texture's bytes
//   strip(p)               pattern strip p (0 at the rim): pattern id and image row
//   clay, handle, firing   catalogue ids of the clay and the handle shape, fired variant
//   paint / pattern undo   snapshots in the record's own layout (texture pixels,
//                          strip lists), at most kHistoryLimit each
//
// Every change bumps one of three revision counters (shape, bands, strips) so
// that a view can tell whether it must follow. Nothing here allocates once the
// histories are full (the oldest snapshot's storage is reused).
#include <array>
#include <cstdint>
#include <vector>

#include "persistence/pot_record.h"
#include "platform/core/types.h"
#include "platform/render/texture.h"

namespace glz {

class PotModel {
public:
  // The colour texture the record's paint undo snapshots were taken from:
  // 8 columns by 64 rows, two rows per band, row 0 at the base.
  static constexpr int kColourColumns = 8;
  static constexpr int kColourRows = 2 * kPotBandCount;
  // Snapshots each undo history keeps.
  static constexpr size_t kHistoryLimit = 11;

  PotModel();

  // ---- the record --------------------------------------------------------------
  // The record as it stands: shape, bands and strips written in (what saving stores).
  const DzbanekSave& record();
  // The record's fields without the live shape and bands folded in (ids, strips,
  // histories, slot and version): cheap, for readers that need no shape.
  const DzbanekSave& header() const { return record_; }
  DzbanekSave& header() { return record_; }
  // Makes `record` the working pot: shape values that are not numbers keep the
  // current ones (counted in `unusableScales`), missing bands are `clear`.
  void assign(DzbanekSave record, const Color& clear, int* unusableScales = nullptr, bool* unusableHeight = nullptr);

  // ---- shape -------------------------------------------------------------------
  float height() const { return height_; }
  float heightTarget() const { return heightTarget_; }
  void setHeight(float h);        // both the height and its target
  void setHeightTarget(float h);
  // One easing step of the height toward its target over dt seconds; both stay in 0..1.
  void easeHeight(float dt);
  Vector3 scale(int i) const;
  void setScale(int i, const Vector3& s);
  const std::array<Vector3, kPotControlPointCount>& scales() const { return scales_; }

  // ---- colour bands ------------------------------------------------------------
  Color32 band(int i) const { return i >= 0 && i < kPotBandCount ? bands_[size_t(i)] : Color32{}; }
  Color bandColor(int i) const;
  void setBand(int i, const Color& c);
  void setBand(int i, Color32 c);
  void fillBands(const Color& c);
  const std::array<Color32, kPotBandCount>& bands() const { return bands_; }

  // ---- pattern strips ----------------------------------------------------------
  const std::vector<PasekWzorkow>& strips() const { return record_.save_wzorkow; }
  // Rows 0 .. height-1 of pattern `id` on strips first .. first+height-1; strips
  // off the pot are skipped. The record is in this game's layout afterwards.
  void stampPattern(int first, int id, int height);
  void clearStrips();

  // ---- undo --------------------------------------------------------------------
  void pushPaintUndo();
  bool undoPaint();  // false when there is nothing to undo or the snapshot does not fit
  void pushPatternUndo();
  bool undoPattern();
  void clearPaintUndo();
  void clearPatternUndo();

  // ---- change tracking ---------------------------------------------------------
  uint32_t shapeRevision() const { return shapeRevision_; }
  uint32_t bandsRevision() const { return bandsRevision_; }
  uint32_t stripsRevision() const { return stripsRevision_; }
  void touchStrips() { ++stripsRevision_; }

private:
  DzbanekSave record_;
  float height_ = 0;
  float heightTarget_ = 0;
  std::array<Vector3, kPotControlPointCount> scales_;
  std::array<Color32, kPotBandCount> bands_;
  uint32_t shapeRevision_ = 0;
  uint32_t bandsRevision_ = 0;
  uint32_t stripsRevision_ = 0;
};

}  // namespace glz
