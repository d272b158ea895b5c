#pragma once
// ShapeHistory: undo and redo of shaping strokes. A stroke is one touch on
// the clay from press to release; the shape before it (height target and the
// seven radii) is kept when the stroke changed the shape. Undo puts the shape
// before the last stroke back and keeps the undone one for redo; a new stroke
// drops what could be redone.
//
// The history travels with the working pot as its own text (store key
// "TempDzbanStrokes"; the pot record has no place for it). The text names the
// shape it ends in, so a history is only taken back for the pot it belongs to.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pot_record.h"
#include "platform/core/types.h"

namespace glz {

struct ShapeSnapshot {
  float height = 0;  // the height control's target
  std::array<Vector3, kPotControlPointCount> scales{};
  bool operator==(const ShapeSnapshot&) const = default;
};

class ShapeHistory {
public:
  static constexpr std::string_view kStoreKey = "TempDzbanStrokes";
  // Strokes kept for undo; the oldest goes first.
  static constexpr size_t kMaxStrokes = 40;

  ShapeHistory();

  // Called every frame with whether a finger is on the clay and the shape now.
  // Returns true on the frame a stroke that changed the shape ends.
  bool track(bool touching, const ShapeSnapshot& now);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }
  // The shape to show instead of `now`, or none when there is nothing to undo / redo.
  std::optional<ShapeSnapshot> undo(const ShapeSnapshot& now);
  std::optional<ShapeSnapshot> redo(const ShapeSnapshot& now);
  void clear();

  // "strokes 1;<undo n>;<redo n>;<now>;<undo entries>;<redo entries>", each
  // shape as its height and 21 radii.
  std::string text(const ShapeSnapshot& now) const;
  // Takes a stored text back when it ends in `now`'s radii; false (history left
  // empty) for another pot's text or a damaged one.
  bool restore(std::string_view text, const ShapeSnapshot& now);

private:
  std::vector<ShapeSnapshot> undo_, redo_;
  ShapeSnapshot before_{};
  bool touching_ = false;
};

}  // namespace glz
