#pragma once
// CollectionFraming: on the collection page the scene camera comes as close
// to the chosen pot, or stands as far back, as the pot needs to show whole
// between the page's title with its hint and its buttons and shelf strip
// (the KeepClear objects, seen through the OverlayCamera), and is raised or
// lowered to centre it between them: a tall vase no longer runs under the
// title, a low bowl is not lost above the buttons, a wide pot does not pass
// behind the column of buttons at a side (SideColumns; the pot stays in the
// middle, so it keeps as clear of the other side). The camera's offset from
// its mount (the fly-in rig moves the mount) eases toward the one the pot
// needs, and back to none once the page flies out. The pot counts as what
// it sweeps as it turns, so a handle going round moves nothing.
#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "widgets/view_clearance.h"

namespace glz {

class Camera;
class Renderer;

class CollectionFraming : public Component {
  GLZ_COMPONENT(CollectionFraming)
public:
  // Unset, they are the pot controller's pot, the main camera and the menu's
  // interface camera.
  Renderer* Pot = nullptr;           // the pot on the wheel
  Camera* SceneCamera = nullptr;     // carried by its mount (the fly-in rig)
  Camera* OverlayCamera = nullptr;   // the interface camera
  std::vector<Transform*> KeepClear;
  std::vector<Transform*> SideColumns;  // buttons at a side: the pot keeps beside them at any height
  float ClearGap = 0.02f;            // share of the view between the pot and them
  float MaxCloser = 0.25f;           // the most the camera comes closer, a share of its distance
  float FollowSpeed = 5;             // per second: how fast the offset eases to its target

  // Page messages: the page arrives, the page leaves.
  void onWlotStart();
  void onWylot();

  // The camera's offset from its mount that frames the pot now: up (y) and
  // back (z) in the mount's frame; none off the page.
  Vector3 targetOffset() const { return target_; }
  bool framing() const { return active_; }
  // The margins the last framing kept clear (shares of the scene camera's view).
  const ViewMargins& margins() const { return margins_; }

  void lateUpdate() override;

private:
  void aim();
  bool active_ = false;
  Vector3 target_{0, 0, 0};
  Vector3 offset_{0, 0, 0};
  ViewMargins margins_;
  // The widest reach of the pot from the wheel's axis seen since its shape
  // last changed (a turning handle reaches its widest once a turn).
  float reach_ = 0, height_ = -1;
};

}  // namespace glz
