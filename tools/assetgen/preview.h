// Small software renderer for looking at generated meshes (--preview DIR).
// Not used by the build.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gltf_out.h"
#include "image.h"

namespace glz::assetgen {

struct PreviewView {
  double yaw_deg = 125, pitch_deg = 20;  // camera around the target
  glm::dvec3 target{0, 1.4, 0};
  double distance = 8, fov_deg = 35;
};

using Albedo = std::function<glm::dvec3(int prim, float u, float v)>;
// Tangent-space normal (x along u, y along v) from (primitive, uv), or empty.
using NormalMap = std::function<glm::dvec3(int prim, float u, float v)>;

// Bilinear, wrapping lookup of an image at texture coordinates (v up).
glm::dvec3 sampleImage(const Image& img, double u, double v);

// Shades meshes into the panel x0..x0+w of `img` (RGB), sharing one depth
// buffer; `albedo` gives the surface colour from (primitive, uv). Normals are
// recomputed from the triangles; back faces are culled, so a wrongly wound
// surface shows as a hole.
class PreviewPanel {
 public:
  PreviewPanel(Image& img, int x0, int w, const PreviewView& view);
  void draw(const MeshData& mesh, const Albedo& albedo, const NormalMap& normal_map = nullptr);
  // Blends an unlit colour over what is drawn (depth tested, not written);
  // `rgba` gives colour and coverage from (primitive, uv).
  void blend(const MeshData& mesh, const std::function<glm::dvec4(int prim, float u, float v)>& rgba);

 private:
  Image& img_;
  int x0_, w_;
  PreviewView view_;
  std::vector<double> depth_;
  const std::function<glm::dvec4(int, float, float)>* blending_ = nullptr;
};

inline void renderPreview(Image& img, int x0, int w, const MeshData& mesh, const PreviewView& view,
                          const Albedo& albedo) {
  PreviewPanel(img, x0, w, view).draw(mesh, albedo);
}

}  // namespace glz::assetgen
