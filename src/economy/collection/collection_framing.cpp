#include "economy/collection/collection_framing.h"

#include <algorithm>
#include <cmath>

#include "controls/menu_controller_port.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(CollectionFraming, Component) {
  t.field("Pot", &CollectionFraming::Pot);
  t.field("SceneCamera", &CollectionFraming::SceneCamera);
  t.field("OverlayCamera", &CollectionFraming::OverlayCamera);
  t.field("KeepClear", &CollectionFraming::KeepClear);
  t.field("SideColumns", &CollectionFraming::SideColumns);
  t.field("ClearGap", &CollectionFraming::ClearGap);
  t.field("MaxCloser", &CollectionFraming::MaxCloser);
  t.field("FollowSpeed", &CollectionFraming::FollowSpeed);
  t.method("onWlotStart", &CollectionFraming::onWlotStart);
  t.method("onWylot", &CollectionFraming::onWylot);
}

namespace {

constexpr int kCirclePoints = 16;
constexpr float kFullTurn = 6.2831853f;

}  // namespace

void CollectionFraming::onWlotStart() {
  active_ = true;
  height_ = -1;  // measure the pot afresh
}

void CollectionFraming::onWylot() { active_ = false; }

void CollectionFraming::lateUpdate() {
  // Unset in the page's data: the workshop's own camera, pot and menu overlay.
  if (!SceneCamera) SceneCamera = Camera::main();
  if (!Pot && Picker::instance) Pot = Picker::instance->surface();
  if (!OverlayCamera)
    if (MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu))
      OverlayCamera = menu->menuGUICamera();
  // Nothing to move: off the page with the camera back at its mount.
  if (!SceneCamera || !SceneCamera->transform().parent() || (!active_ && offset_ == Vector3(0))) return;
  if (active_) aim();
  else target_ = Vector3(0);
  const float k = std::min(1.0f, Time::deltaTime() * FollowSpeed);
  offset_ += (target_ - offset_) * k;
  if (!active_ && glm::length(offset_) < 1e-3f) offset_ = Vector3(0);
  SceneCamera->transform().setLocalPosition(offset_);
}

void CollectionFraming::aim() {
  Transform* mount = SceneCamera->transform().parent();
  if (!Pot || !Pot->isActiveAndEnabled() || !mount) return;
  const Bounds b = Pot->bounds();
  if (b.size.y <= 0) return;
  const Vector3 axis = Pot->transform().position();
  if (std::abs(b.size.y - height_) > 0.01f * std::max(height_, 0.1f)) reach_ = 0;
  height_ = b.size.y;
  reach_ = std::max({reach_, std::abs(b.max().x - axis.x), std::abs(b.min().x - axis.x), std::abs(b.max().z - axis.z),
                     std::abs(b.min().z - axis.z)});

  margins_ = OverlayCamera ? marginsAround(*OverlayCamera, KeepClear, ClearGap) : ViewMargins{};
  if (OverlayCamera) addSideColumns(*OverlayCamera, SideColumns, ClearGap, margins_);
  const float tanV = std::tan(glm::radians(SceneCamera->fieldOfView) * 0.5f);
  const float tanTop = tanV * std::max(0.05f, 1 - 2 * margins_.top);
  const float tanBottom = tanV * std::max(0.05f, 1 - 2 * margins_.bottom);
  const float tanSide = tanV * SceneCamera->aspect() * std::max(0.05f, 1 - 2 * margins_.side);

  // The circles the pot's foot and rim sweep, in the mount's frame: x right,
  // y up, depth ahead.
  const Matrix4 toMount = mount->worldToLocalMatrix();
  std::array<Vector3, 2 * kCirclePoints> pts{};
  float centreDepth = 0;
  for (int i = 0; i < kCirclePoints; ++i) {
    const float a = kFullTurn * float(i) / float(kCirclePoints);
    for (int e = 0; e < 2; ++e) {
      const Vector3 w(axis.x + reach_ * std::cos(a), e ? b.max().y : b.min().y, axis.z + reach_ * std::sin(a));
      const Vector4 m = toMount * Vector4(w, 1);
      pts[size_t(2 * i + e)] = {m.x, m.y, -m.z};
      centreDepth += -m.z / float(2 * kCirclePoints);
    }
  }
  // Moved back by dz and up by dy, a point shows between the margins when
  // y - dy <= tanTop (depth + dz) and y - dy >= -tanBottom (depth + dz), and
  // beside them when |x| <= tanSide (depth + dz). The room for dy grows with
  // dz: find the least dz that leaves some, then centre dy in it.
  auto span = [&](float dz, float& lo, float& hi) {
    lo = -1e9f, hi = 1e9f;
    float side = -1e9f;
    for (const Vector3& p : pts) {
      lo = std::max(lo, p.y - tanTop * (p.z + dz));
      hi = std::min(hi, p.y + tanBottom * (p.z + dz));
      side = std::max(side, std::abs(p.x) / tanSide - p.z);
    }
    return lo <= hi && dz >= side;
  };
  float near = -MaxCloser * std::max(centreDepth, 0.0f), far = std::max(centreDepth, 1.0f) * 4;
  float lo = 0, hi = 0;
  if (!span(far, lo, hi)) return;  // nothing fits: leave the aim as it was
  if (span(near, lo, hi)) {
    far = near;
  } else {
    for (int i = 0; i < 32; ++i) {
      const float mid = (near + far) * 0.5f;
      (span(mid, lo, hi) ? far : near) = mid;
    }
  }
  span(far, lo, hi);
  target_ = {0, (lo + hi) * 0.5f, far};
}

}  // namespace glz
