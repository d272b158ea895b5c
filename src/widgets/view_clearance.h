#pragma once
// What a 3D view keeps clear of: the screen area of interface objects
// (titles, hints, bars) seen through the interface camera, as shares of the
// view at its edges. A pot framed inside these margins shows whole between
// the page's captions and its buttons, whatever the layout or window shape.
#include <vector>

#include "platform/core/types.h"

namespace glz {

class Camera;
class Transform;

struct ViewMargins {
  float top = 0, bottom = 0, side = 0;  // shares of the view's height, height and width
};

// The shown renderers of each object and its children, through `gui`. An
// object wholly above the view's middle keeps the top clear down to its
// lower edge, one below it the bottom up to its upper edge; one reaching
// across the middle (a column of buttons at a side) keeps that side clear,
// and both sides alike (the pot stands in the middle). `gap` is added to
// every margin that an object sets. No allocation once warm.
ViewMargins marginsAround(const Camera& gui, const std::vector<Transform*>& objects, float gap);

// Objects that stand in a column at a side (round buttons at a screen edge):
// each keeps the sides clear up to its inner edge plus `gap`, however high
// or low it stands (a button above the view's middle is still beside the
// pot, not over it), widening m.side.
void addSideColumns(const Camera& gui, const std::vector<Transform*>& objects, float gap, ViewMargins& m);

}  // namespace glz
