// Module room_textures: the workshop's surfaces, all tiling.
// textures/wheel_wood.png  boards with grain running along v (wheel sides, body)
// textures/wheel_head.png  top of the wheel head, planar over the disc:
//                          boards, centring rings and old clay stains
// textures/floor_tiles.png 4 x 4 terracotta tiles
// textures/wall_brick.png  whitewashed brick, 16 courses
// textures/shadow.png      black with a soft radial alpha: a contact core and a soft skirt, 0 from r = 0.44
#include <algorithm>
#include <cmath>

#include "assetgen.h"
#include "noise.h"

namespace glz::assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
using C3 = glm::dvec3;

C3 mix(C3 a, C3 b, double t) { return a + (b - a) * t; }

void put(Image& img, int x, int y, C3 c) {
  float* p = img.at(x, y);
  p[0] = float(std::clamp(c.r, 0.0, 1.0));
  p[1] = float(std::clamp(c.g, 0.0, 1.0));
  p[2] = float(std::clamp(c.b, 0.0, 1.0));
}

// Boards side by side across u, grain along v. Periodic in u and v.
C3 boards(double u, double v, int count, std::uint32_t seed) {
  const double bu = u * count;
  const int board = int(std::floor(bu)) % count;
  const double x = bu - std::floor(bu);
  const double tint = hashUnit(std::uint32_t(board), seed) - 0.5;
  const double centre = hashUnit(std::uint32_t(board), seed + 1) * 3 - 1;
  // Growth rings seen from the side: stretched, warped bands.
  const double warp = 0.6 * fbm(u * count, v, count, 1, 3, seed + 2) + 0.04 * fbm(u * count * 4, v * 5, count * 4, 5, 2, seed + 5);
  const double spread = 4 + 4 * hashUnit(board, seed + 3);
  const double rings = 0.5 + 0.5 * std::sin(kTwoPi * (std::abs(x - centre + 0.15 * warp) * spread + warp));
  const double late = std::pow(rings, 6.0);
  const double fibre = fbm(u * count * 40, v * 6, count * 40, 6, 2, seed + 4);
  C3 c = mix(C3(0.66, 0.48, 0.31), C3(0.47, 0.31, 0.18), 0.75 * late);
  c *= 1 + 0.12 * tint + 0.06 * fibre;
  // Dark joint between boards.
  const double edge = std::min(x, 1 - x) * 512.0 / count;
  c *= 0.55 + 0.45 * smoothstep(0.5, 2.5, edge);
  return c;
}

Image woodTexture() {
  constexpr int N = 512;
  Image img(N, N, 3);
  forRows(N, [&](int y) {
    for (int x = 0; x < N; ++x) put(img, x, y, boards(double(x) / N, 1 - double(y) / N, 4, 0x300Du));
  });
  return img;
}

Image wheelHeadTexture() {
  constexpr int N = 1024;
  Image img(N, N, 3);
  forRows(N, [&](int y) {
    for (int x = 0; x < N; ++x) {
      const double u = double(x) / N, v = 1 - double(y) / N;
      C3 c = boards(u, v, 6, 0x4EADu) * 0.92;
      const double r = std::hypot(u - 0.5, v - 0.5) * 2;  // 1 at the rim of the head
      // Centring rings cut into the top.
      const double ring = std::abs(std::fmod(r * 9 + 0.5, 1.0) - 0.5) / 9 * N * 0.5;
      if (r > 0.15 && r < 0.98) c *= 0.6 + 0.4 * smoothstep(0.4, 1.6, ring);
      // Dried clay left from throwing: pale patches thickest near the middle.
      const double stain = fbm(u * 10, v * 10, 10, 10, 4, 0x51A1u) + 0.6 * (1 - smoothstep(0.1, 0.8, r));
      c = mix(c, C3(0.62, 0.52, 0.45), 0.55 * smoothstep(0.25, 0.7, stain));
      put(img, x, y, c);
    }
  });
  return img;
}

Image floorTexture() {
  constexpr int N = 1024, kTiles = 4;
  Image img(N, N, 3);
  forRows(N, [&](int y) {
    for (int x = 0; x < N; ++x) {
      const double u = double(x) / N, v = double(y) / N;
      const double tu = u * kTiles, tv = v * kTiles;
      const int ti = int(tu), tj = int(tv);
      const double fx = tu - ti, fy = tv - tj;
      const double edge = std::min({fx, 1 - fx, fy, 1 - fy}) * N / kTiles;  // pixels to the joint
      const double h = hashUnit(std::uint32_t(ti), std::uint32_t(tj), 0xF100u);
      C3 tile = mix(C3(0.66, 0.36, 0.24), C3(0.56, 0.30, 0.20), h);
      tile = mix(tile, C3(0.70, 0.46, 0.33), 0.35 * hashUnit(ti, tj, 0xF101u));
      const double cloud = fbm(u * 8, v * 8, 8, 8, 5, 0xF102u);
      const double speck = fbm(u * 160, v * 160, 160, 160, 2, 0xF103u);
      tile *= 1 + 0.10 * cloud + 0.05 * speck;
      // Worn, slightly raised edges: lighter toward the joint, then the grout.
      tile *= 1 + 0.06 * (1 - smoothstep(6, 26, edge));
      const C3 grout = C3(0.60, 0.57, 0.52) * (1 + 0.08 * speck);
      C3 c = mix(grout, tile, smoothstep(4, 7, edge + 1.5 * cloud));
      put(img, x, y, c);
    }
  });
  return img;
}

Image wallTexture() {
  constexpr int N = 1024, kCourses = 16, kPerCourse = 4;
  Image img(N, N, 3);
  forRows(N, [&](int y) {
    for (int x = 0; x < N; ++x) {
      const double u = double(x) / N, v = double(y) / N;
      const int course = int(v * kCourses);
      const double fv = v * kCourses - course;
      double bu = u * kPerCourse + (course % 2 ? 0.5 : 0.0);
      const int brick = int(std::floor(bu)) % kPerCourse;
      const double fu = bu - std::floor(bu);
      const double ex = std::min(fu, 1 - fu) * N / kPerCourse, ey = std::min(fv, 1 - fv) * N / kCourses;
      const double edge = std::min(ex, ey);
      const double rough = fbm(u * 24, v * 24, 24, 24, 4, 0xB41Cu);
      const double h = hashUnit(std::uint32_t(brick), std::uint32_t(course), 0xB41Du);
      const C3 brick_colour = mix(C3(0.62, 0.36, 0.28), C3(0.52, 0.30, 0.24), h) * (1 + 0.1 * rough);
      const C3 lime = C3(0.90, 0.88, 0.82) * (1 + 0.04 * rough);
      // Whitewash worn through in patches, mostly on the faces of the bricks.
      const double wear = smoothstep(0.15, 0.55, fbm(u * 5, v * 5, 5, 5, 5, 0xB41Eu) + 0.25 * h);
      const double is_brick = smoothstep(3, 6, edge + 2 * rough);
      C3 c = mix(lime, brick_colour, 0.55 * wear * is_brick);
      c *= 0.86 + 0.14 * is_brick;  // joints sit back in shadow
      put(img, x, y, c);
    }
  });
  return img;
}

Image shadowTexture() {
  constexpr int N = 256;
  Image img(N, N, 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const double r = std::hypot((x + 0.5) / N - 0.5, (y + 0.5) / N - 0.5);
      // A contact shadow: dark right round the foot (a base of radius factor 1
      // ends near r = 0.2), then a wide, soft skirt of occlusion. Gone by
      // r = 0.44, well inside the picture, so that a shadow grown or shrunk
      // about the centre never shows the picture's edge.
      const double contact = 0.6 * (1 - smoothstep(0.15, 0.26, r));
      const double skirt = 0.5 * (1 - smoothstep(0.12, 0.44, r));
      const double a = std::min(0.9, contact + skirt);
      float* p = img.at(x, y);
      p[0] = p[1] = p[2] = 0.f;
      p[3] = float(a);
    }
  return img;
}

}  // namespace

void runRoomTextures(Context& ctx) {
  std::vector<Context::PngJob> jobs;
  jobs.push_back({"textures/wheel_wood.png", woodTexture(), {{"use", "wheel sides and body"}}});
  jobs.push_back({"textures/wheel_head.png", wheelHeadTexture(), {{"use", "wheel head top, planar over the disc"}}});
  jobs.push_back({"textures/floor_tiles.png", floorTexture(), {{"use", "room floor"}}});
  jobs.push_back({"textures/wall_brick.png", wallTexture(), {{"use", "room back wall"}}});
  jobs.push_back({"textures/shadow.png", shadowTexture(), {{"use", "soft shadow under the pot, clamp to edge"}}});
  ctx.writePngs(std::move(jobs));
}

}  // namespace glz::assetgen
