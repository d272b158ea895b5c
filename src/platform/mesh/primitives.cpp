/*
 * Builds simple shapes as indexed meshes with normals, texture coordinates and bounds. Flat shapes
 * are made of four-corner faces, while the sphere and the lathe are grids of rows and columns
 * joined by two triangles per cell. Triangles run counter-clockwise seen from the side their
 * normals face, and changes to vertex order must keep that.
 */
#include "platform/mesh/primitives.h"

#include <cmath>

namespace glz {
namespace {
constexpr float kPi = 3.14159265358979f;
}

std::shared_ptr<Mesh> makeQuad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  m->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  m->normals.assign(4, Vector3(0, 0, 1));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->subMeshes = {{0, 1, 2, 0, 2, 3}};
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> makePlane(float width, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  float w = width * 0.5f, d = depth * 0.5f;
  // Starts at +z, the near edge seen from above, so that the same index order as the quad's faces
  // +Y.
  m->vertices = {{-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d}};
  m->normals.assign(4, Vector3(0, 1, 0));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->subMeshes = {{0, 1, 2, 0, 2, 3}};
  m->recalculateBounds();
  return m;
}

// Gives each face its own four vertices, 24 in all, because corners shared between faces could not
// hold separate normals and uv.
std::shared_ptr<Mesh> makeCube(float size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cube";
  float s = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<uint32_t> tris;
  for (const Vector3& n : normals) {
    // up must not be parallel to n, or the cross product is zero; the top and bottom faces
    // therefore use the z axis. For n = (0, 1, 0), up is (0, 0, -1) and right is (1, 0, 0).
    Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, -n.y) : Vector3(0, 1, 0);
    Vector3 right = glm::cross(up, n);
    uint32_t b = uint32_t(m->vertices.size());
    Vector3 c = n * s;
    m->vertices.push_back(c - right * s - up * s);
    m->vertices.push_back(c + right * s - up * s);
    m->vertices.push_back(c + right * s + up * s);
    m->vertices.push_back(c - right * s + up * s);
    for (int i = 0; i < 4; ++i) m->normals.push_back(n);
    m->uv.insert(m->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  m->subMeshes = {tris};
  m->recalculateBounds();
  return m;
}

// Rows run from the bottom pole (v = 0) to the top. Each has segments + 1 vertices: the last
// repeats the first one's place with u = 1 instead of 0, so the texture does not run backwards
// across the seam. The defaults give 17 * 25 = 425 vertices. Counts too small to enclose a volume
// are raised to 3 and 2.
std::shared_ptr<Mesh> makeSphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float phi = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / float(segments);
      float th = u * 2 * kPi;
      Vector3 n(std::sin(phi) * std::cos(th), -std::cos(phi), -std::sin(phi) * std::sin(th));
      m->vertices.push_back(n * radius);
      m->normals.push_back(n);
      m->uv.push_back({u, v});
    }
  }
  std::vector<uint32_t> tris;
  uint32_t row = uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b lie on the lower row, c and d above them. With 24 segments, r = 1 and s = 2 give a
      // = 27, b = 28, c = 52, d = 53.
      uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
      tris.insert(tris.end(), {a, b, d, a, d, c});
    }
  m->subMeshes = {tris};
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> makeLathe(const std::vector<Vector2>& profile, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Lathe";
  // One point spans no surface; the caller gets a named mesh without vertices or sub-meshes, not
  // null.
  if (profile.size() < 2) return m;
  segments = std::max(3, segments);
  // Running length up to each point, for v. Points (1, 0), (1, 2), (2, 2) give 0, 2, 3 and so v =
  // 0, 0.67, 1. A total of zero is replaced by 1 to keep the division valid.
  std::vector<float> along(profile.size(), 0.0f);
  for (size_t i = 1; i < profile.size(); ++i) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
  float total = along.back() > 0 ? along.back() : 1.0f;
  for (size_t i = 0; i < profile.size(); ++i) {
    // Profile tangent for the normal: outward perpendicular of the curve.
    Vector2 prev = profile[i > 0 ? i - 1 : i], next = profile[i + 1 < profile.size() ? i + 1 : i];
    Vector2 t = next - prev;
    // Turning the tangent clockwise points outwards only if the profile runs upwards: (0, 1)
    // becomes (1, 0). Coinciding neighbours have no direction and fall back to straight out.
    Vector2 n2 = glm::length(t) > 0 ? glm::normalize(Vector2(t.y, -t.x)) : Vector2(1, 0);
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / float(segments);
      float th = u * 2 * kPi;
      float c = std::cos(th), sn = std::sin(th);
      m->vertices.push_back({profile[i].x * c, profile[i].y, -profile[i].x * sn});
      m->normals.push_back(glm::normalize(Vector3(n2.x * c, n2.y, -n2.x * sn)));
      m->uv.push_back({u, along[i] / total});
    }
  }
  std::vector<uint32_t> tris;
  uint32_t row = uint32_t(segments + 1);
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = uint32_t(i) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
      tris.insert(tris.end(), {a, b, d, a, d, c});
    }
  m->subMeshes = {tris};
  m->recalculateBounds();
  return m;
}

// The prefix is optional here, so "cube" works like "builtin/cube". Each call builds a new mesh,
// so changing one result does not affect another.
std::shared_ptr<Mesh> builtinMesh(const std::string& path) {
  std::string n = path.rfind("builtin/", 0) == 0 ? path.substr(8) : path;
  if (n == "quad") return makeQuad();
  if (n == "cube") return makeCube();
  if (n == "sphere") return makeSphere();
  if (n == "plane") return makePlane();
  return nullptr;
}

}  // namespace glz
