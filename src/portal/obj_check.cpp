/*
 * Reads a model in OBJ text and reports whether its faces make a closed, consistently wound solid,
 * with its size and volume. checkObj first collects points and triangles line by line, giving up
 * at the first bad line. It then gives equal positions one id, counts every triangle edge by
 * direction, and finally compares each edge with its reverse. parsed speaks only of the text: a
 * readable file with an open or flipped surface still has it true.
 */
#include "portal/obj_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace glz::portal {
namespace {

struct Point {
  double x, y, z;
};

// Takes the token off the front of the caller's view, so repeated calls walk along the line. An
// empty result means the line has ended, which is how parseDouble notices a missing coordinate.
std::string_view nextToken(std::string_view& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::size_t j = i;
  while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
  std::string_view tok = s.substr(i, j - i);
  s.remove_prefix(j);
  return tok;
}

bool parseDouble(std::string_view tok, double& out) {
  if (tok.empty()) return false;
  // from_chars ignores the locale, so the decimal sign is always a point. The end test refuses
  // "1.5x", and isfinite refuses "inf" and "nan", which from_chars accepts.
  auto [end, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), out);
  return ec == std::errc() && end == tok.data() + tok.size() && std::isfinite(out);
}

// The position index of a face corner "v", "v/vt", "v//vn" or "v/vt/vn";
// negative indices count back from the last vertex read.
bool parseCorner(std::string_view tok, std::size_t vertexCount, std::size_t& out) {
  // Without a slash, find returns npos and substr keeps the whole token. Whatever follows the
  // first slash is ignored.
  const std::string_view first = tok.substr(0, tok.find('/'));
  long long index = 0;
  auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), index);
  if (ec != std::errc() || end != first.data() + first.size() || index == 0) return false;
  // With 8 vertices read, 8 and -1 both give 7, and -8 gives 0, while 9 and -9 fall outside. Since
  // the count covers only vertices read so far, a face cannot refer to a later one.
  long long resolved = index > 0 ? index - 1 : static_cast<long long>(vertexCount) + index;
  if (resolved < 0 || resolved >= static_cast<long long>(vertexCount)) return false;
  out = static_cast<std::size_t>(resolved);
  return true;
}

struct PointHash {
  std::size_t operator()(const Point& p) const {
    // -0.0 equals 0.0 in PointEq, so both must hash alike or the map could keep them as two
    // positions.
    auto h = [](double d) { return std::hash<double>()(d == 0.0 ? 0.0 : d); };
    return h(p.x) * 73856093u ^ h(p.y) * 19349663u ^ h(p.z) * 83492791u;
  }
};
// Exact comparison with no tolerance: corners that differ in the last digit stay separate and
// leave open edges between their faces.
struct PointEq {
  bool operator()(const Point& a, const Point& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

}  // namespace

ObjReport checkObj(std::string_view text) {
  ObjReport r;
  std::vector<Point> points;
  std::vector<std::array<std::size_t, 3>> tris;
  std::size_t lineNo = 0;
  auto fail = [&](std::string why) {
    r.parsed = false;
    r.error = fmt::format("line {}: {}", lineNo, why);
    return r;
  };
  while (!text.empty()) {
    ++lineNo;
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may lack a newline; the whole remainder is then dropped, which ends the loop.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest = line;
    const std::string_view key = nextToken(rest);
    if (key.empty()) continue;
    if (key == "v") {
      Point p{};
      if (!parseDouble(nextToken(rest), p.x) || !parseDouble(nextToken(rest), p.y) ||
          !parseDouble(nextToken(rest), p.z))
        return fail("a vertex needs three numbers");
      if (points.size() >= kObjMaxVertices) return fail("too many vertices");
      points.push_back(p);
    } else if (key == "f") {
      std::vector<std::size_t> corners;
      for (std::string_view tok = nextToken(rest); !tok.empty(); tok = nextToken(rest)) {
        std::size_t idx = 0;
        if (!parseCorner(tok, points.size(), idx)) return fail(fmt::format("bad face corner \"{}\"", tok));
        corners.push_back(idx);
      }
      if (corners.size() < 3) return fail("a face needs three corners");
      // Splits the face into a fan around its first corner: corners 0, 1, 2, 3 give triangles 0 1
      // 2 and 0 2 3. The limit is tested per triangle, so one face with many corners cannot exceed
      // it.
      for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        if (tris.size() >= kObjMaxTriangles) return fail("too many faces");
        tris.push_back({corners[0], corners[i], corners[i + 1]});
      }
    } else if (key == "vt" || key == "vn" || key == "vp" || key == "g" || key == "o" || key == "s" ||
               key == "usemtl" || key == "mtllib" || key == "l") {
      continue;  // texture, normals, groups and materials do not change the solid
    } else {
      return fail(fmt::format("unknown statement \"{}\"", key));
    }
  }
  // Set before the test for faces, so a file with none is reported as parsed, with an error.
  r.parsed = true;
  r.vertices = points.size();
  if (tris.empty()) {
    r.error = "no faces";
    return r;
  }

  // One id per distinct position.
  std::unordered_map<Point, std::uint32_t, PointHash, PointEq> ids;
  ids.reserve(points.size());
  // Maps each vertex index to its position's id. emplace keeps an existing entry, so positions A,
  // B, A give 0, 1, 0, and faces that repeat their vertices still share edges.
  std::vector<std::uint32_t> weld(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    weld[i] = ids.emplace(points[i], static_cast<std::uint32_t>(ids.size())).first->second;

  // Directed edge counts; an undirected edge is the pair (min, max).
  std::unordered_map<std::uint64_t, std::uint32_t> directed;
  // The key holds the start id in the upper 32 bits and the end id in the lower, and three edges
  // per triangle is the most there can be.
  directed.reserve(tris.size() * 3);
  double minX = std::numeric_limits<double>::max(), minY = minX, minZ = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX, maxZ = maxX;
  // Six times the signed volume: 6 for a unit cube wound outwards and -6 for one wound inwards,
  // which is why the sign is dropped at the end.
  double volume6 = 0;
  for (const auto& t : tris) {
    const std::uint32_t a = weld[t[0]], b = weld[t[1]], c = weld[t[2]];
    if (a == b || b == c || a == c) continue;  // a degenerate sliver has no area
    // Only triangles that use one position twice are left out; three distinct points on a line
    // still count, and so do their edges.
    ++r.triangles;
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
      ++directed[(std::uint64_t(from) << 32) | to];
    const Point& p = points[t[0]];
    const Point& q = points[t[1]];
    const Point& s = points[t[2]];
    // Signed tetrahedron volumes against the origin sum to the enclosed volume.
    volume6 += p.x * (q.y * s.z - q.z * s.y) - p.y * (q.x * s.z - q.z * s.x) + p.z * (q.x * s.y - q.y * s.x);
    // Bounds grow from corners of counted triangles only, so unused vertices do not enlarge the
    // size.
    for (const Point* v : {&p, &q, &s}) {
      minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
      minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
      minZ = std::min(minZ, v->z), maxZ = std::max(maxZ, v->z);
    }
  }
  for (const auto& [key, count] : directed) {
    const std::uint32_t from = static_cast<std::uint32_t>(key >> 32), to = static_cast<std::uint32_t>(key);
    auto back = directed.find((std::uint64_t(to) << 32) | from);
    const std::uint32_t reverse = back == directed.end() ? 0 : back->second;
    // Each undirected edge is looked at once, from its smaller end (or from
    // whichever end exists when only one direction does).
    if (from > to && reverse != 0) continue;
    // A sound edge is used once each way, so count and reverse are both 1. A total of 1 is a
    // border, and 3 or more means too many faces meet there. Counts of 2 and 0 mean two neighbours
    // are wound in opposite senses.
    const std::uint32_t total = count + reverse;
    if (total == 1) ++r.openEdges;
    else if (total > 2) ++r.nonManifoldEdges;
    else if (count != 1 || reverse != 1) ++r.flippedEdges;
  }
  r.closed = r.triangles > 0 && r.openEdges == 0 && r.nonManifoldEdges == 0;
  // Independent of closed: a lone triangle has three open edges yet counts as oriented.
  r.oriented = r.triangles > 0 && r.flippedEdges == 0 && r.nonManifoldEdges == 0;
  // Without a counted triangle the bounds still hold their extreme starting values, so no size is
  // taken from them.
  if (r.triangles > 0) {
    r.sizeX = maxX - minX;
    r.sizeY = maxY - minY;
    r.sizeZ = maxZ - minZ;
  }
  // Only a closed, consistently oriented surface encloses a volume.
  r.volume = r.closed && r.oriented ? std::abs(volume6) / 6.0 : 0.0;
  return r;
}

}  // namespace glz::portal
