#pragma once
// QNT_RNSRider: moves its object along a QNT_RNS path. A parameter grows by
// `_Speed` per second and wraps within [-2, 2]; `_PositionCurve` maps it to a
// relative distance along the path (an empty curve takes the parameter as
// it is), so a designer shapes the pace, pauses and the way back with keys.
// With `_LookAlongPath` the object turns its forward (-Z) to its direction of
// travel. Per frame: one curve evaluation and one path lookup, no allocation.
#include "platform/anim/curve.h"
#include "platform/core/engine.h"
#include "toolkit/qnt_enums.h"

namespace glz {

class QNT_RNS;

class QNT_RNSRider : public Component {
  GLZ_COMPONENT(QNT_RNSRider)
public:
  QNT_RNS* _Spline = nullptr;
  float _Speed = 1;
  AnimationCurve _PositionCurve;
  bool _PlayOnStart = false;
  bool _LookAlongPath = false;

  Transform* m_CoTransform = nullptr;
  float m_fCurrentRelativePosition = 0;  // the parameter
  Vector3 m_vLastPosition{0};
  ERNSRiderState m_EState = ERNSRiderState::STOPPED;

  // From PAUSED it goes on where it stopped; from STOPPED it starts over.
  void Play();
  void Pause();
  // Also disables the component: a later Play moves it again once enabled.
  void Stop();

  void awake() override;
  void update() override;
};

}  // namespace glz
