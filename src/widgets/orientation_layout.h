#pragma once
// OrientationLayout: designer values of an object that differ between a
// portrait and a landscape screen, so that a page's landscape layout is data
// beside its portrait one. Portrait and Landscape are each a JSON object:
//
//   {"position": [x, y, z], "scale": [x, y, z],       the object's local transform
//    "BorderedGUI": {"Wymiary": [30, 27]},            component fields, as scene files write them
//    "call": ["BorderedGUI.UpdateSize"]}              methods run afterwards (meshes rebuilt)
//
// The layout of the screen's shape is applied when the component starts,
// whenever the screen turns (a window resized past square), and when an
// object shown again finds the screen turned while it was hidden (a hint
// shown now and then), before its first frame is drawn. A key naming no
// component or field of the object, or a value of the wrong kind, is logged
// once and skipped; the rest still applies.
#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace glz {

class OrientationLayout : public Component {
  GLZ_COMPONENT(OrientationLayout)
public:
  nlohmann::json Portrait = nlohmann::json::object();
  nlohmann::json Landscape = nlohmann::json::object();

  // Applies the layout for the screen's shape now (also when it is the one applied).
  void Apply();
  // Which layout is applied: 0 none yet, 1 portrait, 2 landscape.
  int applied() const { return applied_; }

  void start() override;
  void onEnable() override;
  void update() override;

private:
  void apply(const nlohmann::json& layout, const char* which);

  int applied_ = 0;
  bool warned_ = false;
};

}  // namespace glz
