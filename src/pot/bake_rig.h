#pragma once
// BakeRig: the decoration layout of the workshop as the bake camera sees it —
// the clay quad, the colour bands over it and the 32 pattern strips, strip 0
// on top — handed to the pot controller when the scene wakes. The scene links
// the rig to the pot controller once; the rig gives the controller its strips
// and clay quad, puts the controller's colour texture on the band quad and
// gives the bake camera its target when the scene names none.
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace glz {

class BakeCamera;
class DecorationSurface;
class Picker;
class PositionStripes;

class BakeRig : public Component {
  GLZ_COMPONENT(BakeRig)
public:
  Picker* Pot = nullptr;             // the pot controller (none: the scene's Picker)
  BakeCamera* Baker = nullptr;       // the bake camera of the layout
  int TextureSize = 512;             // side of the baked texture made here
  GameObject* Clay = nullptr;        // shows the clay picture (the controller's GlinaMaterial)
  Renderer* Bands = nullptr;         // shows the colour texture
  PositionStripes* Strips = nullptr; // lays out the strip quads, strip 0 at the rim
  DecorationSurface* Surface = nullptr;  // the painting collider and marker on the pot

  void awake() override;
  void start() override;

private:
  Picker* pot() const;
  // Puts the colour texture on the band quad; false while the controller has none yet.
  bool linkBands(Picker& pot);
  bool bands_linked_ = false;
};

}  // namespace glz
