/*
 * Advances a parameter each frame while PLAYING, turns it into a path position through the curve
 * and the spline, then orients the object by its movement. awake caches the transform that update
 * relies on. Play, Pause and Stop steer update through the shared state.
 */
#include "toolkit/qnt_rns_rider.h"

#include <cmath>

#include "toolkit/qnt_rns.h"

namespace glz {

GLZ_REGISTER(QNT_RNSRider, Component) {
  t.field("_Spline", &QNT_RNSRider::_Spline);
  t.field("_Speed", &QNT_RNSRider::_Speed);
  t.field("_PositionCurve", &QNT_RNSRider::_PositionCurve);
  t.field("_PlayOnStart", &QNT_RNSRider::_PlayOnStart);
  t.field("_LookAlongPath", &QNT_RNSRider::_LookAlongPath);
  t.method("Play", &QNT_RNSRider::Play);
  t.method("Pause", &QNT_RNSRider::Pause);
  t.method("Stop", &QNT_RNSRider::Stop);
}

void QNT_RNSRider::awake() {
  m_CoTransform = &transform();
  m_vLastPosition = m_CoTransform->position();
  if (_PlayOnStart) m_EState = ERNSRiderState::PLAYING;
  if (!_Spline) Log::error("Nie przypisano Ĺ›cieĹĽki RNS do obiektu " + gameObject().name());
}

void QNT_RNSRider::update() {
  if (m_EState == ERNSRiderState::PLAYING && _Spline) {
    m_fCurrentRelativePosition += _Speed * Time::deltaTime();
    // The remainder keeps the sign: 2.1 becomes 0.1 and -2.1 becomes -0.1. Without a curve, values
    // outside 0 to 1 hold the object at an end of the path.
    if (m_fCurrentRelativePosition < -2 || m_fCurrentRelativePosition > 2)
      m_fCurrentRelativePosition = std::fmod(m_fCurrentRelativePosition, 2.0f);
    const float at = _PositionCurve.empty() ? m_fCurrentRelativePosition
                                            : _PositionCurve.evaluate(m_fCurrentRelativePosition);
    m_CoTransform->setPosition(_Spline->GetPosition(at));
  }
  if (_LookAlongPath) {
    const Vector3 here = m_CoTransform->position();
    // The target is the current position plus the movement since the last update, a point straight
    // ahead.
    m_CoTransform->lookAt(2.0f * here - m_vLastPosition);
    m_vLastPosition = here;
  }
}

void QNT_RNSRider::Play() {
  if (m_EState == ERNSRiderState::STOPPED) m_fCurrentRelativePosition = 0;
  m_EState = ERNSRiderState::PLAYING;
}

void QNT_RNSRider::Pause() { m_EState = ERNSRiderState::PAUSED; }

void QNT_RNSRider::Stop() {
  m_EState = ERNSRiderState::STOPPED;
  setEnabled(false);
}

}  // namespace glz
