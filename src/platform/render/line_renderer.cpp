/*
 * Rebuilds a camera-facing strip each time collect runs: two vertices per point, two triangles per
 * segment. worldPoint hides the choice of space, so bounds and the mesh both work in world space
 * and the strip is drawn with an identity matrix.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace glz {

GLZ_REGISTER(LineRenderer, Renderer) {
  t.field("positions", &LineRenderer::positions);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("loop", &LineRenderer::loop);
}

// A negative count empties the line; growing it adds points at the origin, shrinking drops the
// last ones.
void LineRenderer::setPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n), Vector3(0)); }

void LineRenderer::setPosition(int index, const Vector3& p) {
  if (index >= 0 && size_t(index) < positions.size()) positions[size_t(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
  return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : Vector3(0);
}

void LineRenderer::setWidth(float start, float end) {
  startWidth = start;
  endWidth = end;
}

void LineRenderer::setColors(const Color& start, const Color& end) {
  startColor = start;
  endColor = end;
}

Vector3 LineRenderer::worldPoint(size_t i) const {
  return useWorldSpace ? positions[i] : transform().transformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
  Bounds b;
  if (positions.empty()) {
    b.center = transform().position();
    return b;
  }
  Vector3 mn = worldPoint(0), mx = mn;
  for (size_t i = 1; i < positions.size(); ++i) {
    Vector3 p = worldPoint(i);
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // Vertices lie half a width to either side of a point, so the box grows by half of the wider
  // end.
  float w = std::max(startWidth, endWidth) * 0.5f;
  b.setMinMax(mn - Vector3(w), mx + Vector3(w));
  return b;
}

void LineRenderer::collect(const Camera& camera, DrawList& out) {
  size_t n = positions.size();
  if (n < 2 || sharedMaterials.empty() || !sharedMaterials[0]) return;
  // A loop visits its first point again to close: 4 points make 5 vertex pairs, 10 vertices and 4
  // quads.
  size_t points = loop ? n + 1 : n;
  mesh_.vertices.resize(points * 2);
  mesh_.colors.resize(points * 2);
  mesh_.uv.resize(points * 2);
  mesh_.normals.clear();
  if (mesh_.subMeshes.size() != 1) mesh_.subMeshes.resize(1);
  auto& tris = mesh_.subMeshes[0];
  tris.resize((points - 1) * 6);
  mesh_.dynamic = true;
  const Transform& cam = camera.transform();
  Vector3 eye = cam.position(), camForward = cam.forward();
  float length = 0;
  for (size_t i = 0; i + 1 < points; ++i) length += glm::length(worldPoint((i + 1) % n) - worldPoint(i % n));
  float along = 0;
  for (size_t i = 0; i < points; ++i) {
    Vector3 p = worldPoint(i % n);
    // On a loop the first and the repeated last point get the same neighbours, so their directions
    // agree and the seam closes.
    Vector3 prev = i > 0 ? worldPoint((i - 1) % n) : (loop ? worldPoint(n - 1) : p);
    Vector3 next = i + 1 < points ? worldPoint((i + 1) % n) : (loop ? worldPoint(1 % n) : p);
    if (i > 0) along += glm::length(p - prev);
    // A line of zero length spreads t by index instead of dividing by zero; points is at least 2
    // here.
    float t = length > 0 ? along / length : float(i) / float(points - 1);
    Vector3 dir = next - prev;
    if (glm::dot(dir, dir) < 1e-12f) dir = Vector3(1, 0, 0);
    Vector3 view = camera.orthographic ? -camForward : eye - p;
    Vector3 side = glm::cross(dir, view);
    float sl = glm::length(side);
    // A segment seen end-on gives no usable cross product, so a fixed side stands in and avoids
    // NaN vertices.
    side = sl > 1e-8f ? side / sl : Vector3(0, 1, 0);
    float w = Lerp(startWidth, endWidth, t) * 0.5f;
    Color c = Lerp(startColor, endColor, t);
    mesh_.vertices[i * 2] = p - side * w;
    mesh_.vertices[i * 2 + 1] = p + side * w;
    mesh_.colors[i * 2] = c;
    mesh_.colors[i * 2 + 1] = c;
    mesh_.uv[i * 2] = {t, 0};
    mesh_.uv[i * 2 + 1] = {t, 1};
  }
  for (size_t i = 0; i + 1 < points; ++i) {
    // Pair i is a and a+1, the next pair a+2 and a+3; both triangles share the diagonal from a to
    // a+3.
    uint32_t a = uint32_t(i * 2);
    uint32_t* q = &tris[i * 6];
    q[0] = a;
    q[1] = a + 2;
    q[2] = a + 3;
    q[3] = a;
    q[4] = a + 3;
    q[5] = a + 1;
  }
  mesh_.markChanged();
  Vector3 center = (mesh_.vertices.front() + mesh_.vertices.back()) * 0.5f;
  out.add(&mesh_, 0, sharedMaterials[0].get(), &identity_, this, center);
}

}  // namespace glz
