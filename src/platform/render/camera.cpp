/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * converts points between world, viewport and screen space. pixelRect supplies the drawing area
 * behind the aspect ratio, the screen conversions and the pixel readback, so these agree on one
 * rectangle. Screen conversions go through viewport space in both directions. Enabling a camera
 * adds it to RenderSystem's list, which main() searches; drawing is handed to RenderSystem as
 * well.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace glz {

GLZ_REGISTER(Camera, Component) {
  t.field("orthographic", &Camera::orthographic);
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("orthographicSize", &Camera::orthographicSize);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("cullingMask", &Camera::cullingMask);
  t.field("clearFlags", &Camera::clearFlags);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("targetTexture", &Camera::targetTexture);
  t.field("rect", &Camera::rect);
  t.field("edgeSmoothing", &Camera::edgeSmoothing);
  t.method("Render", &Camera::Render);
}

// An active camera with the tag wins at once, whatever its depth or target. Among the others the
// comparison is strict, so equal depths keep the one listed first. Null when no camera qualifies.
Camera* Camera::main() {
  Camera* fallback = nullptr;
  for (Camera* c : RenderSystem::cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    if (!c->targetTexture && (!fallback || c->depth < fallback->depth)) fallback = c;
  }
  return fallback;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderSystem::cameras(); }

void Camera::onEnable() { RenderSystem::add(this); }
void Camera::onDisable() { RenderSystem::remove(this); }

// Clamps the edges, not the size: a rect with x 0.5 and width 1 on an 800 pixel target ends at the
// right edge, giving x 400 and w 400.
void Camera::pixelRect(int& x, int& y, int& w, int& h) const {
  int tw = targetTexture ? targetTexture->width() : Screen::width();
  int th = targetTexture ? targetTexture->height() : Screen::height();
  float rx = Clamp01(rect.x), ry = Clamp01(rect.y);
  float rw = Clamp01(rect.x + rect.z) - rx, rh = Clamp01(rect.y + rect.w) - ry;
  x = int(std::lround(rx * float(tw)));
  y = int(std::lround(ry * float(th)));
  // At least one pixel, since aspect() and screenToViewportPoint divide by these sizes.
  w = std::max(1, int(std::lround(rw * float(tw))));
  h = std::max(1, int(std::lround(rh * float(th))));
}

int Camera::pixelWidth() const {
  int x, y, w, h;
  pixelRect(x, y, w, h);
  return w;
}

int Camera::pixelHeight() const {
  int x, y, w, h;
  pixelRect(x, y, w, h);
  return h;
}

float Camera::aspect() const {
  int x, y, w, h;
  pixelRect(x, y, w, h);
  return float(w) / float(h);
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The view ignores scale: rotation and position only.
  Matrix4 m = glm::mat4_cast(glm::conjugate(t.rotation()));
  // Translating after the rotation in this product means a point is first moved by the negated
  // position, then turned. The conjugate is the inverse of a unit quaternion.
  return glm::translate(m, -t.position());
}

Matrix4 Camera::projectionMatrix() const {
  // Perspective needs a near plane above zero, and a far plane beyond it to avoid dividing by
  // zero.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    // Takes the unclamped near plane, because an orthographic view may start at or behind the
    // camera. Size 5 with aspect 2 spans -10..10 by -5..5.
    return glm::ortho(-w, w, -h, h, nearClipPlane, f);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * view;
  // In perspective w is zero for a point in the camera's own plane.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  Vector3 ndc = Vector3(clip) / w;
  // View space looks down -Z, so the sign is flipped to give distance in front; a negative z means
  // the point is behind the camera.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

// With x 400 and w 400, viewport 0.5 becomes pixel 600; screenToViewportPoint reverses this. z
// passes through unchanged.
Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
  int x, y, w, h;
  pixelRect(x, y, w, h);
  return {float(x) + v.x * float(w), float(y) + v.y * float(h), v.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
  int x, y, w, h;
  pixelRect(x, y, w, h);
  return {(s.x - float(x)) / float(w), (s.y - float(y)) / float(h), s.z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
  // The point at distance v.z in front of the camera along the ray through v.
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 local;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    local = {nx * w, ny * h, -v.z};
  } else {
    // Half the view's height at distance 1. At 60 degrees it is about 0.577, so the top edge at
    // distance 10 lies 5.77 above the centre.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {nx * t * aspect() * v.z, ny * t * v.z, -v.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// The ray starts on the near plane, not at the camera, and v.z is ignored. Orthographic rays are
// parallel and differ only in origin.
Ray Camera::viewportPointToRay(const Vector3& v) const {
  const Transform& tr = transform();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Ray r;
  float n = nearClipPlane;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    r.origin = tr.position() + tr.rotation() * Vector3(nx * w, ny * h, -n);
    r.direction = tr.forward();
  } else {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    Vector3 dir(nx * t * aspect(), ny * t, -1);
    Vector3 world = tr.rotation() * dir;
    r.direction = glm::normalize(world);
    // Uses the vector before normalizing: its depth is exactly 1, so n times it lands on the near
    // plane, also away from the centre.
    r.origin = tr.position() + world * n;
  }
  return r;
}

Ray Camera::screenPointToRay(const Vector3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

void Camera::Render() {
  if (!Graphics::available()) return;
  RenderSystem::renderCamera(*this);
}

bool Camera::readPixels(Texture2D& dest) const {
  if (!Graphics::available()) return false;
  RenderTexture* prev = RenderTexture::active();
  // A null target selects the screen. The previous target is put back below whether or not the
  // read succeeds.
  RenderTexture::setActive(targetTexture.get());
  int x, y, w, h;
  pixelRect(x, y, w, h);
  // Reads no more than dest can hold, starting at the rectangle's lower-left corner; a larger dest
  // is filled only in part.
  bool ok = dest.readPixels({x, y, std::min(w, dest.width()), std::min(h, dest.height())}, 0, 0);
  RenderTexture::setActive(prev);
  if (ok) dest.apply();
  return ok;
}

}  // namespace glz
