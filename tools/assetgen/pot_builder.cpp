/*
 * Builds a closed pot mesh by revolving a 2D wall profile around the y axis and joining handle
 * tubes to holes cut in its outer wall. buildPot passes a Build object through the stages:
 * buildProfile yields the rings, revolveSections turns them into vertices, addHandle marks wall
 * quads as removed and adds tubes, and triangulateMain fills in what is left of the wall. Handles
 * must therefore come before wall triangulation. The finished mesh must pass validateClosed, which
 * relies on coincident vertices having bit-identical positions, so several steps below take care
 * to reproduce the same coordinates exactly.
 */
#include "pot_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace glz::assetgen::pot {

namespace {

using V2 = glm::dvec2;  // (radius, height) in the profile plane
using V3 = glm::dvec3;
constexpr double kPi = 3.14159265358979323846;
// Also the cell size of NearIndex and the smallest gap that validateClosed accepts between two
// different positions.
constexpr double kSeamDistance = 0.01;  // vertices closer than this are one seam group

// ---------------------------------------------------------------- profile

struct Curve2 {
  // Polyline points, with s[i] holding the arc length from p[0] to p[i]. finish() must run after
  // the last point is added and before length() or at().
  std::vector<V2> p;
  std::vector<double> s;
  void finish() {
    s.assign(p.size(), 0.0);
    for (size_t i = 1; i < p.size(); ++i) s[i] = s[i - 1] + glm::length(p[i] - p[i - 1]);
  }
  double length() const { return s.back(); }
  V2 at(double t) const {
    if (t <= 0) return p.front();
    if (t >= length()) return p.back();
    // upper_bound gives the first sample beyond t, so s[i - 1] <= t < s[i] and the divisor below
    // is positive even if neighbouring samples coincide. The two early returns keep i inside the
    // array.
    const size_t i = size_t(std::upper_bound(s.begin(), s.end(), t) - s.begin());
    const double f = (t - s[i - 1]) / (s[i] - s[i - 1]);
    return p[i - 1] + (p[i] - p[i - 1]) * f;
  }
};

struct Fillet {
  V2 p1, p2, c;
};

// Circular corner of radius f between incoming direction din and outgoing dout at k.
Fillet makeFillet(V2 k, V2 din, V2 dout, double f) {
  // din and dout must be unit vectors. The clamp keeps rounding from pushing the dot product
  // outside the domain of acos.
  const double alpha = std::acos(std::clamp(glm::dot(din, dout), -1.0, 1.0));
  // Distance from the corner to each tangent point. For k = (1, 0), din = (1, 0), dout = (0, 1)
  // and f = 0.1, the angle is 90 degrees, len is 0.1, p1 is (0.9, 0), p2 is (1, 0.1) and the
  // centre is (0.9, 0.1).
  const double len = f * std::tan(alpha / 2);
  const double turn = din.x * dout.y - din.y * dout.x;
  // The normal of din on the side the path turns to, so the centre falls inside the corner for
  // left and right turns alike.
  const V2 m = turn > 0 ? V2(-din.y, din.x) : V2(din.y, -din.x);
  const V2 p1 = k - din * len;
  return {p1, k + dout * len, p1 + m * f};
}

// Interior points of the arc from a to b around c (radius blended linearly).
void arcInterior(std::vector<V2>& out, V2 a, V2 b, V2 c, int n) {
  const double a0 = std::atan2(a.y - c.y, a.x - c.x);
  // The end angle is shifted by whole turns until the arc takes the short way round from a to b.
  double a1 = std::atan2(b.y - c.y, b.x - c.x);
  while (a1 - a0 > kPi) a1 -= 2 * kPi;
  while (a1 - a0 < -kPi) a1 += 2 * kPi;
  const double r0 = glm::length(a - c), r1 = glm::length(b - c);
  // Both end points are left out because the caller adds them itself; n = 3 gives two points.
  // Adding them here as well would create zero-length profile steps and degenerate triangles.
  for (int k = 1; k < n; ++k) {
    const double t = double(k) / n;
    const double ang = a0 + (a1 - a0) * t, r = r0 + (r1 - r0) * t;
    out.push_back(c + V2(std::cos(ang), std::sin(ang)) * r);
  }
}

struct Profile {
  std::vector<V2> rings;  // main section, base underside ring first, floor centre (pole) last
  int wall_first = 0, wall_last = 0;  // outer wall rings (inclusive)
  double r_logo = 0.5;
  int logo_rings = 3;
};

// Unit tangent of the outer wall by central difference. Its y part is positive, so it points up
// the wall, and (t.y, -t.x) is then the normal facing away from the axis. The radius function is
// sampled 1e-4 beyond y, hence slightly below 0 at the foot.
V2 outerTangent(const std::function<double(double)>& r, double y) {
  const double e = 1e-4;
  return glm::normalize(V2((r(y + e) - r(y - e)) / (2 * e), 1.0));
}

Profile buildProfile(const PotSpec& spec) {
  const auto& R = spec.outer_radius;
  const double T = kWall, H = kHeight;

  // Height where the outer wall meets the rim, chosen so the rim's top is at H.
  double y_top = H - T / 2;
  // A leaning wall tilts the rim's half circle, so its highest point is not simply T / 2 above
  // y_top. Each pass samples the half circle and shifts y_top by the remaining error. For a
  // vertical wall the starting value is already right.
  for (int it = 0; it < 8; ++it) {
    const V2 o(R(y_top), y_top), t = outerTangent(R, y_top), n(t.y, -t.x);
    const V2 c = o - n * (T / 2);
    double max_y = -1e9;
    for (int k = 0; k <= 180; ++k) {
      const double th = kPi * k / 180;
      max_y = std::max(max_y, c.y + T / 2 * (std::cos(th) * n.y + std::sin(th) * t.y));
    }
    y_top += H - max_y;
  }

  // Dense outer wall and its inward offset (the inner wall), top to bottom.
  constexpr int kDense = 2000;
  Curve2 outer, inner;
  for (int i = 0; i <= kDense; ++i) {
    const double y = y_top * i / kDense;
    outer.p.push_back({R(y), y});
  }
  outer.finish();
  for (int i = kDense; i >= 0; --i) {
    const V2 o = outer.p[size_t(i)], t = outerTangent(R, o.y), n(t.y, -t.x);
    const V2 q = o - n * T;
    // The offset curve ends exactly on the floor plane. If the last point is 0.003 above kBase and
    // the next 0.001 below, f is 0.75 and the interpolated point has height kBase. This needs at
    // least one earlier point above kBase.
    if (q.y < kBase) {
      const V2 prev = inner.p.back();
      const double f = (prev.y - kBase) / (prev.y - q.y);
      inner.p.push_back(prev + (q - prev) * f);
      break;
    }
    inner.p.push_back(q);
  }
  inner.finish();

  // Foot: the flat underside turns up into the outer wall through a round.
  const V2 foot_corner = outer.p.front();
  const V2 wall_dir = glm::normalize(outer.at(0.02) - outer.at(0.0));
  const Fillet foot = makeFillet(foot_corner, V2(1, 0), wall_dir, kFootRound);
  const double foot_len = glm::length(foot.p2 - foot_corner);
  // The fillet assumes a straight wall, but the wall may curve, so the round ends at the point of
  // the real curve at the same arc length instead of at foot.p2. arcInterior blends the radius to
  // absorb the small difference.
  const V2 foot_end = outer.at(foot_len);

  // Floor: the inner wall turns toward the axis through a round.
  const V2 floor_corner = inner.p.back();
  const V2 inner_dir = glm::normalize(floor_corner - inner.at(inner.length() - 0.02));
  const Fillet floor = makeFillet(floor_corner, inner_dir, V2(-1, 0), kFloorRound);
  const double floor_len = glm::length(floor.p1 - floor_corner);
  // As at the foot, the end of the round is taken from the real inner curve, not from floor.p1.
  const V2 inner_end = inner.at(inner.length() - floor_len);

  Profile pr;
  // The logo disc takes at most 70% of the flat underside, which leaves room for at least one ring
  // band between it and the foot round.
  pr.r_logo = std::min(0.5, 0.7 * foot.p1.x);
  auto& out = pr.rings;
  const int n_under = std::max(1, int(std::lround((foot.p1.x - pr.r_logo) / 0.15)));
  // The first ring has radius r_logo exactly, matching the rim of the logo disc so that the two
  // sections weld.
  for (int k = 0; k <= n_under; ++k) out.push_back({pr.r_logo + (foot.p1.x - pr.r_logo) * k / n_under, 0.0});
  arcInterior(out, foot.p1, foot_end, foot.c, 3);

  const double wall_len = outer.length() - foot_len;
  const int n_wall = std::max(4, int(std::lround(wall_len / 0.108)));
  pr.wall_first = int(out.size());
  // Starts on foot_end, which arcInterior left out, and ends at y_top. Only these rings may be cut
  // for handles.
  for (int k = 0; k <= n_wall; ++k) out.push_back(outer.at(foot_len + wall_len * k / n_wall));
  pr.wall_last = int(out.size()) - 1;

  {  // rim: half circle across the wall, bulging along the wall's direction
    const V2 o = out.back(), t = outerTangent(R, o.y), n(t.y, -t.x);
    const V2 c = o - n * (T / 2);
    constexpr int n_rim = 6;
    // Only the five interior points are added. k = 0 would repeat the last outer wall point, and k
    // = n_rim would repeat the first inner wall point, which lies T inward along the same normal.
    for (int k = 1; k < n_rim; ++k) {
      const double th = kPi * k / n_rim;
      out.push_back(c + (n * std::cos(th) + t * std::sin(th)) * (T / 2));
    }
  }

  const double inner_len = inner.length() - floor_len;
  const int n_inner = std::max(4, int(std::lround(inner_len / 0.12)));
  for (int k = 0; k <= n_inner; ++k) out.push_back(inner.at(inner_len * k / n_inner));
  arcInterior(out, inner_end, floor.p2, floor.c, 3);
  out.push_back(floor.p2);
  const int n_floor = std::max(1, int(std::lround(floor.p2.x / 0.16)));
  for (int k = 1; k < n_floor; ++k) out.push_back({floor.p2.x * (1.0 - double(k) / n_floor), kBase});
  // The radius is a literal zero because revolveSections recognises the pole by comparing it with
  // 0.0; a tiny computed radius would produce a full ring of nearly coincident vertices.
  out.push_back({0.0, kBase});
  return pr;
}

// ---------------------------------------------------------------- build state

struct Patch {
  // Lowest ring and first column of the hole, then its size in quads. The hole's edge therefore
  // spans rings k0 to k0 + rows and columns j0 to j0 + cols, both inclusive.
  int k0 = 0, j0 = 0, rows = 0, cols = 0;
  AttachFrame frame;
  std::vector<std::uint32_t> boundary;  // wall vertices around the hole
};

struct Build {
  MeshData m;
  Profile pr;
  // Full rings hold kSegments + 1 entries because the first and last columns share a position but
  // need u = 0 and u = 1.
  std::vector<std::vector<std::uint32_t>> grid;  // main section: [ring][column], 1 entry for the pole
  std::array<double, kSegments + 1> cosv{}, sinv{};
  std::vector<char> removed;  // wall quads replaced by handle roots, [ring * kSegments + column]
  std::vector<Patch> patches;

  // Skin weights follow the rest height, or `weight_y` where given.
  std::uint32_t addVertex(V3 p, double u, double weight_y = -1e9) {
    // Positions, uvs, joints and weights grow together here, so one index addresses all four
    // arrays.
    m.positions.emplace_back(p);
    m.uvs.emplace_back(float(u), float(std::clamp(p.y / kHeight, 0.0, 1.0)));
    int j[4];
    double w[4];
    // Passing another height lets a vertex move with a different part of the pot than its own
    // position suggests; rigid handles use this.
    boneWeights(weight_y > -1e8 ? weight_y : p.y, j, w);
    m.joints.push_back({std::uint8_t(j[0]), std::uint8_t(j[1]), std::uint8_t(j[2]), std::uint8_t(j[3])});
    m.weights.emplace_back(float(w[0]), float(w[1]), float(w[2]), float(w[3]));
    return std::uint32_t(m.positions.size() - 1);
  }
  // Increasing columns run from +x toward -z, which is counterclockwise seen from above. The
  // triangle winding in this code depends on that direction.
  V3 revolve(V2 q, int j) const { return {q.x * cosv[size_t(j)], q.y, -q.x * sinv[size_t(j)]}; }
  void tri(int prim, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& ix = m.primitives[size_t(prim)].indices;
    ix.push_back(a);
    ix.push_back(b);
    ix.push_back(c);
  }
};

constexpr double kColumn = 2 * kPi / kSegments;

void revolveSections(Build& b) {
  for (int j = 0; j < kSegments; ++j) {
    b.cosv[size_t(j)] = std::cos(kColumn * j);
    b.sinv[size_t(j)] = std::sin(kColumn * j);
  }
  // Computing these from the angle would give a sine near -2e-16 instead of 0, and validateClosed
  // would then see an open slit along the seam.
  b.cosv[kSegments] = b.cosv[0];  // the seam column repeats column 0 exactly
  b.sinv[kSegments] = b.sinv[0];
  // Primitive 0 holds the pot body and handles, primitive 1 the logo disc.
  b.m.primitives.resize(2);
  b.m.primitives[0].material = 0;
  b.m.primitives[1].material = 1;

  // Logo disc under the base: own vertices with a planar mapping.
  const double rl = b.pr.r_logo;
  std::vector<std::vector<std::uint32_t>> logo;
  auto planar = [&](std::uint32_t v) {
    const glm::vec3 p = b.m.positions[v];
    // Replaces the uv that addVertex derived from height. The disc fills the unit square: the
    // centre maps to (0.5, 0.5), x = rl to u = 0 and x = -rl to u = 1.
    b.m.uvs[v] = glm::vec2(float(0.5 - p.x / (2 * rl)), float(0.5 - p.z / (2 * rl)));
  };
  const std::uint32_t logo_pole = b.addVertex(V3(0, 0, 0), 0.5);
  planar(logo_pole);
  for (int k = 1; k <= b.pr.logo_rings; ++k) {
    std::vector<std::uint32_t> ring;
    // The outermost ring uses rl itself, since rl * k / logo_rings could round to a neighbouring
    // value and miss the first body ring.
    const double r = k == b.pr.logo_rings ? rl : rl * k / b.pr.logo_rings;
    for (int j = 0; j < kSegments; ++j) {
      ring.push_back(b.addVertex(b.revolve({r, 0.0}, j), 0.0));
      planar(ring.back());
    }
    logo.push_back(ring);
  }
  for (int j = 0; j < kSegments; ++j) {
    // The planar mapping has no jump in u, so the disc needs no duplicate seam column and wraps
    // round by modulo.
    const int j1 = (j + 1) % kSegments;
    // Taking j1 before j makes the disc face downward.
    b.tri(1, logo_pole, logo[0][size_t(j1)], logo[0][size_t(j)]);
    for (size_t k = 0; k + 1 < logo.size(); ++k) {
      const auto a = logo[k][size_t(j)], bb = logo[k][size_t(j1)], c = logo[k + 1][size_t(j1)], d = logo[k + 1][size_t(j)];
      b.tri(1, a, bb, c);
      b.tri(1, a, c, d);
    }
  }

  // Main section: rings of kSegments + 1 vertices (u seam), the pole last.
  for (const V2& q : b.pr.rings) {
    std::vector<std::uint32_t> ring;
    if (q.x == 0.0) {
      ring.push_back(b.addVertex(V3(0, q.y, 0), 0.5));
    } else {
      for (int j = 0; j <= kSegments; ++j) ring.push_back(b.addVertex(b.revolve(q, j), double(j) / kSegments));
    }
    b.grid.push_back(ring);
  }
  // One flag per ring and column, so a quad between rings k and k + 1 is found at k * kSegments +
  // j.
  b.removed.assign(b.grid.size() * kSegments, 0);
}

// One winding serves the whole profile, because the rings run from the underside up the outside,
// over the rim and down the inside: the surface faces outward on the outer wall, toward the axis
// on the inner wall and up on the floor.
void triangulateMain(Build& b) {
  for (size_t k = 0; k + 1 < b.grid.size(); ++k) {
    const auto& r0 = b.grid[k];
    const auto& r1 = b.grid[k + 1];
    for (int j = 0; j < kSegments; ++j) {
      const size_t j0 = size_t(j), j1 = size_t(j + 1);
      if (r1.size() == 1) {
        b.tri(0, r0[j0], r0[j1], r1[0]);
      } else if (r0.size() == 1) {
        b.tri(0, r0[0], r1[j1], r1[j0]);
      } else if (!b.removed[k * kSegments + j0]) {
        b.tri(0, r0[j0], r0[j1], r1[j1]);
        b.tri(0, r0[j0], r1[j1], r1[j0]);
      }
    }
  }
}

// Cuts a rows x cols hole in the outer wall centred near (phi, y).
Patch cutPatch(Build& b, const Attach& at) {
  const auto& rings = b.pr.rings;
  // Fractional ring index of the height along the outer wall.
  double fk = b.pr.wall_first;
  for (int k = b.pr.wall_first; k < b.pr.wall_last; ++k) {
    const double y0 = rings[size_t(k)].y, y1 = rings[size_t(k + 1)].y;
    if (at.y >= y0 && at.y <= y1) fk = k + (at.y - y0) / (y1 - y0);
    if (at.y > y1) fk = k + 1;
  }
  Patch p;
  p.rows = at.rows;
  p.cols = at.cols;
  p.k0 = int(std::lround(fk - at.rows / 2.0));
  p.j0 = int(std::lround(at.phi_deg * kPi / 180 / kColumn - at.cols / 2.0));
  // At least one band of quads stays uncut at each end of the wall, so a hole's edge does not
  // reach the foot round or the rim.
  if (p.k0 < b.pr.wall_first + 1 || p.k0 + p.rows > b.pr.wall_last - 1)
    throw std::runtime_error("handle attachment leaves the outer wall");
  // The angle is not wrapped, so a patch near 0 or 360 degrees is rejected. Keeping away from the
  // seam means that each boundary position belongs to a single vertex.
  if (p.j0 < 1 || p.j0 + p.cols > kSegments - 1) throw std::runtime_error("handle attachment crosses the u seam");
  for (const Patch& o : b.patches) {
    // Sharing even one line of vertices counts as touching. A patch ending at column 8 needs its
    // neighbour on the same rings to start at column 9 or later.
    const bool apart = p.k0 > o.k0 + o.rows || o.k0 > p.k0 + p.rows || p.j0 > o.j0 + o.cols || o.j0 > p.j0 + p.cols;
    if (!apart) throw std::runtime_error("handle attachments touch");
  }
  for (int k = p.k0; k < p.k0 + p.rows; ++k)
    for (int j = p.j0; j < p.j0 + p.cols; ++j) b.removed[size_t(k) * kSegments + size_t(j)] = 1;
  // Collects the 2 * (rows + cols) edge vertices in row order, not in loop order; addHandle sorts
  // them by angle later.
  for (int k = p.k0; k <= p.k0 + p.rows; ++k)
    for (int j = p.j0; j <= p.j0 + p.cols; ++j)
      if (k == p.k0 || k == p.k0 + p.rows || j == p.j0 || j == p.j0 + p.cols)
        p.boundary.push_back(b.grid[size_t(k)][size_t(j)]);

  // Frame at the patch centre.
  const double kc = p.k0 + p.rows / 2.0;
  const int ka = int(std::floor(kc));
  const double f = kc - ka;
  const V2 q = rings[size_t(ka)] + (rings[size_t(ka + 1)] - rings[size_t(ka)]) * f;
  const V2 t2 = glm::normalize(rings[size_t(ka + 1)] - rings[size_t(ka)]);
  const V2 n2(t2.y, -t2.x);
  const double phi = (p.j0 + p.cols / 2.0) * kColumn;
  const double c = std::cos(phi), s = std::sin(phi);
  p.frame.p = V3(q.x * c, q.y, -q.x * s);
  p.frame.n = V3(n2.x * c, n2.y, -n2.x * s);
  // Horizontal tangent of the wall, pointing toward increasing columns.
  p.frame.side = V3(-s, 0, -c);
  p.frame.u = phi / (2 * kPi);
  b.patches.push_back(p);
  return p;
}

// ---------------------------------------------------------------- handle tubes

struct Curve3 {
  std::vector<V3> p;
  std::vector<double> s;
  explicit Curve3(const std::vector<V3>& ctrl) {
    // Consecutive cubic Bezier segments share an end point, so 4 points make one segment and 7
    // make two, the latter giving 129 samples.
    if (ctrl.size() < 4 || (ctrl.size() - 1) % 3) throw std::runtime_error("handle path needs 3k+1 points");
    constexpr int kSteps = 64;
    p.push_back(ctrl[0]);
    for (size_t i = 0; i + 3 < ctrl.size(); i += 3) {
      for (int k = 1; k <= kSteps; ++k) {
        const double t = double(k) / kSteps, u = 1 - t;
        p.push_back(ctrl[i] * (u * u * u) + ctrl[i + 1] * (3 * u * u * t) + ctrl[i + 2] * (3 * u * t * t) +
                    ctrl[i + 3] * (t * t * t));
      }
    }
    s.assign(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i) s[i] = s[i - 1] + glm::length(p[i] - p[i - 1]);
  }
  double length() const { return s.back(); }
  V3 at(double t) const {
    if (t <= 0) return p.front();
    if (t >= length()) return p.back();
    const size_t i = size_t(std::upper_bound(s.begin(), s.end(), t) - s.begin());
    const double f = (t - s[i - 1]) / (s[i] - s[i - 1]);
    return p[i - 1] + (p[i] - p[i - 1]) * f;
  }
  V3 tangent(double t) const {
    const double h = 0.01;
    // The window stays 0.02 wide and slides inward at the ends, where the tangent becomes
    // one-sided. The path must be at least that long for the clamp range to be valid.
    const double a = std::clamp(t - h, 0.0, length() - 2 * h), b = a + 2 * h;
    return glm::normalize(at(b) - at(a));
  }
};

double wrapAngle(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

// Adds one tube, open into the wall at both ends, or closed by a rounded tip when h.b is empty.
// The holes are cut first because the path is built from their frames.
void addHandle(Build& b, const HandleSpec& h) {
  const Patch pa = cutPatch(b, h.a);
  std::optional<Patch> pb;
  if (h.b) pb = cutPatch(b, *h.b);
  const Curve3 path(h.path(pa.frame, pb ? &pb->frame : nullptr));
  const double len = path.length();
  const V3 plane_n = h.plane_normal(pa.frame);

  struct Frame3 {
    V3 c, t, bn, nn;
  };
  auto frameAt = [&](double s) {
    Frame3 f;
    f.c = path.at(s);
    f.t = path.tangent(s);
    // The fixed plane normal is made perpendicular to the tangent at each point, so the
    // cross-section follows the path without accumulating twist. The normal must not be parallel
    // to the tangent, or the vector to normalise vanishes.
    f.bn = glm::normalize(plane_n - f.t * glm::dot(plane_n, f.t));
    f.nn = glm::cross(f.t, f.bn);
    return f;
  };
  auto size = [&](double s) {
    // The tube is thickened by the factor 1 + swell at a root, fading exponentially with distance.
    // A free end is also scaled linearly to taper: with taper = 0.6 that factor is 0.8 halfway
    // along.
    double g = 1 + h.swell * std::exp(-s / 0.25);
    if (pb) g += h.swell * std::exp(-(len - s) / 0.25);
    else g *= 1 + (h.taper - 1) * (s / len);
    return g;
  };
  const double u_a = pa.frame.u, u_b = pb ? pb->frame.u : pa.frame.u;
  auto ringU = [&](double s) { return u_a + (u_b - u_a) * (s / len); };

  // Cross-section angles: those of the hole's vertices seen from the tube root.
  const size_t n_sides = pa.boundary.size();
  auto anglesOf = [&](const Patch& p, const Frame3& f) {
    std::vector<std::pair<double, std::uint32_t>> out;
    for (auto v : p.boundary) {
      const V3 o = V3(b.m.positions[v]) - p.frame.p;
      // Sorting by angle around the tube turns the unordered boundary into a loop. Measuring
      // against the tube's frame makes the angles usable for its cross-sections.
      out.push_back({std::atan2(glm::dot(o, f.nn), glm::dot(o, f.bn)), v});
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto ang_a = anglesOf(pa, frameAt(0));
  // Side j of each tube ring uses the angle of hole vertex j, so the bands run straight from the
  // wall into the tube. The hole's own vertices form the first ring, which is what closes the
  // surface there.
  std::vector<double> theta;
  std::vector<std::uint32_t> ring_a;
  for (const auto& [a, v] : ang_a) {
    theta.push_back(a);
    ring_a.push_back(v);
  }
  std::vector<std::uint32_t> ring_b;
  if (pb) {
    // Rings are joined side by side, so both holes need the same number of edge vertices.
    if (pb->boundary.size() != n_sides) throw std::runtime_error("handle attachments differ in size");
    const auto ang_b = anglesOf(*pb, frameAt(len));
    // Keep the loop order and pick the cyclic shift that lines the angles up.
    size_t best = 0;
    double best_err = 1e30;
    for (size_t o = 0; o < n_sides; ++o) {
      double err = 0;
      // Differences are wrapped because angles of 3.1 and -3.1 are about 0.08 apart, not 6.2.
      for (size_t j = 0; j < n_sides; ++j) err += std::abs(wrapAngle(ang_b[(j + o) % n_sides].first - theta[j]));
      if (err < best_err) {
        best_err = err;
        best = o;
      }
    }
    for (size_t j = 0; j < n_sides; ++j) ring_b.push_back(ang_b[(j + best) % n_sides].second);
  }

  auto tubeRing = [&](double s, double scale) {
    const Frame3 f = frameAt(s);
    const double g = size(s) * scale;
    std::vector<V3> pts;
    for (double th : theta)
      pts.push_back(f.c + f.bn * (h.half_width * g * std::cos(th)) + f.nn * (h.half_thick * g * std::sin(th)));
    return pts;
  };
  // A rigid handle takes its bone weights from the height of its first attachment, so the tube
  // moves as one piece. Otherwise -1e9 tells addVertex to use each vertex's own height.
  const double rigid_y = h.rigid ? pa.frame.p.y : -1e9;
  auto addRing = [&](const std::vector<V3>& pts, double u) {
    std::vector<std::uint32_t> ids;
    for (const V3& q : pts) ids.push_back(b.addVertex(q, u, rigid_y));
    return ids;
  };
  // Root fillet: leaves the wall tangentially and rises into the tube.
  constexpr double kRoot = 0.13;
  constexpr int kRootRings = 3;
  auto rootRings = [&](const std::vector<std::uint32_t>& wall, const V3& wall_n, double s_root, bool rising) {
    const auto target = tubeRing(s_root, 1.0);
    std::vector<std::vector<std::uint32_t>> out;
    for (int k = 1; k < kRootRings; ++k) {
      // The angles are 30 and 60 degrees. The wall ring at 0 and the tube ring at 90 degrees are
      // added by the caller.
      const double psi = kPi / 2 * k / kRootRings;
      std::vector<std::uint32_t> ids;
      for (size_t j = 0; j < n_sides; ++j) {
        const V3 w = b.m.positions[wall[j]];
        const V3 d = target[j] - w;
        const V3 dh = wall_n * glm::dot(d, wall_n);
        // The offset along the wall grows with sin and the offset away from it with 1 - cos. At 30
        // degrees a vertex has covered 50% of the way along the wall but only 13% of the rise,
        // which gives the smooth concave root.
        const V3 q = w + (d - dh) * std::sin(psi) + dh * (1 - std::cos(psi));
        const double u = b.m.uvs[wall[j]].x + (ringU(s_root) - b.m.uvs[wall[j]].x) * std::sin(psi);
        // For rigid handles the weight height also moves from the wall's to the handle's, so the
        // bending is spread over the fillet instead of tearing at its first ring.
        const double wy = h.rigid ? w.y + (rigid_y - w.y) * std::sin(psi) : -1e9;
        ids.push_back(b.addVertex(q, u, wy));
      }
      out.push_back(ids);
    }
    // At the second attachment the rings must run from the tube toward the wall to keep the list
    // in path order.
    if (!rising) std::reverse(out.begin(), out.end());
    return out;
  };

  std::vector<std::vector<std::uint32_t>> rings;
  std::vector<V3> centres;  // centre of each ring, for the orientation test
  rings.push_back(ring_a);
  centres.push_back(pa.frame.p);
  for (auto& r : rootRings(ring_a, pa.frame.n, kRoot, true)) {
    rings.push_back(r);
    centres.push_back(pa.frame.p);
  }
  // Leaves space at the end for the second root fillet, or for a cap as long as the tube's half
  // thickness there.
  const double body_end = pb ? len - kRoot : len - h.half_thick * size(len);
  const int n_body = std::max(2, int(std::lround((body_end - kRoot) / 0.075)));
  for (int k = 0; k <= n_body; ++k) {
    const double s = kRoot + (body_end - kRoot) * k / n_body;
    rings.push_back(addRing(tubeRing(s, 1.0), ringU(s)));
    centres.push_back(path.at(s));
  }
  std::uint32_t tip = 0;
  if (pb) {
    for (auto& r : rootRings(ring_b, pb->frame.n, len - kRoot, false)) {
      rings.push_back(r);
      centres.push_back(pb->frame.p);
    }
    rings.push_back(ring_b);
    centres.push_back(pb->frame.p);
  } else {
    // Rounded closed end.
    const double cap = len - body_end;
    constexpr int kCap = 4;
    for (int k = 1; k < kCap; ++k) {
      const double a = kPi / 2 * k / kCap;
      // The cap follows a quarter ellipse: the ring advances by sin while shrinking by cos. At 90
      // degrees it would collapse to a point, so a single tip vertex takes its place.
      const double s = body_end + cap * std::sin(a);
      rings.push_back(addRing(tubeRing(s, std::cos(a)), u_a));
      centres.push_back(path.at(s));
    }
    tip = b.addVertex(path.at(len), u_a, rigid_y);
  }

  // Wind so that the tube faces away from its centre line.
  const size_t mid = rings.size() / 2;
  const V3 p0 = b.m.positions[rings[mid][0]], p1 = b.m.positions[rings[mid][1]],
           p2 = b.m.positions[rings[mid + 1][1]];
  // The loop direction depends on the path and plane normal supplied by the spec, so it is tested
  // on one triangle in the middle. One test is enough because all rings share the same side order.
  const bool flip = glm::dot(glm::cross(p1 - p0, p2 - p0), p0 - centres[mid]) < 0;
  auto face = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    if (flip) b.tri(0, x, z, y);
    else b.tri(0, x, y, z);
  };
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (size_t j = 0; j < n_sides; ++j) {
      const size_t j1 = (j + 1) % n_sides;
      face(rings[k][j], rings[k][j1], rings[k + 1][j1]);
      face(rings[k][j], rings[k + 1][j1], rings[k + 1][j]);
    }
  }
  if (!pb)
    for (size_t j = 0; j < n_sides; ++j) face(rings.back()[j], rings.back()[(j + 1) % n_sides], tip);
}

struct CellKey {
  long long x, y, z;
  bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
  size_t operator()(const CellKey& k) const {
    // Different cells may share a hash; the equality operator keeps them apart.
    return size_t(k.x * 73856093LL) ^ size_t(k.y * 19349663LL) ^ size_t(k.z * 83492791LL);
  }
};
CellKey cellOf(const glm::vec3& p) {
  // floor rather than truncation keeps the cells around zero the same size: -0.005 falls in cell
  // -1 and 0.005 in cell 0.
  return {(long long)std::floor(p.x / kSeamDistance), (long long)std::floor(p.y / kSeamDistance),
          (long long)std::floor(p.z / kSeamDistance)};
}

// Vertices within kSeamDistance of vertex i (excluding i), in index order.
class NearIndex {
 public:
  // Only a reference to the positions is kept, so the vector must outlive the index and stay
  // unchanged.
  explicit NearIndex(const std::vector<glm::vec3>& p) : p_(p) {
    for (size_t i = 0; i < p.size(); ++i) cells_[cellOf(p[i])].push_back(int(i));
  }
  std::vector<int> near(size_t i) const {
    std::vector<int> out;
    // Cells are as wide as the search distance, so a neighbour can be at most one cell away on
    // each axis and 27 cells cover them.
    const CellKey c = cellOf(p_[i]);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        for (long long dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find({c.x + dx, c.y + dy, c.z + dz});
          if (it == cells_.end()) continue;
          for (int j : it->second)
            if (size_t(j) != i && glm::length(p_[size_t(j)] - p_[i]) < float(kSeamDistance)) out.push_back(j);
        }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  const std::vector<glm::vec3>& p_;
  std::unordered_map<CellKey, std::vector<int>, CellHash> cells_;
};

}  // namespace

// ---------------------------------------------------------------- public

void boneWeights(double y, int joints[4], double weights[4]) {
  // Clamped uniform cubic B-spline over the seven bones. Its parameter is
  // chosen so that sum(w_i * i) = y / spacing: raising the bones evenly then
  // stretches the pot evenly, and the base and the rim follow their end bones alone.
  static const double kKnots[11] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
  auto basis = [](double t, int& span, double n[4]) {
    // Picks the knot interval containing t; the bones involved are span - 3 to span. t = 2.5 gives
    // span 5 and bones 2 to 5. The min keeps t = 4 in the last interval, since the next one has
    // zero width.
    span = std::min(6, 3 + int(std::floor(t)));
    double left[4] = {0, 0, 0, 0}, right[4] = {0, 0, 0, 0};
    n[0] = 1;
    for (int j = 1; j <= 3; ++j) {
      left[j] = t - kKnots[span + 1 - j];
      right[j] = kKnots[span + j] - t;
      double saved = 0;
      for (int r = 0; r < j; ++r) {
        const double tmp = n[r] / (right[r + 1] + left[j - r]);
        n[r] = saved + right[r + 1] * tmp;
        saved = left[j - r] * tmp;
      }
      n[j] = saved;
    }
  };
  // Weighted mean of the bone indices at t. It rises from 0 at t = 0 to 6 at t = 4, which is what
  // makes the bisection below valid.
  auto meanBone = [&](double t) {
    int span;
    double n[4];
    basis(t, span, n);
    double m = 0;
    for (int k = 0; k < 4; ++k) m += (span - 3 + k) * n[k];
    return m;
  };
  // Heights below the first bone or above the last are treated as lying on that bone.
  const double target = std::clamp(y / kBoneSpacing, 0.0, 6.0);
  double lo = 0, hi = 4;
  // Sixty halvings shrink the interval of 4 to about 3e-18, so the result is limited only by
  // double precision.
  for (int it = 0; it < 60; ++it) {
    const double mid = (lo + hi) / 2;
    (meanBone(mid) < target ? lo : hi) = mid;
  }
  int span;
  double n[4];
  basis((lo + hi) / 2, span, n);
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    joints[k] = span - 3 + k;
    // Negligible weights become exact zeros so that their slots can be cleared below; dividing by
    // the sum then restores a total of 1.
    weights[k] = n[k] < 1e-7 ? 0.0 : n[k];
    sum += weights[k];
  }
  for (int k = 0; k < 4; ++k) {
    weights[k] /= sum;
    if (weights[k] == 0.0) joints[k] = 0;  // unused slots point at joint 0, as glTF asks
  }
}

// Lists groups of vertices at the same place, each ended by -1; vertices without a partner are
// left out. If vertices 4 and 9 coincide, the result holds 9, 4, -1, and 9 is skipped when its
// turn comes. Grouping by distance is unambiguous only after validateClosed has ruled out close
// but different positions.
std::vector<int> findSzew(const std::vector<glm::vec3>& positions) {
  const NearIndex index(positions);
  std::vector<char> marked(positions.size(), 0);
  std::vector<int> out;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (marked[i]) continue;
    const auto near = index.near(i);
    for (int j : near) {
      out.push_back(j);
      marked[size_t(j)] = 1;
    }
    if (!near.empty()) {
      out.push_back(int(i));
      out.push_back(-1);
    }
  }
  return out;
}

void validateClosed(const MeshData& m, const std::string& name) {
  std::map<std::array<float, 3>, int> weld;
  std::vector<int> id(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const auto& p = m.positions[i];
    // Vertices with equal coordinates get one id, so uv seams do not count as open edges. The
    // comparison treats 0.0 and -0.0 as equal, which matters because revolve can yield either.
    id[i] = weld.emplace(std::array<float, 3>{p.x, p.y, p.z}, int(weld.size())).first->second;
  }
  std::map<std::pair<int, int>, int> edges;
  for (const auto& prim : m.primitives) {
    for (size_t t = 0; t < prim.indices.size(); t += 3) {
      const int a = id[prim.indices[t]], b = id[prim.indices[t + 1]], c = id[prim.indices[t + 2]];
      if (a == b || b == c || a == c) throw std::runtime_error(name + ": degenerate triangle");
      // Edges are counted by direction. In a closed, consistently wound surface, a neighbour
      // sharing edge a to b runs it from b to a, so each direction must occur exactly once.
      ++edges[{a, b}];
      ++edges[{b, c}];
      ++edges[{c, a}];
    }
  }
  for (const auto& [e, count] : edges) {
    auto back = edges.find({e.second, e.first});
    if (count != 1 || back == edges.end() || back->second != 1)
      throw std::runtime_error(name + ": surface not closed or not consistently oriented");
  }
  // Distinct points within the seam distance would be grouped by findSzew as if they were one, so
  // they are rejected here.
  const NearIndex index(m.positions);
  for (size_t i = 0; i < m.positions.size(); ++i)
    for (int j : index.near(i))
      if (m.positions[size_t(j)] != m.positions[i]) {
        const glm::vec3 a = m.positions[i], c = m.positions[size_t(j)];
        throw std::runtime_error(name + ": vertices " + std::to_string(i) + " and " + std::to_string(j) +
                                 " are closer than the seam distance near (" + std::to_string(a.x) + ", " +
                                 std::to_string(a.y) + ", " + std::to_string(a.z) + ") / (" + std::to_string(c.x) +
                                 ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")");
      }
}

PotMesh buildPot(const PotSpec& spec) {
  Build b;
  b.pr = buildProfile(spec);
  revolveSections(b);
  // Each handle cuts its holes and adds its tube; the wall is triangulated
  // afterwards, around the holes.
  for (const auto& h : spec.handles) addHandle(b, h);
  triangulateMain(b);

  // Cutting a hole leaves its inner wall vertices without triangles. This runs before findSzew,
  // whose result stores indices into the final vertex list.
  compactVertices(b.m);
  computeSmoothNormals(b.m);
  validateClosed(b.m, spec.name);

  PotMesh out;
  out.szew = findSzew(b.m.positions);
  // b.m is given up here, so the counts below read from out.mesh.
  out.mesh = std::move(b.m);
  out.info = {{"ornament_id", spec.id},
              {"what", spec.what},
              {"vertices", out.mesh.positions.size()},
              {"triangles", out.mesh.triangleCount()},
              {"logo_triangles", out.mesh.primitives[1].indices.size() / 3},
              {"handles", spec.handles.size()}};
  return out;
}

}  // namespace glz::assetgen::pot
