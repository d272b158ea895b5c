/*
 * Rasterizes triangle meshes on the CPU into one vertical strip of an image, with perspective, a
 * depth buffer and one light fixed to the camera. Drawing and blending share the same projection
 * and triangle loop; a member pointer set for the length of a blend call selects the branch that
 * mixes colours. Depth lasts as long as the panel, so opaque meshes have to be drawn before
 * anything blended over them.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace glz::assetgen {

// Keeps a reference, so the image must outlive the panel. Depth is indexed from the panel's own
// left edge, and x0 is added only when writing pixels; x0 + w must fit the image width, as nothing
// here clamps to it.
PreviewPanel::PreviewPanel(Image& img, int x0, int w, const PreviewView& view)
    : img_(img), x0_(x0), w_(w), view_(view),
      depth_(size_t(w) * img.height, std::numeric_limits<double>::infinity()) {}

glm::dvec3 sampleImage(const Image& img, double u, double v) {
  // Texel centres sit at half coordinates, and v is flipped because row 0 is the top. In a 4-pixel
  // row, u = 0.5 gives x = 1.5, an even mix of columns 1 and 2.
  const double x = u * img.width - 0.5, y = (1 - v) * img.height - 0.5;
  // floor, not truncation: u = 0 gives x = -0.5, which must start at column -1 and wrap.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  glm::dvec3 out(0);
  for (int k = 0; k < 4; ++k) {
    const int dx = k & 1, dy = k >> 1;
    const float* p = img.wrapped(x0 + dx, y0 + dy);
    // Images with fewer than three channels are read as grey.
    const glm::dvec3 c = img.channels >= 3 ? glm::dvec3(p[0], p[1], p[2]) : glm::dvec3(p[0]);
    out += c * ((dx ? fx : 1 - fx) * (dy ? fy : 1 - fy));
  }
  return out;
}

void PreviewPanel::blend(const MeshData& mesh, const std::function<glm::dvec4(int, float, float)>& rgba) {
  blending_ = &rgba;
  // The empty albedo is fine because the blending branch leaves the pixel loop before shading.
  // Triangles mix in index order, without sorting.
  draw(mesh, nullptr);
  blending_ = nullptr;
}

void PreviewPanel::draw(const MeshData& mesh, const Albedo& albedo, const NormalMap& normal_map) {
  using V3 = glm::dvec3;
  Image& img = img_;
  const PreviewView& view = view_;
  const int x0 = x0_, w = w_;
  const int h = img.height;
  std::vector<double>& depth = depth_;
  // Copied because the normals are overwritten.
  MeshData m = mesh;
  computeSmoothNormals(m);
  const double yaw = view.yaw_deg * M_PI / 180, pitch = view.pitch_deg * M_PI / 180;
  const V3 eye = view.target + V3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)) *
                                   view.distance;
  const V3 fwd = glm::normalize(view.target - eye);
  // Needs a pitch short of 90 degrees either way; looking straight along y leaves no right vector.
  const V3 right = glm::normalize(glm::cross(fwd, V3(0, 1, 0)));
  const V3 up = glm::cross(right, fwd);
  // Built from the camera axes, above and to the left of the viewer, so shading looks alike from
  // any yaw.
  const V3 light = glm::normalize(-fwd * 0.7 + up * 0.6 - right * 0.5);
  // Focal length in pixels from the vertical field of view; the 360 halves the angle. 512 rows at
  // 35 degrees give about 812.
  const double f = 0.5 * h / std::tan(view.fov_deg * M_PI / 360);

  struct P {
    double x, y, z;
  };
  std::vector<P> sp(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const V3 d = V3(m.positions[i]) - eye;
    const double z = glm::dot(d, fwd);
    // Points at or behind the eye give meaningless x and y here; the z test below drops their
    // triangles.
    sp[i] = {w / 2.0 + glm::dot(d, right) * f / z, h / 2.0 - glm::dot(d, up) * f / z, z};
  }
  for (int prim = 0; prim < int(m.primitives.size()); ++prim) {
    const auto& ix = m.primitives[size_t(prim)].indices;
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
      const P a = sp[ix[t]], b = sp[ix[t + 1]], c = sp[ix[t + 2]];
      if (a.z < 0.1 || b.z < 0.1 || c.z < 0.1) continue;  // no clipping: drop what crosses the eye plane
      const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // Zero area goes too, which keeps the divisions by area below valid.
      if (area >= 0) continue;  // back face (screen y points down)
      const int xmin = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
      const int xmax = std::min(w - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
      const int ymin = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
      const int ymax = std::min(h - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = ymin; y <= ymax; ++y) {
        for (int x = xmin; x <= xmax; ++x) {
          const double px = x + 0.5, py = y + 0.5;
          // Edge areas carry the same negative sign as area, so all three weights are positive
          // inside the triangle.
          const double s0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
          const double s1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
          const double s2 = 1 - s0 - s1;
          if (s0 < 0 || s1 < 0 || s2 < 0) continue;
          // Perspective-correct weights.
          const double q0 = s0 / a.z, q1 = s1 / b.z, q2 = s2 / c.z, qs = q0 + q1 + q2;
          const double w0 = q0 / qs, w1 = q1 / qs, w2 = q2 / qs;
          const double z = 1 / qs;
          double& dz = depth[size_t(y) * w + x];
          // Equal depth loses, so a blended layer must lie strictly in front of the surface it
          // covers.
          if (z >= dz) continue;
          if (blending_) {
            const glm::vec2 tuv =
                m.uvs[ix[t]] * float(w0) + m.uvs[ix[t + 1]] * float(w1) + m.uvs[ix[t + 2]] * float(w2);
            const glm::dvec4 src = (*blending_)(prim, tuv.x, tuv.y);
            float* out = img.at(x0 + x, y);
            for (int k = 0; k < 3; ++k) out[k] = float(out[k] * (1 - src.a) + src[k] * src.a);
            continue;
          }
          dz = z;
          V3 n = glm::normalize(V3(m.normals[ix[t]]) * w0 + V3(m.normals[ix[t + 1]]) * w1 +
                                      V3(m.normals[ix[t + 2]]) * w2);
          const glm::vec2 uv = m.uvs[ix[t]] * float(w0) + m.uvs[ix[t + 1]] * float(w1) + m.uvs[ix[t + 2]] * float(w2);
          const V3 pos = V3(m.positions[ix[t]]) * w0 + V3(m.positions[ix[t + 1]]) * w1 + V3(m.positions[ix[t + 2]]) * w2;
          if (normal_map) {
            // Tangents come from the y axis and the normal, not from the uvs: u runs horizontally
            // and v up the wall. Where the normal is vertical no such tangent exists, and the
            // smooth normal is kept.
            const V3 tu = glm::cross(V3(0, 1, 0), n);
            if (glm::length(tu) > 1e-3) {
              const V3 tan_u = glm::normalize(tu), tan_v = glm::cross(n, tan_u);
              const V3 tn = normal_map(prim, uv.x, uv.y);
              n = glm::normalize(tan_u * tn.x + tan_v * tn.y + n * tn.z);
            }
          }
          const V3 view_dir = glm::normalize(eye - pos);
          const V3 half = glm::normalize(light + view_dir);
          const double diff = std::max(0.0, glm::dot(n, light));
          // The highlight is added on top of the albedo in white, at most 0.35.
          const double spec = std::pow(std::max(0.0, glm::dot(n, half)), 40.0) * 0.35;
          const V3 col = albedo(prim, uv.x, uv.y) * (0.25 + 0.75 * diff) + V3(spec);
          float* out = img.at(x0 + x, y);
          out[0] = float(col.r);
          out[1] = float(col.g);
          out[2] = float(col.b);
        }
      }
    }
  }
}

}  // namespace glz::assetgen
