#pragma once
// GalleryCameraControl: the studio's orbit rig. The camera is a child of the
// rig, moved along the rig's local z; the rig turns under a dragging finger
// (a drag keeps turning and slows down by itself) and two fingers pinch the
// camera closer or farther (the mouse wheel does the same on the desktop).
// The elevation stays between MinYAngle and MaxYAngle, so the camera never
// dips under the floor or looks straight down.
//
// Framing: once the pot is built, FramePot fits the whole pot and the top of
// its plinth, at the farthest zoom and from every elevation and heading,
// between the page's title with its hint and its bottom bar (the screen area
// of the KeepClear objects, seen through the OverlayCamera), and inside the
// square thumbnail: the pivot sits at the height that centres the pot
// between them and the distance range is as far as the pot needs, keeping
// its proportions. A short bowl comes close and a tall vase stands back; the
// room grows with a far camera, so that it stays inside its walls. A window
// that changes shape, or a page whose controls move, frames the pot again.
#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "widgets/view_clearance.h"

namespace glz {

class GalleryCameraControl : public Component {
  GLZ_COMPONENT(GalleryCameraControl)
public:
  // Rotation speed gained per pixel of drag, and the share of it lost per frame.
  static constexpr float kDragFactor = 0.01f;
  static constexpr float kSpinDecay = 0.05f;
  // Zoom change per pixel of finger spread, and how fast zoom follows it.
  static constexpr float kPinchFactor = -0.12f;
  static constexpr float kPinchFollow = 0.03f;
  // Zoom change per notch of a mouse wheel (toward the pot for a positive notch).
  static constexpr float kWheelStep = 0.08f;

  float touch_distance = 0;
  float MinYAngle = 10;
  float MaxYAngle = 30;
  bool mouse_pressed = false;
  Vector3 prev_mouse_point{0, 0, 0};
  Vector3 CamRotation{0, 0, 0};       // degrees: x elevation, y heading
  Vector3 CamRotationDelta{0, 0, 0};  // per frame, decaying
  float DistanceMin = 5;
  float DistanceMax = 15;
  float DistanceChangeSpeed = 3;      // designer value; unused
  float distance = 0;
  float distance_target = 0;
  Transform* TheCamera = nullptr;
  bool twoTouches = false;
  float zoom = 1;                     // 0 nearest .. 1 farthest
  Vector3 mouse_delta{0, 0, 0};       // this frame's drag in pixels
  // The gallery guide's hand is pressing: it writes mouse_delta itself.
  bool hand_pressing = false;

  // ---- framing (scene values; without a FramePot call they do nothing) ----
  // Shares of the main camera's view kept clear of the pot: above it for the
  // page's title and hint, below it for the bottom bar, and at either side.
  // The page's controls scale with the window's height, so the same shares
  // hold in a tall and in a wide window.
  // These are the least margins; the objects below widen them.
  float FrameMarginTop = 0;
  float FrameMarginBottom = 0;
  float FrameMarginSide = 0;
  // The page's captions and bars the pot keeps clear of, seen through the
  // interface camera, with a gap (a share of the view) between.
  std::vector<Transform*> KeepClear;
  Camera* OverlayCamera = nullptr;
  float ClearGap = 0.02f;
  // The pot's stand: its top is framed with the pot (its foot may lie under
  // the bottom bar, as it does for the usual pot).
  Renderer* Plinth = nullptr;
  // The camera that takes the pictures, at the main camera's place, and the
  // share of its square thumbnail kept clear all round.
  Camera* PhotoCamera = nullptr;
  float PhotoMargin = 0;
  // The walls and floor, and the lamp lighting them: grown about the floor's
  // middle as the camera moves out, so it never sees past the walls' tops.
  Transform* Room = nullptr;
  Light* RoomLight = nullptr;

  // A mouse wheel turned by `notches` (positive: away from the player, which
  // brings the camera closer), for pointers that have one.
  void Zoom(float notches);

  // Frames the pot whose world-space vertices these are (see above). The
  // window may change its shape later: the rig frames the pot again for it.
  void FramePot(const std::vector<Vector3>& vertices);
  // The player has turned the pot or zoomed since the studio opened (the
  // guide's hand and the pot's own slow turn do not count).
  bool movedByPlayer() const { return moved_by_player_; }
  // The margins the last framing kept clear (shares of the main camera's view).
  float marginTop() const { return margins_.top; }
  float marginBottom() const { return margins_.bottom; }
  float marginSide() const { return margins_.side; }

  void start() override;
  void update() override;

private:
  // How a camera sees: tan of half its vertical angle, its width for 1 of
  // height, and the shares of its view kept clear.
  struct Lens {
    float tan_half = 0, aspect = 1, top = 0, bottom = 0, side = 0;
  };
  static constexpr int kElevationSamples = 5;
  static constexpr int kCirclePoints = 24;
  // The pot's profile: its height cut into bands, each framed as the round
  // body the band's widest vertex sweeps.
  static constexpr int kProfileBands = 12;
  // The least camera distance at which every framed point fits every lens
  // from every sampled elevation (all), and at which it fits the main
  // camera's view between the title and the bar (upright).
  struct Need {
    float upright = 0, all = 0;
  };
  void frame();
  // The scene's margins widened by the KeepClear objects.
  ViewMargins measuredMargins() const;
  Need distanceNeeded(float pivot, const Lens* lenses, int lensCount) const;

  Camera* main_camera_ = nullptr;
  bool framed_ = false;
  ViewMargins margins_;
  bool moved_by_player_ = false;
  float framed_aspect_ = 0;
  // The scene's own values, before any framing.
  float designed_pivot_ = 0, designed_min_ = 0, designed_max_ = 0;
  float designed_far_ = 0, designed_photo_far_ = 0, designed_light_range_ = 0;
  Vector3 designed_room_scale_{1, 1, 1};
  // What is framed, about the rig's vertical axis: circles that the pot's
  // profile sweeps as it turns (a handle too), and the one the corners of the
  // plinth's top sweep.
  float pot_bottom_ = 0, pot_top_ = 0;
  std::array<Vector3, (2 * kProfileBands + 1) * kCirclePoints> points_{};
  int point_count_ = 0;
};

}  // namespace glz
