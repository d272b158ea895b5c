// Module wheel_room: static meshes of the workshop under meshes/.
// One frame for all of them: the wheel axis is the y axis, the top of the
// wheel head is y = 0 (where the pot stands), the floor is y = -8 and the
// back wall is the plane z = -14, facing +z.
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "assetgen.h"
#include "gltf_out.h"
#include "pot_builder.h"
#include "preview.h"

namespace glz::assetgen {

namespace {

using V2 = glm::dvec2;  // (radius, height)
using V3 = glm::dvec3;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFloorY = -8.0;
constexpr double kWallZ = -14.0;

enum class Uv { Planar, Around };

struct Group {
  MeshData m;
  std::uint32_t add(V3 p, glm::dvec2 uv) {
    m.positions.emplace_back(p);
    m.uvs.emplace_back(uv);
    return std::uint32_t(m.positions.size() - 1);
  }
};

// Appends one smooth group (normals shared only inside it) to primitive `prim`.
void append(MeshData& dst, Group& g, int prim) {
  g.m.primitives.resize(1);
  computeSmoothNormals(g.m);
  const auto base = std::uint32_t(dst.positions.size());
  dst.positions.insert(dst.positions.end(), g.m.positions.begin(), g.m.positions.end());
  dst.normals.insert(dst.normals.end(), g.m.normals.begin(), g.m.normals.end());
  dst.uvs.insert(dst.uvs.end(), g.m.uvs.begin(), g.m.uvs.end());
  if (dst.primitives.size() <= size_t(prim)) dst.primitives.resize(size_t(prim) + 1);
  for (auto i : g.m.primitives[0].indices) dst.primitives[size_t(prim)].indices.push_back(base + i);
}

// Revolves a profile around y as one smooth group. The profile runs with the
// outside on its right (clockwise turn of its direction); r = 0 makes a pole.
// Planar: u, v from x, z times `scale` around 0.5. Around: u = `repeat` turns,
// v = arc length times `scale`.
void lathe(MeshData& dst, int prim, const std::vector<V2>& prof, int segments, Uv uv, double scale,
           double repeat = 1, bool closed_loop = false) {
  Group g;
  std::vector<std::vector<std::uint32_t>> rings;
  double arc = 0;
  const size_t n = prof.size();
  for (size_t k = 0; k <= (closed_loop ? n : n - 1); ++k) {
    const V2 q = prof[k % n];
    if (k > 0) arc += glm::length(q - prof[k - 1]);
    std::vector<std::uint32_t> ring;
    const int count = q.x == 0 ? 1 : segments + 1;
    for (int j = 0; j < count; ++j) {
      const double a = 2 * kPi * (j % segments) / segments;
      const V3 p = q.x == 0 ? V3(0, q.y, 0) : V3(q.x * std::cos(a), q.y, -q.x * std::sin(a));
      const glm::dvec2 t = uv == Uv::Planar ? glm::dvec2(0.5 + p.x * scale, 0.5 - p.z * scale)
                                            : glm::dvec2(repeat * j / segments, arc * scale);
      ring.push_back(g.add(p, t));
    }
    rings.push_back(ring);
  }
  auto& ix = g.m.primitives.emplace_back().indices;
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const auto &r0 = rings[k], &r1 = rings[k + 1];
    for (int j = 0; j < segments; ++j) {
      const size_t j0 = size_t(j), j1 = size_t(j + 1);
      if (r1.size() == 1) {
        ix.insert(ix.end(), {r0[j0], r0[j1], r1[0]});
      } else if (r0.size() == 1) {
        ix.insert(ix.end(), {r0[0], r1[j1], r1[j0]});
      } else {
        ix.insert(ix.end(), {r0[j0], r0[j1], r1[j1], r0[j0], r1[j1], r1[j0]});
      }
    }
  }
  append(dst, g, prim);
}

// Flat grid quad from corner o along edges eu (n_u cells) and ev (n_v cells);
// its front faces the side of cross(eu, ev). uv = (uv0 + (i/n_u, j/n_v) * uv_size).
void grid(MeshData& dst, int prim, V3 o, V3 eu, V3 ev, int n_u, int n_v, glm::dvec2 uv_size) {
  Group g;
  for (int j = 0; j <= n_v; ++j)
    for (int i = 0; i <= n_u; ++i) {
      const double a = double(i) / n_u, b = double(j) / n_v;
      g.add(o + eu * a + ev * b, glm::dvec2(a * uv_size.x, b * uv_size.y));
    }
  auto& ix = g.m.primitives.emplace_back().indices;
  for (int j = 0; j < n_v; ++j)
    for (int i = 0; i < n_u; ++i) {
      const auto v00 = std::uint32_t(j * (n_u + 1) + i), v10 = v00 + 1, v01 = v00 + std::uint32_t(n_u + 1),
                 v11 = v01 + 1;
      ix.insert(ix.end(), {v00, v10, v11, v00, v11, v01});
    }
  append(dst, g, prim);
}

// Convex block from its 8 corners (bottom face 0-3, top face 4-7, both
// counter-clockwise seen from above); flat faces, uv by face size.
void block(MeshData& dst, int prim, const std::array<V3, 8>& c, double uv_scale) {
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    Group g;
    const V3 a = c[size_t(f[0])], b = c[size_t(f[1])], d = c[size_t(f[3])];
    const V3 eu = glm::normalize(b - a), ev = glm::normalize(d - a);
    for (int k = 0; k < 4; ++k) {
      const V3 p = c[size_t(f[k])];
      g.add(p, glm::dvec2(glm::dot(p - a, eu), glm::dot(p - a, ev)) * uv_scale);
    }
    g.m.primitives.emplace_back().indices = {0, 1, 2, 0, 2, 3};
    append(dst, g, prim);
  }
}

void arc(std::vector<V2>& out, V2 c, double r, double a0_deg, double a1_deg, int n) {
  for (int k = 1; k <= n; ++k) {
    const double a = (a0_deg + (a1_deg - a0_deg) * k / n) * kPi / 180;
    out.push_back(c + V2(std::cos(a), std::sin(a)) * r);
  }
}

MeshData wheelHead() {
  // 0: top (wheel_head.png), 1: rim, underside and hub (wood)
  MeshData m;
  constexpr int S = 64;
  const double R = 2.6;
  lathe(m, 1, {{0, -0.9}, {0.55, -0.9}}, S, Uv::Planar, 0.2);
  lathe(m, 1, {{0.55, -0.9}, {0.55, -0.25}}, S, Uv::Around, 0.3, 4);
  lathe(m, 1, {{0.55, -0.25}, {R - 0.05, -0.25}}, S, Uv::Planar, 0.2);
  // The rim is a rounded lip standing a little above the top: seen from the
  // front, the far side of a rim flush with the top would show only as a
  // sliver thinner than a pixel, a dotted line at the back of the head.
  std::vector<V2> rim = {{R - 0.05, -0.25}, {R, -0.17}};
  arc(rim, {R - 0.12, -0.09}, 0.12, 0, 120, 8);
  // The top lies a hair below the pot's foot (y 0): flush with it, the
  // foot's edge and the top tie in the depth test and the contact line
  // flickers with the drawing order.
  constexpr double kTop = -0.004;
  rim.push_back({R - 0.2, kTop});
  lathe(m, 1, rim, S, Uv::Around, 0.5, 8);
  lathe(m, 0, {{R - 0.2, kTop}, {1.8, kTop}, {0.9, kTop}, {0, kTop}}, S, Uv::Planar, 1 / (2 * R));
  return m;
}

MeshData wheelBody() {
  // 0: splash pan (plain glazed material), 1: pedestal and pedal (wood)
  MeshData m;
  constexpr int S = 64;
  {  // splash pan: a thin basin around the head, as one closed loop
    std::vector<V2> pan = {{3.2, -0.55}, {0.8, -0.55}, {0.8, -0.61}, {3.24, -0.61}};
    pan.push_back({3.52, -0.08});
    arc(pan, {3.485, -0.08}, 0.035, 0, 180, 6);
    lathe(m, 0, pan, S, Uv::Around, 0.3, 6, true);
  }
  {  // pedestal with a foot
    lathe(m, 1, {{0, kFloorY}, {2.5, kFloorY}}, S, Uv::Planar, 0.15);
    std::vector<V2> side = {{2.5, kFloorY}, {2.5, kFloorY + 0.3}, {2.3, kFloorY + 0.4}, {1.75, -0.62}};
    lathe(m, 1, side, S, Uv::Around, 0.12, 4);
    lathe(m, 1, {{1.75, -0.62}, {0, -0.62}}, S, Uv::Planar, 0.15);
  }
  {  // foot pedal in front of the wheel, a wedge on the floor
    const double y0 = kFloorY, x0 = -0.6, x1 = 0.6, z0 = 3.0, z1 = 4.6;
    block(m, 1,
          {V3(x0, y0, z1), V3(x1, y0, z1), V3(x1, y0, z0), V3(x0, y0, z0), V3(x0, y0 + 0.22, z1),
           V3(x1, y0 + 0.22, z1), V3(x1, y0 + 0.5, z0), V3(x0, y0 + 0.5, z0)},
          0.5);
  }
  return m;
}

MeshData room() {
  // 0: floor, 1: back wall; textures repeat every 20 (floor) and 16 (wall) units
  MeshData m;
  const double x0 = -30, x1 = 30, z1 = 16;
  grid(m, 0, V3(x0, kFloorY, z1), V3(x1 - x0, 0, 0), V3(0, 0, kWallZ - z1), 12, 6,
       {(x1 - x0) / 20, (z1 - kWallZ) / 20});
  grid(m, 1, V3(x0, kFloorY, kWallZ), V3(x1 - x0, 0, 0), V3(0, 30, 0), 12, 6, {(x1 - x0) / 16, 30.0 / 16});
  return m;
}

// The shadow under the pot: a flat disc just above the wheel head's top,
// round like the head and inside its flat part, facing up. Its picture
// spans 4 units (u, v = 0.5 + x / 4, 0.5 - z / 4), as a 4 x 4 quad's would.
MeshData shadowDisc() {
  MeshData m;
  Group g;
  constexpr int S = 64;
  constexpr double kRadius = 2.38, kSpan = 4.0;
  g.add(V3(0, 0.01, 0), glm::dvec2(0.5, 0.5));
  for (int j = 0; j < S; ++j) {
    const double a = 2 * kPi * j / S;
    const V3 p(kRadius * std::cos(a), 0.01, -kRadius * std::sin(a));
    g.add(p, glm::dvec2(0.5 + p.x / kSpan, 0.5 - p.z / kSpan));
  }
  auto& ix = g.m.primitives.emplace_back().indices;
  for (int j = 0; j < S; ++j) ix.insert(ix.end(), {0u, std::uint32_t(1 + j), std::uint32_t(1 + (j + 1) % S)});
  append(m, g, 0);
  return m;
}

MaterialDesc textured(const std::string& name, const std::string& tex, float roughness) {
  MaterialDesc d;
  d.name = name;
  d.base_color_uri = "../textures/" + tex;
  d.roughness = roughness;
  return d;
}

void write(Context& ctx, const std::string& name, const MeshData& m, const std::vector<MaterialDesc>& mats) {
  MeshData mesh = m;
  for (size_t p = 0; p < mesh.primitives.size(); ++p) mesh.primitives[p].material = int(p);
  ctx.write("meshes/" + name + ".glb", encodeGlb(name, mesh, mats, nullptr, nullptr), "mesh",
            {{"vertices", mesh.positions.size()}, {"triangles", mesh.triangleCount()},
             {"primitives", mesh.primitives.size()}});
}

// The workshop as the scene would put it together, with a plain pot.
void writePreview(const Context& ctx, const MeshData& head, const MeshData& body, const MeshData& rm,
                  const MeshData& shadow) {
  auto tex = [&](const char* name) { return ctx.image(std::string("textures/") + name); };
  const Image *wood = tex("wheel_wood.png"), *top = tex("wheel_head.png"), *floor_t = tex("floor_tiles.png"),
              *wall = tex("wall_brick.png"), *clay = tex("clay_wet.png"), *clay_n = tex("clay_wet_normal.png"),
              *shade = tex("shadow.png");
  if (!wood || !top || !floor_t || !wall || !clay || !clay_n || !shade) return;
  pot::PotSpec plain;
  plain.name = "preview";
  plain.outer_radius = [](double) { return pot::kRadius; };
  MeshData pot_mesh = pot::buildPot(plain).mesh;
  Image img(1536, 512, 3);
  for (float& p : img.px) p = 0.2f;
  const PreviewView views[2] = {{20, 14, {0, -1.5, 0}, 24, 40}, {35, 60, {0, 0.3, 0}, 9, 40}};
  for (int i = 0; i < 2; ++i) {
    PreviewPanel panel(img, i * 768, 768, views[i]);
    panel.draw(rm, [&](int prim, float u, float v) { return sampleImage(prim == 0 ? *floor_t : *wall, u, v); });
    panel.draw(body, [&](int prim, float u, float v) {
      return prim == 0 ? glm::dvec3(0.80, 0.80, 0.76) : sampleImage(*wood, u, v);
    });
    panel.draw(head, [&](int prim, float u, float v) { return sampleImage(prim == 0 ? *top : *wood, u, v); });
    panel.draw(
        pot_mesh, [&](int, float u, float v) { return sampleImage(*clay, u, v); },
        [&](int, float u, float v) { return sampleImage(*clay_n, u, v) * 2.0 - 1.0; });
    panel.blend(shadow, [&](int, float u, float v) {
      const float* p = shade->wrapped(int(u * shade->width), int((1 - v) * shade->height));
      return glm::dvec4(0, 0, 0, p[3]);
    });
  }
  const auto png = encodePng(img);
  if (std::FILE* f = std::fopen((ctx.preview_dir / "workshop.png").string().c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

}  // namespace

void runWheelRoom(Context& ctx) {
  write(ctx, "wheel_head", wheelHead(),
        {textured("wheel_head_top", "wheel_head.png", 0.6f), textured("wheel_wood", "wheel_wood.png", 0.7f)});
  MaterialDesc pan;
  pan.name = "wheel_pan";
  pan.base_color = {0.80f, 0.80f, 0.76f, 1.f};
  pan.roughness = 0.35f;
  write(ctx, "wheel_body", wheelBody(), {pan, textured("wheel_wood", "wheel_wood.png", 0.7f)});
  write(ctx, "room", room(), {textured("floor", "floor_tiles.png", 0.85f), textured("wall", "wall_brick.png", 0.95f)});
  MaterialDesc shadow = textured("shadow", "shadow.png", 1.f);
  shadow.clamp = true;
  shadow.blend = true;
  write(ctx, "shadow_disc", shadowDisc(), {shadow});
  if (!ctx.preview_dir.empty()) writePreview(ctx, wheelHead(), wheelBody(), room(), shadowDisc());
}

}  // namespace glz::assetgen
