#pragma once
// PaintingTool: the finger on the fired pot. With a paint selected, holding a
// finger on the pot blends the band under it toward the paint; with a pattern
// selected, the rows it would cover pulse in the marker while the finger is
// down and the pattern is stamped on those strips when it lifts. Paint and
// pattern strokes push undo snapshots into the pot model. The tool changes
// the model and the marker; the pot controller shows the model afterwards.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace glz {

class Materialy;
class PotModel;
struct RaycastHit;

class PaintingTool {
public:
  // Paint moves this fraction of the way to the paint colour per frame held.
  static constexpr float kPaintBlend = 0.03f;

  // What a step changed, for the views and the order preview.
  struct Changes {
    bool bands = false;     // a band was painted
    bool strips = false;    // a pattern was stamped
    bool released = false;  // a finger lifted (the order preview re-scores)
  };

  // The selected paint, pattern or nothing (a handle shape is not a brush).
  void select(Materialy* item);
  Materialy* selected() const { return selected_; }
  const std::shared_ptr<Texture2D>& brushPicture() const { return picture_; }

  // One band blend toward the selected paint; records the colour as used.
  bool paintBand(PotModel& pot, int band);
  // Stamps the selected pattern on strips first .. first + Height - 1.
  bool stampPattern(PotModel& pot, int first);

  // The marker: `height` rows lit from row (one when height is 0), pulsing.
  void lightMarker(Texture2D& marker, int row, int height);
  void clearMarker(Texture2D* marker);
  bool markerLit() const { return marker_lit_; }

  // Paint colours used since the pot was started (at most three counted).
  void forgetColours();
  int coloursUsed() const { return used_count_; }
  bool usedThreeColours() const { return used_count_ == 3; }
  const Color& usedColour(int i) const { return used_[size_t(i < 0 || i > 2 ? 0 : i)]; }

  // A paint stroke starts with the next press.
  void beginStroke() { stroke_started_ = true; }
  bool strokeStarting() const { return stroke_started_; }
  void strokeRecorded() { stroke_started_ = false; }

private:
  Materialy* selected_ = nullptr;
  std::shared_ptr<Texture2D> picture_;
  Color paint_;
  bool marker_lit_ = false;
  bool stroke_started_ = false;
  std::vector<Color> empty_marker_;
  Color used_[3];
  int used_count_ = 0;
};

}  // namespace glz
