#pragma once
// Screen anchoring of interface elements.
//
// A page carries one IconGlueMaster. Every frame while its UpdateMe is on it
// sets the GUI camera's orthographic size from the screen's shape and size in
// inches, then places every IconGlue below it. An IconGlue sits inside a
// reference box — the whole screen, or the box of its Parent element — at
// ParentDelta (x 0 left .. 1 right, y 0 top .. 1 bottom, the element kept
// inside), nudged by LocalDelta in units of its own size, and optionally
// scaled to SizeX / SizeY of the reference box (both: aspect kept, the
// tighter side wins).
//
// How a page is laid out:
//   - the page root holds the master; elements are its descendants;
//   - an element's box is its own renderer's, else RemoteRenderer's, else
//     VirtualBounds (a group without a picture of its own);
//   - elements placed relative to a group name it as Parent; a Parent is
//     always placed before its children, so chains cascade;
//   - give an element ScaleX/ScaleY only when no ancestor transform is
//     itself a scaling element (a scaled group already scales its children);
//   - UseCascade on an element that pages switch off keeps its children
//     placed as if it were its parent.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"
#include "platform/text/bounds_field.h"

namespace glz {

class Camera;
class Renderer;

// The screen's diagonal in inches; densities below 5 dpi (unknown or bogus
// values) count as 5.
float ScreenDiagonalInches(int width, int height, float dpi);

// How much smaller than PortraitSize the portrait camera gets: 0.8 on screens
// of 5 inches or less, 0 from 8 inches, linear between.
float SmallScreenBoost(float diagonalInches);

class IconGlue;

class IconGlueMaster : public Component {
  GLZ_COMPONENT(IconGlueMaster)
public:
  Camera* GUICamera = nullptr;
  // Per-frame layout on; switch it with SetUpdateMe so that switching on
  // first re-measures every element.
  bool UpdateMe = false;
  int updated_width = 0;
  int updated_height = 0;
  float LandscapeSize = 3.17f;
  float PortraitSize = 3.17f;

  void SetUpdateMe(bool on);
  void ManualInit();
  void UpdatePositions();

  // The camera's orthographic size for a screen of that size and density.
  float OrthographicSizeFor(int width, int height, float dpi) const;

  void update() override;

private:
  std::vector<IconGlue*> elements_;  // reused every frame
  bool warnedNoCamera_ = false;
};

class IconGlue : public Component {
  GLZ_COMPONENT(IconGlue)
public:
  IconGlue* Parent = nullptr;
  Vector2 ParentDelta{0, 0};
  Vector2 LocalDelta{0, 0};
  Bounds VirtualBounds;
  Renderer* RemoteRenderer = nullptr;
  bool UseCascade = false;
  bool ScaleX = false;
  bool ScaleY = false;
  float SizeX = 0.5f;
  float SizeY = 0.5f;
  Bounds OrginalBounds;
  Vector3 org_scale{1, 1, 1};

  void ManualInit();
  void UpdateLepy(const Camera& camera);
  Bounds getBounds() const;

  // The box of the whole screen in the camera's world.
  static Bounds ScreenBounds(const Camera& camera);

  void start() override;

private:
  Renderer* ownRenderer() const;
  // The element's box now: a renderer's, else VirtualBounds grown with the
  // scale applied since it was measured.
  Bounds currentBox() const;

  Vector3 virtual_scale_{1, 1, 1};  // local scale at which VirtualBounds was measured
  bool updating_ = false;
  bool warnedCycle_ = false;
};

}  // namespace glz
